// Clipping: pixel tests of Renderer::pushScissor on the frame and across
// render targets, and the tracking that also runs without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

constexpr Size kDesign{768, 1024};
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Queues an untextured quad over `r` (points of the current target).
void fill(Renderer& renderer, const Rect& r, Color4B c) {
  V3F_C4B_T2F_Quad q;
  q.bl = {r.minX(), r.minY(), 0, c, 0, 1};
  q.br = {r.maxX(), r.minY(), 0, c, 1, 1};
  q.tl = {r.minX(), r.maxY(), 0, c, 0, 0};
  q.tr = {r.maxX(), r.maxY(), 0, c, 1, 0};
  renderer.drawQuads(nullptr, nullptr, BlendFunc::premultiplied(), &q, 1);
}

// Pixel box of a colour in a top-down RGBA buffer, as GL counts it (origin
// lower left), with how many pixels have exactly that colour.
struct PixelBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // x1, y1 exclusive
  int count = 0;
  int area() const { return x1 < 0 ? 0 : (x1 - x0) * (y1 - y0); }
};
PixelBox boxOf(const std::vector<uint8_t>& px, int width, int height, Color4B c) {
  PixelBox b;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = px.data() + (size_t(row) * size_t(width) + size_t(x)) * 4;
      if (p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != c.a) continue;
      const int y = height - 1 - row;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
      ++b.count;
    }
  return b;
}

// Queued before the clip (green, the whole frame), clipped (red, the whole
// frame), after the pop (a blue square far outside the clip): the red lands
// exactly on the clip's pixels, mapped per axis, and nothing else changes.
TEST(RendererScissorPixels, DrawsOnlyInsideTheClipOnSquareAndStretchedFrames) {
  struct Case {
    int w, h;
    int x0, y0, x1, y1;  // expected pixel box of the clip (100, 200, 320, 400) in points
  };
  // 1080 x 1920: 1.40625 px per point across, 1.875 up; edges round to the nearest pixel.
  for (const Case& c : {Case{768, 1024, 100, 200, 420, 600}, Case{1080, 1920, 141, 375, 591, 1125}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    REQUIRE_GL(c.w, c.h);
    Renderer r;
    render_test::setUpRenderer(r, Size(float(c.w), float(c.h)));
    r.beginFrame({0, 0, 0, 1});
    fill(r, {0, 0, 768, 1024}, kGreen);
    r.pushScissor({100, 200, 320, 400});
    fill(r, {0, 0, 768, 1024}, kRed);
    r.popScissor();
    fill(r, {600, 900, 50, 50}, kBlue);
    r.endFrame();
    const auto px = r.readFrame();

    const PixelBox red = boxOf(px, c.w, c.h, kRed);
    EXPECT_EQ(red.x0, c.x0);
    EXPECT_EQ(red.y0, c.y0);
    EXPECT_EQ(red.x1, c.x1);
    EXPECT_EQ(red.y1, c.y1);
    EXPECT_EQ(red.count, red.area()) << "the clip is one solid box";
    const PixelBox blue = boxOf(px, c.w, c.h, kBlue);
    EXPECT_GT(blue.count, 0) << "the pop lifts the clip";
    EXPECT_EQ(boxOf(px, c.w, c.h, kGreen).count + red.count + blue.count, c.w * c.h)
        << "outside the clip the earlier draw stays as it was";
  }
}

TEST(RendererScissorPixels, NestedClipsIntersectAndPopsRestore) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  r.beginFrame({0, 0, 0, 1});
  r.pushScissor({100, 100, 300, 300});
  r.pushScissor({250, 300, 300, 300});  // overlaps the corner x 250..400, y 300..400
  fill(r, {0, 0, 768, 1024}, kRed);
  r.pushScissor({600, 600, 50, 50});  // disjoint: draws nothing
  fill(r, {0, 0, 768, 1024}, kBlue);
  r.popScissor();
  r.popScissor();
  fill(r, {0, 0, 768, 250}, kGreen);  // the outer clip again: x 100..400, y 100..250
  r.endFrame();
  const auto px = r.readFrame();

  const PixelBox red = boxOf(px, 768, 1024, kRed);
  EXPECT_EQ(red.x0, 250);
  EXPECT_EQ(red.y0, 300);
  EXPECT_EQ(red.x1, 400);
  EXPECT_EQ(red.y1, 400);
  EXPECT_EQ(red.count, 150 * 100);
  const PixelBox green = boxOf(px, 768, 1024, kGreen);
  EXPECT_EQ(green.x0, 100);
  EXPECT_EQ(green.y0, 100);
  EXPECT_EQ(green.x1, 400);
  EXPECT_EQ(green.y1, 250);
  EXPECT_EQ(green.count, 300 * 150);
  EXPECT_EQ(boxOf(px, 768, 1024, kBlue).count, 0);

  // The next frame starts unclipped although the outer clip was never popped.
  r.beginFrame({0, 0, 0, 1});
  EXPECT_EQ(r.scissorDepth(), 0u);
  fill(r, {0, 0, 768, 1024}, kRed);
  r.endFrame();
  EXPECT_EQ(boxOf(r.readFrame(), 768, 1024, kRed).count, 768 * 1024);
}

