/*
 * Checks that appendParticleQuads turns particles into textured quads. A particle's square is
 * built round its position, turned by its rotation and taken through both its birth transform and
 * the transform passed in, while the opacity argument scales its colour. Quads are appended to the
 * caller's vector, and the return value counts only what that call added.
 */
#include "engine/particles/particle_quads.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

Particle particleAt(Vec2 pos, float size) {
  Particle p;
  p.pos = pos;
  p.size = size;
  p.color = {1, 0.5f, 0, 0.5f};
  p.timeToLive = 1;
  return p;
}

void expectNear(const V3F_C4B_T2F& v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-3);
  EXPECT_NEAR(v.y, y, 1e-3);
}

TEST(ParticleQuads, CornersGoThroughTheBirthFrameWithPremultipliedColour) {
  Particle p = particleAt({5, 5}, 10);
  p.birth = {2, 0, 0, 2, 100, 0};  // emitter at x 100, scaled by 2 when the particle was born
  std::vector<V3F_C4B_T2F_Quad> out;
  ASSERT_EQ(appendParticleQuads({p}, AffineTransform::identity(), 1.0f, out), 1u);
  // Size 10 round (5, 5) spans 0 to 10; doubled and shifted by 100, x runs from 100 to 120.
  const V3F_C4B_T2F_Quad& q = out[0];
  expectNear(q.bl, 100, 0);
  expectNear(q.br, 120, 0);
  expectNear(q.tl, 100, 20);
  expectNear(q.tr, 120, 20);
  // Alpha is 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, so 64.
  EXPECT_EQ(q.bl.color, (Color4B{128, 64, 0, 128}));
  EXPECT_EQ(q.tl.u, 0);
  EXPECT_EQ(q.tl.v, 0);  // v = 0 is the image's top row
  EXPECT_EQ(q.br.u, 1);
  EXPECT_EQ(q.br.v, 1);
}

TEST(ParticleQuads, RotationIsClockwiseAndOpacityScalesEveryChannel) {
  Particle p = particleAt({0, 0}, 2);
  p.rotation = 90;
  std::vector<V3F_C4B_T2F_Quad> out;
  appendParticleQuads({p}, {1, 0, 0, 1, 10, 10}, 0.5f, out);
  ASSERT_EQ(out.size(), 1u);
  // Turned a quarter clockwise, the top-left corner comes to the top right.
  expectNear(out[0].tl, 11, 11);
  expectNear(out[0].bl, 9, 11);
  EXPECT_EQ(out[0].tl.color, (Color4B{64, 32, 0, 64}));
}

TEST(ParticleQuads, SkipsParticlesThatCannotBeSeen) {
  Particle zero = particleAt({0, 0}, 0);
  Particle clear = particleAt({0, 0}, 5);
  clear.color.a = 0;
  Particle seen = particleAt({0, 0}, 5);
  std::vector<V3F_C4B_T2F_Quad> out;
  EXPECT_EQ(appendParticleQuads({zero, clear, seen}, AffineTransform::identity(), 1, out), 1u);
  // Zero opacity adds nothing and leaves the earlier quad in place.
  EXPECT_EQ(appendParticleQuads({seen}, AffineTransform::identity(), 0, out), 0u);
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace eng
