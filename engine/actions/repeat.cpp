#include "engine/actions/repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) {
  auto* r = new Repeat();
  if (action) {
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    // Only informative (a sequence around it hands time over by what its parts
    // report, not by this sum).
    r->duration_ = float(double(action->getDuration()) * double(times));
  }
  r->autorelease();
  return r;
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  if (innerStarted_) inner_->stop();
  CompositeAction::startWithTarget(target);
  laps_ = 0;
  innerStarted_ = false;
}

void Repeat::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  CompositeAction::stop();
}

void Repeat::step(float dt) {
  if (isDone()) return;
  if (!inner_ || times_ == 0) {
    finish(dt);
    return;
  }
  const uint64_t gen = generation();
  double remaining = dt;
  for (int lap = 0; lap < kMaxLapsPerStep; ++lap) {
    if (!innerStarted_) {
      innerStarted_ = true;
      inner_->startWithTarget(target_);
    }
    const double unused = stepChild(inner_, remaining);
    if (gen != generation()) return;  // stopped or restarted from a callback
    if (unused < 0) return;
    inner_->stop();
    innerStarted_ = false;
    if (++laps_ == times_) {
      finish(unused);
      return;
    }
    if (unused >= remaining) return;  // a lap that took no time
    remaining = unused;
  }
}

void Repeat::update(float t) {
  if (!inner_ || laps_ >= times_) return;
  const uint64_t gen = generation();
  const double times = times_;
  // Laps already behind at progress t; an overshoot (t above 1) stays in the last lap.
  double whole = t == 1.0f ? times : std::floor(std::max(0.0, double(t) * times));
  if (t != 1.0f && whole >= times) whole = times - 1;
  for (int lap = 0; lap < kMaxLapsPerStep && double(laps_) < whole; ++lap) {
    if (!innerStarted_) {
      innerStarted_ = true;
      inner_->startWithTarget(target_);
    }
    inner_->update(1.0f);
    if (gen != generation()) return;
    inner_->stop();
    innerStarted_ = false;
    ++laps_;
  }
  if (laps_ >= times_ || double(laps_) < whole) return;
  if (!innerStarted_) {
    innerStarted_ = true;
    inner_->startWithTarget(target_);
  }
  if (inner_->getDuration() > 0) inner_->update(float(double(t) * times - double(laps_)));
}

}  // namespace eng
