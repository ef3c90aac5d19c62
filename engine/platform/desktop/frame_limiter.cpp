/*
 * Keeps a running deadline that frameDone moves on by one interval, returning the time left, or 0
 * when late.
 */
#include "engine/platform/desktop/frame_limiter.h"

namespace eng {

void FrameLimiter::setInterval(double seconds) {
  if (seconds > 0) interval_ = seconds;
}

double FrameLimiter::frameDone(double now) {
  if (!started_ || now - deadline_ > kMaxLagFrames * interval_) {
    deadline_ = now;
    started_ = true;
  }
  deadline_ += interval_;
  const double wait = deadline_ - now;
  return wait > 0 ? wait : 0;
}

}  // namespace eng
