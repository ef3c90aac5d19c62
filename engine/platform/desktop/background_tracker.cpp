/*
 * Each setter notes the combined state, changes its own flag and compares, so a minimise followed
 * by a loss of focus gives kToBackground and then kNone.
 */
#include "engine/platform/desktop/background_tracker.h"

namespace eng {

BackgroundTracker::Change BackgroundTracker::setMinimized(bool minimized) {
  const bool was = inBackground();
  minimized_ = minimized;
  return update(was);
}

BackgroundTracker::Change BackgroundTracker::setFocused(bool focused) {
  const bool was = inBackground();
  focused_ = focused;
  return update(was);
}

BackgroundTracker::Change BackgroundTracker::update(bool wasInBackground) const {
  if (wasInBackground == inBackground()) return Change::kNone;
  return inBackground() ? Change::kToBackground : Change::kToForeground;
}

}  // namespace eng
