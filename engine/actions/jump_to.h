#pragma once

#include "engine/actions/jump_by.h"

namespace eng {

// Hops the target to a point of its parent's space from wherever it is when
// the action starts (see JumpBy); lands exactly on the point.
class JumpTo : public JumpBy {
 public:
  // jumps below 0 count as 0. Auto-released.
  static JumpTo* create(float seconds, const Vec2& position, float height, int jumps);

 protected:
  JumpTo() = default;
  void begin() override;

 private:
  Vec2 to_;
};

}  // namespace eng
