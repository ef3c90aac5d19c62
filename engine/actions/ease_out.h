#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Starts fast and slows into the end: progress t^(1/rate).
class EaseOut : public ActionEase {
 public:
  // rate 0 or less is taken as 1 (no easing). Auto-released.
  static EaseOut* create(FiniteTimeAction* action, float rate);
  float ease(float t) const override;
  float getRate() const { return rate_; }

 protected:
  EaseOut() = default;

 private:
  float rate_ = 1;
};

}  // namespace eng
