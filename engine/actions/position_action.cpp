/*
 * Places the node at its own path point plus drift_, the moves others made between steps.
 */
#include "engine/actions/position_action.h"

#include "engine/scene/node.h"

namespace eng {

void PositionAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getPosition() : Vec2();
  lastPath_ = start_;
  lastSet_ = start_;
  drift_ = Vec2();
  begin();
}

void PositionAction::update(float t) {
  if (!target_) return;
  const Vec2 now = target_->getPosition();
  // If lastSet_ is 10 and the node is found at 13, drift_ grows by 3, and a path value of 12 then
  // sets 15.
  if (now != lastSet_) drift_ += now - lastSet_;
  const Vec2 path = pathAt(t);
  if (path == lastPath_) {
    // Without this the next step would add the same outside move to drift_ again.
    lastSet_ = now;
    return;
  }
  lastPath_ = path;
  lastSet_ = path + drift_;
  target_->setPosition(lastSet_);
}

}  // namespace eng
