#include "engine/base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Hit tests are point-in-box checks on bounding boxes: edges count, and the
// empty box of a missing image never hits.
TEST(GeometryTest, ContainsPointIncludesEdgesAndEmptyBoxesHitNothing) {
  struct Case {
    const char* name;
    eng::Rect box;
    eng::Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {"centre", {10, 20, 100, 50}, {60, 45}, true},
      {"lower-left corner", {10, 20, 100, 50}, {10, 20}, true},
      {"upper-right corner", {10, 20, 100, 50}, {110, 70}, true},
      {"just left", {10, 20, 100, 50}, {9.99f, 45}, false},
      {"just above", {10, 20, 100, 50}, {60, 70.01f}, false},
      {"empty box at its own corner", {7, 9, 0, 0}, {7, 9}, false},
      {"zero-width box", {7, 9, 0, 10}, {7, 12}, false},
      {"far away (the parking position)", {10, 20, 100, 50}, {100000000, 100000000}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.box.containsPoint(c.point), c.inside) << c.name;
}

TEST(GeometryTest, InverseUndoesTheTransformAndDegenerateMapsNothingInside) {
  const eng::AffineTransform t{0.5f, -0.8f, 1.6f, 1.0f, 30, -7};
  const eng::AffineTransform round = t.inverted().after(t);
  for (const eng::Vec2 p : {eng::Vec2{0, 0}, eng::Vec2{384, 512}, eng::Vec2{-3, 9}}) {
    const eng::Vec2 q = round.apply(p);
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
  }
  // A node at scale 0 (the hidden exit popup) has no inside: a point taken
  // into its space lands in no rectangle, however large.
  const eng::AffineTransform flat{0, 0, 0, 0, 384, 512};
  const eng::Vec2 q = flat.inverted().apply({384, 512});
  EXPECT_FALSE(eng::Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(q));
}

// A rectangle turned by `degrees` counter-clockwise, scaled by sx, sy
// first, then moved: the shape of a turned sprite or bone in the world.
eng::AffineTransform turned(float degrees, float sx, float sy, eng::Vec2 at) {
  const float r = degrees * std::numbers::pi_v<float> / 180, c = std::cos(r), s = std::sin(r);
  return {c * sx, s * sx, -s * sy, c * sy, at.x, at.y};
}

// The box a cover leaves as a hole must lie inside the turned rectangle: any
// of it outside would show what was never drawn.
TEST(GeometryTest, UprightBoxInsideATurnedRectangleLiesInsideIt) {
  const eng::Rect part(-50, -20, 100, 160);
  struct Case {
    const char* name;
    eng::AffineTransform t;
    float minShare;  // of the turned rectangle's area the box keeps; 0: empty
  };
  const Case cases[] = {
      {"upright", turned(0, 1.5f, 1.5f, {300, 400}), 1},
      {"a hair", turned(0.01f, 1, 1, {300, 400}), 0.99f},
      {"2 degrees", turned(2, 1, 1, {300, 400}), 0.85f},
      {"-3 degrees, scaled unevenly", turned(-3, 0.7f, 1.3f, {-20, 9}), 0.75f},
      {"mirrored and turned", turned(4, -1, 1, {300, 400}), 0.7f},
      {"upside down, a little turned", turned(178, 1, 1, {300, 400}), 0.85f},
      {"44 degrees, square", turned(44, 1.6f, 1, {0, 0}), 0.0001f},
      {"skewed a little (a stretched parent's turn)",
       turned(2, 1, 1.012f, {0, 0}).after(turned(3, 1, 1, {0, 0})), 0.75f},
      {"too thin for 40 degrees", turned(40, 0.2f, 1, {0, 0}), 0},
      {"45 degrees", turned(45, 1, 1.6f, {0, 0}), 0},
      {"60 degrees", turned(60, 1, 1, {0, 0}), 0},
      {"a quarter turn", turned(90, 1, 1, {0, 0}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Rect box = eng::uprightBoxInside(c.t, part);
    const float area = std::fabs(c.t.a * c.t.d - c.t.b * c.t.c) * part.size.width * part.size.height;
    if (c.minShare == 0) {
      EXPECT_TRUE(box.size.empty());
      continue;
    }
    ASSERT_FALSE(box.size.empty());
    EXPECT_GE(box.size.width * box.size.height, c.minShare * area * 0.9999f);
    const eng::AffineTransform back = c.t.inverted();
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) {
        const eng::Vec2 q =
            back.apply({box.minX() + box.size.width * i / 8, box.minY() + box.size.height * j / 8});
        EXPECT_TRUE(q.x >= part.minX() - 0.02f && q.x <= part.maxX() + 0.02f && q.y >= part.minY() - 0.02f &&
                    q.y <= part.maxY() + 0.02f)
            << "(" << i << ", " << j << ") falls outside at " << q.x << ", " << q.y;
      }
  }
  // Upright, it is the mapped rectangle itself, to the bit.
  const eng::AffineTransform up{2, 0, 0, -3, 7, 11};
  EXPECT_EQ(eng::uprightBoxInside(up, part), up.applyToRect(part));
  EXPECT_TRUE(eng::uprightBoxInside(up, eng::Rect(1, 1, 0, 5)).size.empty());
}

}  // namespace
