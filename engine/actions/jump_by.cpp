#include "engine/actions/jump_by.h"

#include <algorithm>
#include <cmath>

namespace eng {

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps) {
  auto* a = new JumpBy();
  a->initJump(seconds, delta, height, jumps);
  a->autorelease();
  return a;
}

void JumpBy::initJump(float seconds, const Vec2& delta, float height, int jumps) {
  initWithDuration(seconds);
  delta_ = delta;
  height_ = height;
  jumps_ = std::max(0, jumps);
}

void JumpBy::begin() { end_ = start_ + delta_; }

Vec2 JumpBy::pathAt(float t) const {
  if (t == 1.0f) return end_;
  Vec2 p = start_ + delta_ * t;
  if (jumps_ > 0 && height_ != 0) {
    // Each hop is the arc 4h f (1 - f) over its share f of the time.
    const double hops = double(t) * jumps_;
    const double f = hops - std::floor(hops);
    p.y += float(4.0 * height_ * f * (1.0 - f));
  }
  return p;
}

}  // namespace eng
