/*
 * Moves along a straight line from start_: with a delta of (100, 0), t = 0.25 is 25 points along.
 */
#include "engine/actions/move_by.h"

namespace eng {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
  auto* a = new MoveBy();
  a->initWithDuration(seconds);
  a->delta_ = delta;
  a->autorelease();
  return a;
}

void MoveBy::begin() { end_ = start_ + delta_; }

Vec2 MoveBy::pathAt(float t) const { return t == 1.0f ? end_ : start_ + delta_ * t; }

}  // namespace eng
