/*
 * Sets the target's position to the stored point on update, ignoring progress; a null target is
 * skipped.
 */
#include "engine/actions/place.h"

#include "engine/scene/node.h"

namespace eng {

Place* Place::create(const Vec2& position) {
  auto* a = new Place();
  a->position_ = position;
  a->autorelease();
  return a;
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace eng
