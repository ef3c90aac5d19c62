/*
 * Sets up the inherited fade to end at zero opacity.
 */
#include "engine/actions/fade_out.h"

namespace eng {

FadeOut* FadeOut::create(float seconds) {
  auto* a = new FadeOut();
  a->initFade(seconds, 0);
  a->autorelease();
  return a;
}

}  // namespace eng
