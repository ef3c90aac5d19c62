/*
 * Eases progress along a cosine: t = 0.25 gives about 0.146, t = 0.5 gives 0.5 and t = 0.75 about
 * 0.854.
 */
#include "engine/actions/ease_sine_in_out.h"

#include <cmath>

namespace eng {

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* action) {
  auto* e = new EaseSineInOut();
  e->initWithAction(action);
  e->autorelease();
  return e;
}

float EaseSineInOut::ease(float t) const {
  constexpr double kPi = 3.14159265358979323846;
  return float(-0.5 * (std::cos(kPi * double(t)) - 1.0));
}

}  // namespace eng
