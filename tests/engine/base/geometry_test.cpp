#include "engine/base/geometry.h"

#include <gtest/gtest.h>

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

}  // namespace
