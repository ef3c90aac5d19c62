#pragma once

#include "engine/actions/position_action.h"

namespace eng {

// Moves the target by a distance in points while it hops `jumps` times
// (parabolic arcs of `height` points above the straight line). 0 jumps: no
// hops, a plain straight move, so a jump in place with 0 jumps is a pause.
// Ends on exactly start + delta, the start taken when it starts.
class JumpBy : public PositionAction {
 public:
  // jumps below 0 count as 0. Auto-released.
  static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);
  float getHeight() const { return height_; }
  int getJumps() const { return jumps_; }

 protected:
  JumpBy() = default;
  void initJump(float seconds, const Vec2& delta, float height, int jumps);
  void begin() override;
  Vec2 pathAt(float t) const override;

  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 0;
};

}  // namespace eng
