#pragma once

#include "engine/actions/progress_to.h"

namespace eng {

// Like ProgressTo, but sets the bar to `fromPercent` first, whatever it showed.
class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float seconds, float fromPercent, float toPercent);  // auto-released

 protected:
  ProgressFromTo() = default;
  float startPercentage(ProgressTimer* timer) const override;

 private:
  float from_ = 0;
};

}  // namespace eng
