#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect uprightBoxInside(const AffineTransform& t, const Rect& r) {
  if (r.size.empty()) return {};
  if (t.b == 0 && t.c == 0) return t.applyToRect(r);
  // Each axis stays nearer its own direction than the other one.
  if (!(std::fabs(t.b) < std::fabs(t.a)) || !(std::fabs(t.c) < std::fabs(t.d))) return {};
  const Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                     t.apply({r.maxX(), r.maxY()}), t.apply({r.minX(), r.maxY()})};
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) xs[i] = p[i].x, ys[i] = p[i].y;
  std::sort(xs, xs + 4);
  std::sort(ys, ys + 4);
  if (!(xs[2] > xs[1]) || !(ys[2] > ys[1])) return {};
  const Rect box(xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]);
  // A thin rectangle (or a skewed one) may not hold the box: its corners are
  // taken back into r's space, where r is convex and upright.
  const AffineTransform back = t.inverted();
  const float slack = 1e-4f * std::max(r.size.width, r.size.height);
  for (const Vec2 corner : {Vec2(box.minX(), box.minY()), Vec2(box.maxX(), box.minY()),
                            Vec2(box.maxX(), box.maxY()), Vec2(box.minX(), box.maxY())}) {
    const Vec2 q = back.apply(corner);
    if (!(q.x >= r.minX() - slack && q.x <= r.maxX() + slack && q.y >= r.minY() - slack &&
          q.y <= r.maxY() + slack))
      return {};
  }
  return box;
}

}  // namespace eng
