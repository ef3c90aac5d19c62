#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// Intrusive reference count shared by every engine object. A new object starts
// with one reference; autorelease() hands that reference to the frame's pool,
// which drops it at the end of the frame unless someone retained the object.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();       // adds one reference
  void release();      // drops one reference; deletes at zero
  Ref* autorelease();  // releases at the end of the current frame
  uint32_t referenceCount() const { return refCount_; }

  // Objects alive right now, for leak reports at shutdown and in tests.
  static int64_t liveCount();

  // What a WeakPtr holds: it reads null once the object is gone. Made on
  // the first ask, so objects nobody points at weakly pay nothing but a null.
  const std::shared_ptr<Ref*>& weakToken();

 protected:
  Ref();
  virtual ~Ref();

 private:
  uint32_t refCount_ = 1;
  std::shared_ptr<Ref*> weakToken_;
};

}  // namespace eng
