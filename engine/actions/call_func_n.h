#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace eng {

class Node;

// Calls a function with the node running the action, once, at once (see
// CallFunc).
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(
      std::function<void(Node*)> function);  // empty function: does nothing; auto-released
  void update(float t) override;

 protected:
  CallFuncN() = default;

 private:
  std::function<void(Node*)> function_;
};

}  // namespace eng
