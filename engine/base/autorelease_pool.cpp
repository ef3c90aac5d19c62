/*
 * Holds plain pointers, each standing for one reference to give up later, and releases them in
 * batches.
 */
#include "engine/base/autorelease_pool.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

// An object added twice is released twice.
void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  // A destructor may autorelease more objects; keep going until empty.
  while (!objects_.empty()) {
    // Swapped out first, because a release may call add() and change objects_ during the walk.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
