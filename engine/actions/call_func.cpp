#include "engine/actions/call_func.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* a = new CallFunc();
  a->function_ = std::move(function);
  a->autorelease();
  return a;
}

void CallFunc::update(float) {
  if (!function_) return;
  // The call may drop the last other reference to this action.
  retain();
  function_();
  release();
}

}  // namespace eng
