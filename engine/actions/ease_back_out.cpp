/*
 * Wraps an action in a back curve measured from its end, so t = 0.5 already gives about 1.088.
 */
#include "engine/actions/ease_back_out.h"

namespace eng {

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
  auto* e = new EaseBackOut();
  e->initWithAction(action);
  e->autorelease();
  return e;
}

float EaseBackOut::ease(float t) const {
  constexpr float s = 1.70158f;
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace eng
