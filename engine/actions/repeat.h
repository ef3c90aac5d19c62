#pragma once

#include <cstdint>

#include "engine/actions/lap_action.h"

namespace eng {

// Runs an action `times` times in a row, restarting it from the target's
// current state for each lap (a repeated move by keeps going). Laps are
// counted, never derived from a product of times and duration, so counts up to
// 4294967295 keep their timing.
class Repeat : public LapAction {
 public:
  // `action` null or times 0: ends on its first step without touching the target. Auto-released.
  static Repeat* create(FiniteTimeAction* action, uint32_t times);

  // A lap that takes no time (an instant action) ends the step, so such laps
  // run once a frame and a huge count cannot stall a frame.
  void step(float dt) override;
  // Progress form, for easing wrappers; its lap resolution is that of t.
  void update(float t) override;

  uint32_t getTimes() const { return times_; }
  uint32_t getCompletedLaps() const { return uint32_t(laps_); }

 protected:
  Repeat() = default;

 private:
  uint32_t times_ = 0;
};

}  // namespace eng
