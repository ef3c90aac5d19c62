/*
 * Converts positions between frame pixels and design points, with a scale per axis that both size
 * setters recompute.
 */
#include "engine/render/gl_view.h"

namespace eng {

void GLView::setFrameSize(float width, float height) {
  frameSize_ = Size(width, height);
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  designSize_ = Size(width, height);
  updateScale();
}

void GLView::updateScale() {
  const Size design = getDesignResolutionSize();
  scaleX_ = design.width > 0 ? frameSize_.width / design.width : 1;
  scaleY_ = design.height > 0 ? frameSize_.height / design.height : 1;
  // frameToDesign() divides by the scale, so an empty frame must not leave it at zero.
  if (scaleX_ <= 0) scaleX_ = 1;
  if (scaleY_ <= 0) scaleY_ = 1;
}

Vec2 GLView::frameToDesign(Vec2 px) const {
  const Size design = getDesignResolutionSize();
  // With a 960 x 640 design in a 1920 x 1280 frame, pixel (100, 80) becomes point (50, 600).
  return {px.x / scaleX_, design.height - px.y / scaleY_};
}

Vec2 GLView::designToFrame(Vec2 pt) const {
  const Size design = getDesignResolutionSize();
  return {pt.x * scaleX_, (design.height - pt.y) * scaleY_};
}

}  // namespace eng
