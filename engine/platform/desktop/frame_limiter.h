#pragma once

namespace eng {

// Paces the desktop loop to the frame interval when vsync does not (no vsync
// under Xvfb, or a monitor faster than 60 Hz). Deadlines advance by whole
// intervals, so a frame that ran late is made up by a shorter wait; one that
// is far behind (a stall, a debugger stop) starts a fresh schedule instead of
// racing through the missed frames.
class FrameLimiter {
 public:
  explicit FrameLimiter(double intervalSeconds) { setInterval(intervalSeconds); }

  void setInterval(double seconds);  // ignored unless > 0
  double interval() const { return interval_; }

  // Called when a frame is done, at `now` seconds on a monotonic clock;
  // returns how many seconds to wait before the next frame (0: go on at once).
  double frameDone(double now);

 private:
  static constexpr int kMaxLagFrames = 4;
  double interval_ = 1.0 / 60.0;
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace eng
