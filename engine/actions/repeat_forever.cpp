/*
 * Runs laps without end by giving stepLaps() the largest possible limit.
 */
#include "engine/actions/repeat_forever.h"

#include <cstdint>
#include <limits>

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  auto* r = new RepeatForever();
  r->setInner(action);
  r->duration_ = std::numeric_limits<float>::infinity();
  r->autorelease();
  return r;
}

void RepeatForever::step(float dt) {
  // The result is ignored because there is no end to report through finish().
  if (inner_) stepLaps(dt, UINT64_MAX);
}

}  // namespace eng
