/*
 * Reuses the hop path of JumpBy, with the delta worked out at start.
 */
#include "engine/actions/jump_to.h"

namespace eng {

JumpTo* JumpTo::create(float seconds, const Vec2& position, float height, int jumps) {
  auto* a = new JumpTo();
  a->initJump(seconds, Vec2(), height, jumps);
  a->to_ = position;
  a->autorelease();
  return a;
}

void JumpTo::begin() {
  delta_ = to_ - start_;
  // Taken from to_ directly, as start_ + delta_ could miss it by rounding.
  end_ = to_;
}

}  // namespace eng
