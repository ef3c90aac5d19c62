/*
 * Wraps an action in a root curve: with rate 2, t = 0.25 gives 0.5.
 */
#include "engine/actions/ease_out.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
  auto* e = new EaseOut();
  e->initWithAction(action);
  // Keeps ease() from dividing by zero.
  e->rate_ = rate > 0 ? rate : 1.0f;
  e->autorelease();
  return e;
}

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

}  // namespace eng
