/*
 * Derives placement and scale factors from the window size, which is read from the director at
 * each call and not cached.
 */
#include "game/app/design_scale.h"

#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace {
eng::Size window() { return eng::Director::instance().getWinSize(); }
}  // namespace

float designScaleX() {
  const eng::Size w = window();
  // The longer side is measured against 1024: a 1536 x 1024 window gives 1.5 here and 1024 / 768 =
  // 1.33 vertically.
  return w.width / (w.height > w.width ? 768.0f : 1024.0f);
}

float designScaleY() {
  const eng::Size w = window();
  return w.height / (w.width > w.height ? 768.0f : 1024.0f);
}

float meanDesignScale() { return (designScaleX() + designScaleY()) / 2; }

eng::Vec2 designPoint(float x, float y) { return {x * designScaleX(), y * designScaleY()}; }

eng::Vec2 windowCentre() {
  const eng::Size w = window();
  return {w.width / 2, w.height / 2};
}

void setDesignScale(eng::Node* node, float s) { node->setScale(s * designScaleX(), s * designScaleY()); }
