#pragma once

#include <cmath>
#include <limits>

namespace eng {

// A point or vector in points (design units) unless a call says otherwise.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// Axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float midY() const { return origin.y + size.height / 2; }

  // Edges count as inside. An empty rect (the box of a missing image)
  // contains nothing, so hit tests on it never succeed.
  constexpr bool containsPoint(Vec2 p) const {
    return !size.empty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
};

// The common part of two rectangles; empty (zero size) when they do not overlap.
constexpr Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = a.minX() > b.minX() ? a.minX() : b.minX(), x1 = a.maxX() < b.maxX() ? a.maxX() : b.maxX();
  const float y0 = a.minY() > b.minY() ? a.minY() : b.minY(), y1 = a.maxY() < b.maxY() ? a.maxY() : b.maxY();
  if (x1 <= x0 || y1 <= y0) return Rect();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // this applied after `first`: result(p) = this(first(p)).
  constexpr AffineTransform after(const AffineTransform& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }

  AffineTransform inverted() const {
    const float det = a * d - b * c;
    // A node scaled to 0 has no inside: every point maps infinitely far
    // away, so no hit test on it can succeed.
    if (det == 0 || !std::isfinite(det)) {
      constexpr float inf = std::numeric_limits<float>::infinity();
      return {0, 0, 0, 0, inf, inf};
    }
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }

  // Axis-aligned bounds of rect after this transform.
  Rect applyToRect(const Rect& r) const;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
  const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::fmin(x0, q.x);
    x1 = std::fmax(x1, q.x);
    y0 = std::fmin(y0, q.y);
    y1 = std::fmax(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// An upright box inside rectangle `r` as `t` maps it: of the four mapped
// corners, from the second-smallest to the second-largest x and y. For a
// turn below 45 degrees (mirrored or not) that box lies inside the turned
// rectangle unless the rectangle is thin for its turn; it is checked, so the
// result is inside (to a thousandth of a point per 10 points) or empty. An
// upright `t` gives the whole mapped rectangle. Empty when either axis turns
// 45 degrees or more, or `r` is empty.
Rect uprightBoxInside(const AffineTransform& t, const Rect& r);

}  // namespace eng
