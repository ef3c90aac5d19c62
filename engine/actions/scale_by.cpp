/*
 * Reuses ScaleTo with its arguments taken as factors: a start scale of 2 and a factor of 1.5 end
 * at 3.
 */
#include "engine/actions/scale_by.h"

namespace eng {

ScaleBy* ScaleBy::create(float seconds, float factor) { return create(seconds, factor, factor); }

ScaleBy* ScaleBy::create(float seconds, float fx, float fy) {
  auto* a = new ScaleBy();
  a->initScale(seconds, fx, fy);
  a->autorelease();
  return a;
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start scale just read by the base call, and replaces the end values set there.
  endX_ = startX_ * argX_;
  endY_ = startY_ * argY_;
}

}  // namespace eng
