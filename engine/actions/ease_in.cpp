/*
 * Wraps an action in a power curve: with rate 2, t = 0.5 gives 0.25.
 */
#include "engine/actions/ease_in.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
  auto* e = new EaseIn();
  e->initWithAction(action);
  e->rate_ = rate > 0 ? rate : 1.0f;
  e->autorelease();
  return e;
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

}  // namespace eng
