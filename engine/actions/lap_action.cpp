/*
 * Restarts one inner action lap after lap, handing the time a finished lap leaves over to the
 * next; innerStarted_ pairs each start with a stop.
 */
#include "engine/actions/lap_action.h"

namespace eng {

LapAction::~LapAction() = default;

void LapAction::setInner(FiniteTimeAction* action) { inner_ = action; }

void LapAction::startWithTarget(Node* target) {
  if (innerStarted_) inner_->stop();
  CompositeAction::startWithTarget(target);
  laps_ = 0;
  innerStarted_ = false;
}

void LapAction::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  CompositeAction::stop();
}

void LapAction::startLap() {
  if (innerStarted_) return;
  innerStarted_ = true;
  inner_->startWithTarget(target_);
}

void LapAction::endLap() {
  inner_->stop();
  innerStarted_ = false;
  ++laps_;
}

// With dt 0.5, laps of 0.2 seconds and a higher limit, two laps complete and the third starts with
// 0.1.
double LapAction::stepLaps(double dt, uint64_t lapLimit) {
  const uint64_t gen = generation();
  double remaining = dt;
  for (int lap = 0; lap < kMaxLapsPerStep; ++lap) {
    startLap();
    const double unused = stepChild(inner_.get(), remaining);
    // Checked before endLap(), which would otherwise stop and count a lap that belongs to the new
    // run.
    if (gen != generation()) return -1;  // stopped or restarted from a callback
    if (unused < 0) return -1;
    endLap();
    if (laps_ >= lapLimit) return unused;
    if (unused >= remaining) return -1;  // a lap that took no time
    remaining = unused;
  }
  return -1;
}

}  // namespace eng
