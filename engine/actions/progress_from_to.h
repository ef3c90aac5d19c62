#pragma once

// See progress_to.h: stands aside while the renderer's copy is there.
#if __has_include("engine/render/progress_from_to.h")
#include "engine/render/progress_from_to.h"
#else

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

#endif
