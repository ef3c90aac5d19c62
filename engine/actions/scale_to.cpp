/*
 * Scales both axes linearly from the values read at start to an end that a subclass may replace.
 */
#include "engine/actions/scale_to.h"

#include "engine/scene/node.h"

namespace eng {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
  auto* a = new ScaleTo();
  a->initScale(seconds, sx, sy);
  a->autorelease();
  return a;
}

void ScaleTo::initScale(float seconds, float sx, float sy) {
  initWithDuration(seconds);
  argX_ = sx;
  argY_ = sy;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // With a null target the start values keep what they held before, 1 at first.
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
  // Copied at each start, so the given arguments survive a subclass rewriting the end.
  endX_ = argX_;
  endY_ = argY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // Sets the end values directly, as the formula below can miss them by rounding.
  if (t == 1.0f) {
    target_->setScale(endX_, endY_);
    return;
  }
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace eng
