/*
 * Joins two half-height back curves, the second a mirror of the first: t = 0.25 gives about -0.1,
 * t = 0.75 about 1.1.
 */
#include "engine/actions/ease_back_in_out.h"

namespace eng {

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* action) {
  auto* e = new EaseBackInOut();
  e->initWithAction(action);
  e->autorelease();
  return e;
}

float EaseBackInOut::ease(float t) const {
  constexpr float s = 1.70158f * 1.525f;
  float u = t * 2;
  if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
  u -= 2;
  return 0.5f * (u * u * ((s + 1) * u + s)) + 1;
}

}  // namespace eng
