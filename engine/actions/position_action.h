#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

// Base of the actions that move their target along a path (move, jump).
// Several of them on one node add up: each carries over what others moved the
// node since its own last step, so a button can hop in place while it slides
// in. An action whose own path stands still in a step leaves the position
// untouched, so a jump with no hops (a pause) never disturbs another move.
// Alone, the node follows the path exactly and rests on its exact end point.
class PositionAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;  // takes the start point, then begin()
  void update(float t) override;

  const Vec2& getStartPosition() const { return start_; }
  const Vec2& getEndPosition() const { return end_; }

 protected:
  PositionAction() = default;
  // Sets end_ (and whatever pathAt needs) once start_ is known.
  virtual void begin() = 0;
  // Own position at progress t; exactly end_ at t = 1.
  virtual Vec2 pathAt(float t) const = 0;

  Vec2 start_;
  Vec2 end_;

 private:
  Vec2 lastPath_;  // pathAt() of the last step
  Vec2 lastSet_;   // position after the last step
  Vec2 drift_;     // what others moved the node since the start
};

}  // namespace eng
