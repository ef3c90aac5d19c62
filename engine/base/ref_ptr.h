#pragma once

#include <utility>

namespace eng {

// Owning smart pointer for Ref objects: retains on copy-in, releases on reset.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design, like a raw pointer
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& o) {
    RefPtr(o).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    RefPtr(std::move(o)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* p) {
    RefPtr(p).swap(*this);
    return *this;
  }

  void reset() {
    if (p_) std::exchange(p_, nullptr)->release();
  }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* p) const { return p_ == p; }

 private:
  T* p_ = nullptr;
};

// Makes an object with one reference owned by the returned pointer.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  T* raw = new T(std::forward<Args>(args)...);
  RefPtr<T> out(raw);
  raw->release();
  return out;
}

}  // namespace eng
