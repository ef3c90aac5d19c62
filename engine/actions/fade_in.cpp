/*
 * Sets up the inherited fade with full opacity as its end value.
 */
#include "engine/actions/fade_in.h"

namespace eng {

FadeIn* FadeIn::create(float seconds) {
  auto* a = new FadeIn();
  a->initFade(seconds, 255);
  a->autorelease();
  return a;
}

}  // namespace eng
