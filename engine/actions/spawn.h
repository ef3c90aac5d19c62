#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/list_action.h"

namespace eng {

// Runs its parts side by side on the same target, all starting together.
// Duration: the longest part's; it ends when every part has ended.
class Spawn : public ListAction {
 public:
  // Null entries are skipped; an empty spawn ends on its first step. Auto-released.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;  // stops the parts still running
  void step(float dt) override;
  // Progress form, for easing wrappers: shorter parts end when their share is reached.
  void update(float t) override;

 protected:
  Spawn() = default;

 private:
  static Spawn* make(FiniteTimeAction* const* first, size_t count);
  void startParts();
  void stopRunningParts();

  std::vector<char> ended_;  // per part
  bool started_ = false;
};

}  // namespace eng
