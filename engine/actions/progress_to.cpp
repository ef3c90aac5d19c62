/*
 * Moves a timer's percentage linearly from a value taken at start to to_.
 */
#include "engine/actions/progress_to.h"

#include "engine/scene/progress_timer.h"

namespace eng {

ProgressTo* ProgressTo::create(float seconds, float percent) {
  auto* a = new ProgressTo();
  a->initProgress(seconds, percent);
  a->autorelease();
  return a;
}

void ProgressTo::initProgress(float seconds, float to) {
  initWithDuration(seconds);
  to_ = to;
}

float ProgressTo::startPercentage(ProgressTimer* timer) const { return timer->getPercentage(); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Null for any other kind of node, which turns update() into a no-op.
  timer_ = dynamic_cast<ProgressTimer*>(target);
  if (timer_) from_ = startPercentage(timer_);
}

void ProgressTo::update(float t) {
  if (!timer_) return;
  // From 20 to 80, t = 0.5 sets 50; at 1 to_ is used directly, free of rounding.
  timer_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace eng
