#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Starts slowly and speeds up: progress t^rate (rate 2: quadratic).
class EaseIn : public ActionEase {
 public:
  // rate 0 or less is taken as 1 (no easing). Auto-released.
  static EaseIn* create(FiniteTimeAction* action, float rate);
  float ease(float t) const override;
  float getRate() const { return rate_; }

 protected:
  EaseIn() = default;

 private:
  float rate_ = 1;
};

}  // namespace eng
