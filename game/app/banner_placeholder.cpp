/*
 * Draws one translucent grey strip along the top of the window, in window coordinates: the
 * parent's transform and opacity are ignored.
 */
#include "game/app/banner_placeholder.h"

#include "engine/director/director.h"
#include "engine/render/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"

using namespace eng;

BannerPlaceholder* BannerPlaceholder::create(int bannerPixels) {
  auto* b = new BannerPlaceholder();
  b->pixels_ = bannerPixels;
  b->autorelease();
  return b;
}

void BannerPlaceholder::visit(Renderer& renderer, const AffineTransform&, uint8_t) {
  GLView* view = Director::instance().getOpenGLView();
  if (!view || pixels_ <= 0) return;
  // The banner is measured in device pixels; the frame may be resized.
  const Size win = view->getDesignResolutionSize();
  // Pixels to design points: 90 pixels at a vertical scale of 1.5 cover 60 points.
  const float h = float(pixels_) / view->getScaleY();
  const Color4B grey{96, 96, 110, 235};
  // The blend function expects colours already multiplied by alpha: 96 * 235 / 255 gives 88.
  const Color4B premul{uint8_t(grey.r * grey.a / 255), uint8_t(grey.g * grey.a / 255),
                       uint8_t(grey.b * grey.a / 255), grey.a};
  auto v = [&](float x, float y) { return V3F_C4B_T2F{x, y, 0, premul, 0, 0}; };
  // y grows upwards, so the strip lies between win.height - h and win.height.
  const V3F_C4B_T2F_Quad quad{v(0, win.height - h), v(win.width, win.height - h), v(0, win.height),
                              v(win.width, win.height)};
  renderer.drawQuads(nullptr, nullptr, BlendFunc::premultiplied(), &quad, 1);
}
