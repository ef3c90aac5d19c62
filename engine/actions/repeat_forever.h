#pragma once

#include <cstdint>

#include "engine/actions/lap_action.h"

namespace eng {

// Runs an action again and again until stopped, restarting it from the
// target's current state for each lap. Never ends; its duration is infinite.
class RepeatForever : public LapAction {
 public:
  // `action` null: runs without doing anything. Auto-released.
  static RepeatForever* create(FiniteTimeAction* action);

  // A lap that takes no time (an instant action) ends the step: once a frame.
  void step(float dt) override;
  // No progress form: there is no end to map progress onto.
  void update(float) override {}

  uint64_t getCompletedLaps() const { return laps_; }

 protected:
  RepeatForever() = default;
};

}  // namespace eng
