/*
 * Turns linearly from the rotation read at start to end_, which a subclass may replace after the
 * base start.
 */
#include "engine/actions/rotate_to.h"

#include "engine/scene/node.h"

namespace eng {

RotateTo* RotateTo::create(float seconds, float degrees) {
  auto* a = new RotateTo();
  a->initRotation(seconds, degrees);
  a->autorelease();
  return a;
}

void RotateTo::initRotation(float seconds, float degrees) {
  initWithDuration(seconds);
  arg_ = degrees;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getRotation() : 0.0f;
  // arg_ itself stays unchanged, so a restart begins from the given angle.
  end_ = arg_;
}

void RotateTo::update(float t) {
  if (!target_) return;
  // From 350 to 10, t = 0.5 gives 180, since nothing wraps.
  target_->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace eng
