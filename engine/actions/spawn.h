#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/composite_action.h"

namespace eng {

// Runs its parts side by side on the same target, all starting together.
// Duration: the longest part's; it ends when every part has ended.
class Spawn : public CompositeAction {
 public:
  // Null entries are skipped; an empty spawn ends on its first step. Auto-released.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;  // stops the parts still running
  void step(float dt) override;
  // Progress form, for easing wrappers: shorter parts end when their share is reached.
  void update(float t) override;

  size_t size() const { return actions_.size(); }

 protected:
  Spawn() = default;
  ~Spawn() override;

 private:
  void init(FiniteTimeAction* const* first, size_t count);
  void startParts();
  void stopRunningParts();

  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<char> ended_;                 // per part
  bool started_ = false;
};

}  // namespace eng
