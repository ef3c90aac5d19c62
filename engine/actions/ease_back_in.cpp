/*
 * Wraps an action in a cubic curve that starts backwards: t = 0.5 gives about -0.088.
 */
#include "engine/actions/ease_back_in.h"

namespace eng {

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
  auto* e = new EaseBackIn();
  e->initWithAction(action);
  e->autorelease();
  return e;
}

float EaseBackIn::ease(float t) const {
  constexpr float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}

}  // namespace eng
