#pragma once

#include "engine/actions/position_action.h"

namespace eng {

// Moves the target by a distance in points, in a straight line at constant
// speed; ends on exactly start + delta, the start taken when it starts.
class MoveBy : public PositionAction {
 public:
  static MoveBy* create(float seconds, const Vec2& delta);  // auto-released
  const Vec2& getDelta() const { return delta_; }

 protected:
  MoveBy() = default;
  void begin() override;
  Vec2 pathAt(float t) const override;

  Vec2 delta_;
};

}  // namespace eng
