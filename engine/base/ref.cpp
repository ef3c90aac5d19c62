/*
 * Keeps a reference count in each object and one global tally of live objects; an object deletes
 * itself when its count reaches zero.
 */
#include "engine/base/ref.h"

#include <cassert>

#include "engine/base/autorelease_pool.h"

namespace eng {

namespace {
int64_t gLive = 0;
}

Ref::Ref() { ++gLive; }

Ref::~Ref() {
  --gLive;
  // WeakPtrs share this token and may outlive the object, so it is nulled here.
  if (weakToken_) *weakToken_ = nullptr;
}

const std::shared_ptr<Ref*>& Ref::weakToken() {
  if (!weakToken_) weakToken_ = std::make_shared<Ref*>(this);
  return weakToken_;
}

void Ref::retain() {
  assert(refCount_ > 0 && "retain on a released object");
  ++refCount_;
}

void Ref::release() {
  assert(refCount_ > 0 && "release on a released object");
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

int64_t Ref::liveCount() { return gLive; }

}  // namespace eng
