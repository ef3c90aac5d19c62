/*
 * Builds a timed action that keeps the inherited empty update(), so only time passes.
 */
#include "engine/actions/delay_time.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) {
  auto* a = new DelayTime();
  a->initWithDuration(seconds);
  a->autorelease();
  return a;
}

}  // namespace eng
