#pragma once

namespace eng {

// Whether the desktop window counts as in the background: minimised or
// without the keyboard focus. SDL reports minimise, restore, focus lost and
// focus gained separately, often several for one user action (restoring a
// window also gives it the focus); this turns them into single changes, so the
// application hears of each real change exactly once.
class BackgroundTracker {
 public:
  enum class Change { kNone, kToBackground, kToForeground };

  // The window starts shown and focused: the application is in the foreground.
  BackgroundTracker() = default;

  Change setMinimized(bool minimized);  // the change this causes, if any
  Change setFocused(bool focused);
  bool inBackground() const { return minimized_ || !focused_; }

 private:
  Change update(bool wasInBackground) const;

  bool minimized_ = false;
  bool focused_ = true;
};

}  // namespace eng
