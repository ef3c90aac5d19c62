#pragma once

#include <cstdint>

#include "engine/actions/composite_action.h"
#include "engine/base/ref_ptr.h"

namespace eng {

// What Repeat and RepeatForever share: one inner action run lap after lap,
// each lap restarted from the target's current state, so a repeated move by
// keeps going.
class LapAction : public CompositeAction {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;  // stops the lap in progress
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  // Guard against actions far shorter than a frame.
  static constexpr int kMaxLapsPerStep = 4096;

 protected:
  LapAction() = default;
  ~LapAction() override;
  void setInner(FiniteTimeAction* action);  // retains it; may be null

  // Runs laps for `dt` seconds until `lapLimit` laps are complete. Returns the
  // time left over when the limit was reached; -1 when a lap is still running,
  // a lap took no time (the next one waits for the next frame), or a callback
  // stopped or restarted this action.
  double stepLaps(double dt, uint64_t lapLimit);
  void startLap();
  void endLap();

  RefPtr<FiniteTimeAction> inner_;
  uint64_t laps_ = 0;
  bool innerStarted_ = false;
};

}  // namespace eng
