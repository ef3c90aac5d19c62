#include "engine/actions/composite_action.h"

#include <algorithm>

namespace eng {

namespace {
// Sums of 1/60 s steps overshoot round durations by a few 1e-8 s. Carried
// from lap to lap that residue would pile up and nudge the next part a hair
// into its way in the very frame the last one ends on its exact target;
// dropped, every part starts on the frame grid. Real remainders of parts
// ending inside a frame are far larger and are carried on.
constexpr double kResidue = 1e-6;

double carried(double unused) { return unused < kResidue ? 0.0 : unused; }
}  // namespace

void CompositeAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  ++generation_;
  done_ = false;
  unused_ = 0;
}

void CompositeAction::stop() {
  ++generation_;
  FiniteTimeAction::stop();
}

void CompositeAction::finish(double unused) {
  done_ = true;
  unused_ = std::max(0.0, unused);
}

double CompositeAction::stepChild(FiniteTimeAction* child, double dt) {
  child->step(float(dt));
  if (!child->isDone()) return -1.0;
  if (auto* composite = dynamic_cast<CompositeAction*>(child))
    return carried(std::clamp(composite->getUnusedTime(), 0.0, dt));
  if (dynamic_cast<ActionInstant*>(child)) return dt;  // takes no time
  if (auto* interval = dynamic_cast<ActionInterval*>(child))
    return carried(std::clamp(interval->getElapsed() - double(interval->getDuration()), 0.0, dt));
  return 0.0;  // an action of unknown kind: assume it used the whole step
}

}  // namespace eng
