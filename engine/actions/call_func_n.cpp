#include "engine/actions/call_func_n.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* a = new CallFuncN();
  a->function_ = std::move(function);
  a->autorelease();
  return a;
}

void CallFuncN::update(float) {
  if (!function_) return;
  Node* target = target_;
  // The call may drop the last other reference to this action.
  retain();
  function_(target);
  release();
}

}  // namespace eng
