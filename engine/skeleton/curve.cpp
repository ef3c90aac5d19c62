#include "engine/skeleton/curve.h"

#include <algorithm>

namespace eng {

Curve Curve::stepped() {
  Curve c;
  c.type_ = Type::Stepped;
  return c;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  Curve c;
  c.type_ = Type::Bezier;
  c.cx1_ = std::clamp(cx1, 0.f, 1.f);
  c.cy1_ = cy1;
  c.cx2_ = std::clamp(cx2, 0.f, 1.f);
  c.cy2_ = cy2;
  return c;
}

float Curve::apply(float p) const {
  p = std::clamp(p, 0.f, 1.f);
  switch (type_) {
    case Type::Linear:
      return p;
    case Type::Stepped:
      return p >= 1 ? 1.f : 0.f;
    case Type::Bezier:
      break;
  }
  // x(t) is monotonic for control x in 0..1, so bisection finds the t whose
  // x is p; 24 halvings are below float resolution on 0..1.
  auto bez = [](float a, float b, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (bez(cx1_, cx2_, mid) < p)
      lo = mid;
    else
      hi = mid;
  }
  return bez(cy1_, cy2_, (lo + hi) * 0.5f);
}

}  // namespace eng
