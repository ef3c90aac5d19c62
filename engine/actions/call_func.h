#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace eng {

// Calls a function once, at once; in a sequence, in the frame where the part
// before it ends. The function may stop the node's actions or remove the node.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);  // empty function: does nothing; auto-released
  void update(float t) override;

 protected:
  CallFunc() = default;

 private:
  std::function<void()> function_;
};

}  // namespace eng
