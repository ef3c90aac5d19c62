#pragma once

#include <cstdint>

#include "engine/actions/composite_action.h"

namespace eng {

// Runs an action `times` times in a row, restarting it from the target's
// current state for each lap (a repeated move by keeps going). Laps are
// counted, never derived from a product of times and duration, so counts up to
// 4294967295 keep their timing.
class Repeat : public CompositeAction {
 public:
  // `action` null or times 0: ends on its first step without touching the target. Auto-released.
  static Repeat* create(FiniteTimeAction* action, uint32_t times);

  void startWithTarget(Node* target) override;
  void stop() override;  // stops the lap in progress
  // A lap that takes no time (an instant action) ends the step, so such laps
  // run once a frame and a huge count cannot stall a frame.
  void step(float dt) override;
  // Progress form, for easing wrappers; its lap resolution is that of t.
  void update(float t) override;

  uint32_t getTimes() const { return times_; }
  uint32_t getCompletedLaps() const { return laps_; }
  FiniteTimeAction* getInnerAction() const { return inner_; }

  // Guard against actions far shorter than a frame.
  static constexpr int kMaxLapsPerStep = 4096;

 protected:
  Repeat() = default;
  ~Repeat() override;

 private:
  FiniteTimeAction* inner_ = nullptr;  // retained
  uint32_t times_ = 0;
  uint32_t laps_ = 0;
  bool innerStarted_ = false;
};

}  // namespace eng
