#pragma once

#include "engine/actions/position_action.h"

namespace eng {

// Moves the target to a point of its parent's space, in a straight line at
// constant speed from wherever it is when the action starts; ends exactly on
// the point.
class MoveTo : public PositionAction {
 public:
  static MoveTo* create(float seconds, const Vec2& position);  // auto-released

 protected:
  MoveTo() = default;
  void begin() override;
  Vec2 pathAt(float t) const override;

 private:
  Vec2 to_;
  Vec2 delta_;
};

}  // namespace eng
