#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Pulls back a little before it goes: dips to about -0.1 early on, then
// accelerates into the end (overshoot 1.70158).
class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(FiniteTimeAction* action);  // auto-released
  float ease(float t) const override;

 protected:
  EaseBackIn() = default;
};

}  // namespace eng
