#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/list_action.h"

namespace eng {

// Runs its parts one after the other on the same target. A part starts when
// the one before it ends, in the same frame, and gets the rest of that frame;
// instant parts (calls, show, place) therefore happen in the frame where the
// part before them ends. Duration: the sum of the parts.
class Sequence : public ListAction {
 public:
  // Null entries are skipped; an empty sequence ends on its first step. Auto-released.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;  // stops the running part, leaving the target as it is
  void step(float dt) override;
  // Progress form, for easing wrappers: every part passed gets update(1) once.
  void update(float t) override;

 protected:
  Sequence() = default;

 private:
  static Sequence* make(FiniteTimeAction* const* first, size_t count);
  void startCurrent();

  size_t current_ = 0;
  bool currentStarted_ = false;
  double currentBegin_ = 0;  // progress form: seconds into the sequence where the current part begins
};

}  // namespace eng
