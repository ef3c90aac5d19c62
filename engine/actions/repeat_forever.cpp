#include "engine/actions/repeat_forever.h"

#include <limits>

#include "engine/actions/repeat.h"

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  auto* r = new RepeatForever();
  if (action) action->retain();
  r->inner_ = action;
  r->duration_ = std::numeric_limits<float>::infinity();
  r->autorelease();
  return r;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  if (innerStarted_) inner_->stop();
  CompositeAction::startWithTarget(target);
  laps_ = 0;
  innerStarted_ = false;
}

void RepeatForever::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  CompositeAction::stop();
}

void RepeatForever::step(float dt) {
  if (!inner_) return;
  const uint64_t gen = generation();
  double remaining = dt;
  for (int lap = 0; lap < Repeat::kMaxLapsPerStep; ++lap) {
    if (!innerStarted_) {
      innerStarted_ = true;
      inner_->startWithTarget(target_);
    }
    const double unused = stepChild(inner_, remaining);
    if (gen != generation()) return;  // stopped or restarted from a callback
    if (unused < 0) return;
    inner_->stop();
    innerStarted_ = false;
    ++laps_;
    if (unused >= remaining) return;  // a lap that took no time
    remaining = unused;
  }
}

}  // namespace eng
