#pragma once

#include <memory>

#include "engine/base/ref.h"

namespace eng {

// A pointer that keeps no reference: get() is null once the object is gone.
// For links that must not keep their target alive, such as two nodes that
// point at each other.
template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  explicit WeakPtr(T* p) : token_(p ? p->weakToken() : nullptr) {}

  T* get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }

 private:
  std::shared_ptr<Ref*> token_;
};

}  // namespace eng
