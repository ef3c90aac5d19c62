#include "engine/actions/action_ease.h"

namespace eng {

void ActionEase::initWithAction(FiniteTimeAction* action) {
  inner_ = action;
  initWithDuration(action ? action->getDuration() : 0.0f);
}

ActionEase::~ActionEase() = default;

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (inner_) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  if (!inner_) return;
  // Formulas evaluated in float do not all land on exactly 0 and 1.
  inner_->update(t == 0.0f || t == 1.0f ? t : ease(t));
}

}  // namespace eng
