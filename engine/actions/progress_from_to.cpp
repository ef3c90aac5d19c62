/*
 * Runs ProgressTo from a fixed start: the startPercentage() override returns from_ instead of
 * reading the timer.
 */
#include "engine/actions/progress_from_to.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercent, float toPercent) {
  auto* a = new ProgressFromTo();
  a->initProgress(seconds, toPercent);
  a->from_ = fromPercent;
  a->autorelease();
  return a;
}

float ProgressFromTo::startPercentage(ProgressTimer*) const { return from_; }

}  // namespace eng
