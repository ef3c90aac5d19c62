#pragma once

#include <cstdint>

#include "engine/actions/composite_action.h"

namespace eng {

// Runs an action again and again until stopped, restarting it from the
// target's current state for each lap. Never ends; its duration is infinite.
class RepeatForever : public CompositeAction {
 public:
  // `action` null: runs without doing anything. Auto-released.
  static RepeatForever* create(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;  // stops the lap in progress
  // A lap that takes no time (an instant action) ends the step: once a frame.
  void step(float dt) override;
  // No progress form: there is no end to map progress onto.
  void update(float) override {}

  uint64_t getCompletedLaps() const { return laps_; }
  FiniteTimeAction* getInnerAction() const { return inner_; }

 protected:
  RepeatForever() = default;
  ~RepeatForever() override;

 private:
  FiniteTimeAction* inner_ = nullptr;  // retained
  uint64_t laps_ = 0;
  bool innerStarted_ = false;
};

}  // namespace eng
