/*
 * Adds up the time between callbacks and pays it out in whole steps, keeping the remainder in
 * owed_; near-one-step gaps bypass that sum, so jitter never accumulates.
 */
#include "engine/platform/frame_catch_up.h"

#include <cmath>

namespace eng {

int FrameCatchUp::stepsFor(double now) {
  if (!started_ || step_ <= 0) {
    started_ = true;
    last_ = now;
    owed_ = 0;
    return 1;
  }
  const double gap = now - last_;
  last_ = now;
  if (gap <= 0) return 0;
  if (std::fabs(gap - step_) <= slack_ * step_ && std::fabs(owed_) < step_) return 1;
  owed_ += gap;
  int steps = int(std::floor(owed_ / step_));
  owed_ -= steps * step_;
  if (steps > maxSteps_) {
    steps = maxSteps_;
    owed_ = 0;
  }
  return steps;
}

}  // namespace eng
