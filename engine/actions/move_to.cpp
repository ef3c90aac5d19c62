/*
 * Moves in a straight line to a fixed point, deriving delta_ from start_ at each start.
 */
#include "engine/actions/move_to.h"

namespace eng {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
  auto* a = new MoveTo();
  a->initWithDuration(seconds);
  a->to_ = position;
  a->autorelease();
  return a;
}

void MoveTo::begin() {
  end_ = to_;
  delta_ = to_ - start_;
}

// Uses end_ at 1 because start_ + delta_ may round off the point.
Vec2 MoveTo::pathAt(float t) const { return t == 1.0f ? end_ : start_ + delta_ * t; }

}  // namespace eng
