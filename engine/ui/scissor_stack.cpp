/*
 * Keeps one process-wide stack of clip rectangles in points and mirrors its top into the GL
 * scissor state. Pushing stores the new rectangle already cut by the enclosing one, so popping
 * just reapplies the entry below. Pushes and pops must pair up in drawing order.
 */
#include "engine/ui/scissor_stack.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng::ui {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  // Rectangles that do not meet get size 0, not a negative one: spans 0..10 and 20..30 give x0 =
  // 20, x1 = 10, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::vector<Rect>& ScissorStack::stack() {
  static std::vector<Rect> rects;
  return rects;
}

void ScissorStack::push(Renderer& renderer, const Rect& rect) {
  renderer.flush();
  auto& s = stack();
  s.push_back(s.empty() ? rect : intersection(s.back(), rect));
  apply(renderer);
}

void ScissorStack::pop(Renderer& renderer) {
  auto& s = stack();
  if (s.empty()) return;
  renderer.flush();
  s.pop_back();
  apply(renderer);
}

void ScissorStack::apply(Renderer& renderer) {
  if (!renderer.hasGL()) return;
  const auto& s = stack();
  if (s.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Pixels per point of the current target: per axis on the frame, where the
  // exact fit may stretch unevenly; render targets map points to pixels evenly.
  float kx = renderer.pixelsPerPoint(), ky = kx;
  if (renderer.renderTargetDepth() == 0 && !renderer.designSize().empty()) {
    kx = renderer.frameSize().width / renderer.designSize().width;
    ky = renderer.frameSize().height / renderer.designSize().height;
  }
  const Rect& r = s.back();
  // Edges are rounded rather than sizes, so two clips sharing an edge also share its pixel: 10.4
  // to 20.6 becomes 10 to 21.
  const int x0 = int(std::lround(r.minX() * kx)), y0 = int(std::lround(r.minY() * ky));
  const int x1 = int(std::lround(r.maxX() * kx)), y1 = int(std::lround(r.maxY() * ky));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace eng::ui
