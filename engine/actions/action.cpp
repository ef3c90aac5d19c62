#include "engine/actions/action.h"

#include <algorithm>

namespace eng {

namespace {
// See the scheduler: sums of 1/60 s steps fall a hair short of round durations.
constexpr double kEpsilon = 1e-6;
}  // namespace

void ActionInterval::initWithDuration(float seconds) { duration_ = std::max(0.0f, seconds); }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void ActionInterval::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
    done_ = true;
    update(1.0f);
    return;
  }
  update(float(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  if (done_) return;
  done_ = true;
  update(1.0f);
}

}  // namespace eng
