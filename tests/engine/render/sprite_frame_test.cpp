// A frame's mesh of upright quads, as the atlas packer writes it, drawn
// without cracks when the sprite is turned.
#include "engine/render/sprite_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "tests/engine/base/frame_fixture.h"

namespace {

using eng::Rect;
using eng::SpriteFrame;
using eng::Vec2;

// The packer's form: four corners and two triangles per quad.
SpriteFrame::Mesh quads(const std::vector<Rect>& rects) {
  SpriteFrame::Mesh m;
  for (const Rect& r : rects) {
    const auto base = uint16_t(m.points.size());
    m.points.insert(m.points.end(),
                    {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}});
    m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base,
                                           uint16_t(base + 2), uint16_t(base + 3)});
  }
  return m;
}

bool strictlyInside(Vec2 p, Vec2 a, Vec2 b) {
  const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (std::fabs(cross) > 1e-4f || p == a || p == b) return false;
  const float dot = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
  return dot > 0 && dot < (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

// A neck on shoulders on a body, as the packer cuts a figure: the narrow
// quads' corners lie on the wide ones' edges.
using SpriteFrameMesh = core_test::FrameTest;

TEST_F(SpriteFrameMesh, QuadsMeetingInTJunctionsShareTheirEdgesPointForPoint) {
  const std::vector<Rect> rects = {
      {164, 102, 96, 128}, {124, 230, 176, 64}, {94, 294, 236, 96}, {174, 390, 76, 500}};
  eng::RefPtr<SpriteFrame> frame(SpriteFrame::create(nullptr, "figure", Rect(0, 0, 400, 1000), {0, 0},
                                                     {400, 1000}, false, quads(rects)));
  ASSERT_EQ(frame->meshRects(), rects) << "still cut quad by quad around covers";
  const SpriteFrame::Mesh& m = *frame->mesh();
  ASSERT_EQ(m.triangles.size() % 3, 0u);
  double area = 0, expected = 0;
  for (const Rect& r : rects) expected += r.size.width * r.size.height;
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const Vec2 a = m.points[m.triangles[t]], b = m.points[m.triangles[t + 1]],
               c = m.points[m.triangles[t + 2]];
    const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_NE(twice, 0) << "a flat triangle at " << t / 3;
    area += std::fabs(twice) / 2;
    // No point of the mesh lies inside an edge: there is no T-junction left to crack.
    for (const Vec2& p : m.points)
      for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
        EXPECT_FALSE(strictlyInside(p, u, v))
            << "(" << p.x << "," << p.y << ") inside an edge of triangle " << t / 3;
  }
  EXPECT_DOUBLE_EQ(area, expected) << "the quads are covered once, nothing more";
}

}  // namespace
