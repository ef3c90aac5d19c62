#pragma once

#include <jni.h>

#include <utility>

namespace eng {

// Owns one JNI local reference and deletes it when it goes out of scope. The
// game calls Java from a native thread that never returns to Java, so nothing
// would ever free a local reference it forgot: each frame's call would leak.
template <typename T>
class LocalRefGuard {
 public:
  LocalRefGuard() = default;
  LocalRefGuard(JNIEnv* env, T ref) : env_(env), ref_(ref) {}  // takes ownership; ref may be null
  ~LocalRefGuard() { reset(); }
  LocalRefGuard(const LocalRefGuard&) = delete;
  LocalRefGuard& operator=(const LocalRefGuard&) = delete;
  LocalRefGuard(LocalRefGuard&& other) noexcept
      : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRefGuard& operator=(LocalRefGuard&& other) noexcept {
    if (this != &other) {
      reset();
      env_ = other.env_;
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  T release() { return std::exchange(ref_, nullptr); }  // the caller deletes it from now on
  void reset() {
    if (ref_ && env_) env_->DeleteLocalRef(ref_);
    ref_ = nullptr;
  }

 private:
  JNIEnv* env_ = nullptr;
  T ref_ = nullptr;
};

}  // namespace eng
