#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Shoots past the end by about 10 % and settles back onto it (overshoot
// 1.70158); the drop-in of popups and buttons.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(FiniteTimeAction* action);  // auto-released
  float ease(float t) const override;

 protected:
  EaseBackOut() = default;
};

}  // namespace eng
