#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/composite_action.h"
#include "engine/base/ref_ptr.h"

namespace eng {

// Base of the actions made of a list of parts (sequence, spawn): it keeps the
// parts, one reference each, in the order given.
class ListAction : public CompositeAction {
 public:
  size_t size() const { return parts_.size(); }

 protected:
  ListAction() = default;
  // Keeps the non-null ones of `count` parts from `first`.
  void setParts(FiniteTimeAction* const* first, size_t count);
  FiniteTimeAction* part(size_t i) const { return parts_[i].get(); }
  double sumOfDurations() const;
  float longestDuration() const;  // 0 for no parts

 private:
  std::vector<RefPtr<FiniteTimeAction>> parts_;
};

}  // namespace eng
