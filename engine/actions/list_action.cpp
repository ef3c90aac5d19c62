/*
 * Holds the parts of a composite and derives durations from them; null entries are dropped, so
 * size() can be below the count passed in.
 */
#include "engine/actions/list_action.h"

#include <algorithm>

namespace eng {

void ListAction::setParts(FiniteTimeAction* const* first, size_t count) {
  parts_.clear();
  parts_.reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (first[i]) parts_.emplace_back(first[i]);
}

double ListAction::sumOfDurations() const {
  // Summed in double to limit rounding over many parts.
  double total = 0;
  for (const auto& p : parts_) total += p->getDuration();
  return total;
}

float ListAction::longestDuration() const {
  float longest = 0;
  for (const auto& p : parts_) longest = std::max(longest, p->getDuration());
  return longest;
}

}  // namespace eng
