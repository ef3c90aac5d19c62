#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Back easing at both ends: dips below 0 at the start and overshoots 1 before
// the end, passing 0.5 half-way (overshoot 1.70158 x 1.525).
class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(FiniteTimeAction* action);  // auto-released
  float ease(float t) const override;

 protected:
  EaseBackInOut() = default;
};

}  // namespace eng
