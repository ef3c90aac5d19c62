#pragma once

#include <cstdint>

#include "engine/actions/action.h"

namespace eng {

// Base of the actions that run other actions (sequence, spawn, repeat). They
// hand time to their parts step by step instead of mapping one progress value,
// so a part that ends inside a frame passes the rest of that frame on and long
// chains never drift from the frame clock.
class CompositeAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;  // starts over; parts start when reached
  void stop() override;                         // forgets the target; subclasses stop the running part
  bool isDone() const override { return done_; }
  // Seconds of the last step that were not needed because the action ended
  // within it; 0 while it runs.
  double getUnusedTime() const { return unused_; }

  // Steps `child` by dt seconds. Returns the part of dt the child did not need
  // when it ended in this step (float residue below 1e-6 s counts as 0), or a
  // negative number while it still runs.
  static double stepChild(FiniteTimeAction* child, double dt);

 protected:
  CompositeAction() = default;
  void finish(double unused);
  // Changes whenever this action is restarted or stopped; a part's callback
  // may do either, so composites compare it after every call into a part.
  uint64_t generation() const { return generation_; }

 private:
  uint64_t generation_ = 0;
  double unused_ = 0;
  bool done_ = false;
};

}  // namespace eng
