/*
 * Interpolates a node's opacity from the value read at start to end_. A restart reads the opacity
 * afresh, so the same action can begin from a different value.
 */
#include "engine/actions/fade_to.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace eng {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
  auto* a = new FadeTo();
  a->initFade(seconds, opacity);
  a->autorelease();
  return a;
}

void FadeTo::initFade(float seconds, uint8_t opacity) {
  initWithDuration(seconds);
  end_ = opacity;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? float(target->getOpacity()) : 255.0f;
}

void FadeTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setOpacity(end_);
    return;
  }
  // Eased progress may leave [0, 1]; opacity cannot.
  const float v = std::round(start_ + (float(end_) - start_) * t);
  // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined:
  // fading 0 to 255, t = 1.1 gives 281, stored as 255.
  target_->setOpacity(uint8_t(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace eng