// A picture drawn inside a scroll view's clip is drawn whole; the clip is back
// for the frame afterwards. A clear of the frame ignores the clip.
TEST(RendererScissorPixels, RenderTargetStartsUnclippedAndTheClipComesBack) {
  REQUIRE_GL(768, 1024);
  Renderer& r = Director::instance().getRenderer();
  render_test::setUpRenderer(r, kDesign);
  RefPtr<RenderTexture> rt = RenderTexture::create(Director::instance().getRenderer(), 64, 32);
  ASSERT_TRUE(rt);
  r.beginFrame({0, 0, 0, 1});
  r.pushScissor({10, 10, 20, 20});
  r.clear({0, 0, 1, 1});  // the whole frame turns blue
  rt->begin();
  EXPECT_EQ(r.scissorDepth(), 0u);
  EXPECT_EQ(r.currentScissor(), Rect(0, 0, 64, 32));
  fill(r, {0, 0, 64, 32}, kRed);
  rt->end();
  EXPECT_EQ(r.currentScissor(), Rect(10, 10, 20, 20));
  fill(r, {0, 0, 768, 1024}, kGreen);
  r.popScissor();
  r.endFrame();

  const auto frame = r.readFrame();
  const PixelBox green = boxOf(frame, 768, 1024, kGreen);
  EXPECT_EQ(green.x0, 10);
  EXPECT_EQ(green.y0, 10);
  EXPECT_EQ(green.x1, 30);
  EXPECT_EQ(green.y1, 30);
  EXPECT_EQ(boxOf(frame, 768, 1024, kBlue).count, 768 * 1024 - 20 * 20);
  EXPECT_EQ(boxOf(rt->readPixels(), 64, 32, kRed).count, 64 * 32);
}

// The bookkeeping runs the same with or without GL.
TEST(RendererScissorLogic, TracksClipsPerTarget) {
  Renderer r;
  render_test::setUpRenderer(r, {1080, 1920});
  EXPECT_EQ(r.currentScissor(), Rect(0, 0, 768, 1024)) << "no clip: the whole target";
  r.pushScissor({0, 0, 100, 100});
  r.pushScissor({50, 60, 100, 100});
  EXPECT_EQ(r.currentScissor(), Rect(50, 60, 50, 40));
  r.pushScissor({200, 200, 10, 10});
  EXPECT_TRUE(r.currentScissor().size.empty());
  EXPECT_EQ(r.scissorDepth(), 3u);

  r.pushRenderTarget({0, 32, 16, Size(64, 32)});
  EXPECT_EQ(r.scissorDepth(), 0u);
  EXPECT_EQ(r.currentScissor(), Rect(0, 0, 64, 32));
  r.pushScissor({4, 4, 8, 8});
  EXPECT_EQ(r.currentScissor(), Rect(4, 4, 8, 8));
  r.popRenderTarget();  // its own clip goes with it
  EXPECT_EQ(r.scissorDepth(), 3u);

  r.popScissor();
  r.popScissor();
  EXPECT_EQ(r.currentScissor(), Rect(0, 0, 100, 100));
  r.popScissor();
  r.popScissor();  // one too many: ignored
  EXPECT_EQ(r.scissorDepth(), 0u);
  EXPECT_EQ(r.currentScissor(), Rect(0, 0, 768, 1024));

  r.pushScissor({1, 2, 3, 4});
  r.beginFrame({0, 0, 0, 1});
  EXPECT_EQ(r.scissorDepth(), 0u) << "a frame starts unclipped";
}

}  // namespace
}  // namespace eng
