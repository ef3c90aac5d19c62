#include "engine/actions/repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) {
  auto* r = new Repeat();
  if (action) {
    r->setInner(action);
    r->times_ = times;
    // Only informative (a sequence around it hands time over by what its parts
    // report, not by this sum).
    r->duration_ = float(double(action->getDuration()) * double(times));
  }
  r->autorelease();
  return r;
}

void Repeat::step(float dt) {
  if (isDone()) return;
  if (!inner_ || times_ == 0) {
    finish(dt);
    return;
  }
  const double unused = stepLaps(dt, times_);
  if (unused >= 0) finish(unused);
}

void Repeat::update(float t) {
  if (!inner_ || laps_ >= times_) return;
  const uint64_t gen = generation();
  const double times = times_;
  // Laps already behind at progress t; an overshoot (t above 1) stays in the last lap.
  double whole = t == 1.0f ? times : std::floor(std::max(0.0, double(t) * times));
  if (t != 1.0f && whole >= times) whole = times - 1;
  for (int lap = 0; lap < kMaxLapsPerStep && double(laps_) < whole; ++lap) {
    startLap();
    inner_->update(1.0f);
    if (gen != generation()) return;
    endLap();
  }
  if (laps_ >= times_ || double(laps_) < whole) return;
  startLap();
  if (inner_->getDuration() > 0) inner_->update(float(double(t) * times - double(laps_)));
}

}  // namespace eng
