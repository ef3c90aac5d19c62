// The frame's clear waits for the first draw and is skipped only when that
// draw replaces every pixel anyway; blend (GL_ONE, GL_ZERO), drawn with
// blending off, gives the pixels blending would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::near;
using render_test::pixelAt;
using render_test::quadOver;
using render_test::solidTexture;

constexpr Size kFrame{96, 128};
constexpr Size kDesign{768, 1024};  // 8 points a pixel: edges fall between pixel centres
constexpr Color4F kGreenClear{0, 1, 0, 1};
constexpr Color4B kGreen{0, 255, 0, 255};

class FrameClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::sharedGL(int(kFrame.width), int(kFrame.height))) GTEST_SKIP() << "no GLES2 context";
    render_test::setUpRenderer(r_, kFrame, kDesign);
    // Leave red in the frame: a skipped clear that should not be shows as red.
    r_.beginFrame({1, 0, 0, 1});
    r_.endFrame();
  }
  // One frame cleared to green with `draw` in it; the pixels, top row first.
  std::vector<uint8_t> frame(const std::function<void(Renderer&)>& draw) {
    r_.beginFrame(kGreenClear);
    draw(r_);
    r_.endFrame();
    return r_.readFrame();
  }
  Color4B at(const std::vector<uint8_t>& px, int x, int y) { return pixelAt(px, int(kFrame.width), x, y); }
  Renderer r_;
};

// Half-transparent blue: with (GL_ONE, GL_ZERO) it lands as it is, premultiplied.
constexpr Color4B kGlassBlue{0, 0, 255, 128};
constexpr Color4B kGlassBlueStored{0, 0, 128, 128};

TEST_F(FrameClearTest, SkippedOnlyUnderAnUnclippedOpaqueDrawOverTheWholeFrame) {
  RefPtr<Texture2D> glass = solidTexture(4, 4, kGlassBlue);
  RefPtr<GLProgramState> own =
      GLProgramState::create(GLProgramCache::instance().getProgram(GLProgramCache::kPositionTextureColor));
  const Rect whole{0, 0, kDesign.width, kDesign.height};
  auto draw = [&](const Rect& rect, BlendFunc blend, GLProgramState* state = nullptr) {
    return [&, rect, blend, state](Renderer& r) {
      const V3F_C4B_T2F_Quad q = quadOver(rect);
      r.drawQuads(glass.get(), state, blend, &q, 1);
    };
  };
  const struct Case {
    const char* what;
    std::function<void(Renderer&)> draw;
    int clears;
    Color4B corner, middle;  // pixels (0, 0) and the frame's centre
  } cases[] = {
      {"whole frame, blend off", draw(whole, BlendFunc::disabled()), 0, kGlassBlueStored, kGlassBlueStored},
      {"flipped whole frame, blend off",
       draw({kDesign.width, kDesign.height, -kDesign.width, -kDesign.height}, BlendFunc::disabled()), 0,
       kGlassBlueStored, kGlassBlueStored},
      {"a little short of the edges",
       draw({1, 1, kDesign.width - 2, kDesign.height - 2}, BlendFunc::disabled()), 0, kGlassBlueStored,
       kGlassBlueStored},
      {"whole frame, blended",
       draw(whole, BlendFunc::premultiplied()),
       1,
       {0, 127, 128, 255},
       {0, 127, 128, 255}},
      {"smaller, blend off", draw({300, 400, 200, 200}, BlendFunc::disabled()), 1, kGreen, kGlassBlueStored},
      {"whole frame, own program", draw(whole, BlendFunc::disabled(), own.get()), 1, kGlassBlueStored,
       kGlassBlueStored},
      {"whole frame, clipped",
       [&](Renderer& r) {
         r.pushScissor({300, 400, 200, 200});
         draw(whole, BlendFunc::disabled())(r);
         r.popScissor();
       },
       1, kGreen, kGlassBlueStored},
      {"a small draw first",
       [&](Renderer& r) {
         draw({0, 0, 8, 8}, BlendFunc::premultiplied())(r);
         draw(whole, BlendFunc::disabled())(r);
       },
       1, kGlassBlueStored, kGlassBlueStored},
      {"nothing", [](Renderer&) {}, 1, kGreen, kGreen},
  };
  for (const Case& c : cases) {
    const auto px = frame(c.draw);
    EXPECT_EQ(r_.lastFrameStats().clears, c.clears) << c.what;
    EXPECT_TRUE(near(at(px, 0, 0), c.corner, 1)) << c.what;
    EXPECT_TRUE(near(at(px, 48, 64), c.middle, 1)) << c.what;
  }
}

// Work that needs the frame cleared before anything is drawn gets it.
TEST_F(FrameClearTest, AReadbackOrAnotherTargetBeforeTheFirstDrawFindsTheFrameCleared) {
  r_.beginFrame(kGreenClear);
  EXPECT_TRUE(near(at(r_.readFrame(), 10, 10), kGreen));
  r_.endFrame();
  EXPECT_EQ(r_.lastFrameStats().clears, 1);

  // An explicit clear first stands in for the frame's own.
  r_.beginFrame(kGreenClear);
  r_.clear({0, 0, 1, 1});
  r_.endFrame();
  EXPECT_EQ(r_.lastFrameStats().clears, 1);
  EXPECT_TRUE(near(at(r_.readFrame(), 10, 10), {0, 0, 255, 255}));
}

// A batch with blending off between blended ones: each gets its own blending.
TEST_F(FrameClearTest, BlendingComesBackAfterABatchDrawnWithItOff) {
  RefPtr<Texture2D> glass = solidTexture(4, 4, kGlassBlue);
  RefPtr<Texture2D> other = solidTexture(4, 4, kGlassBlue);
  const auto px = frame([&](Renderer& r) {
    const V3F_C4B_T2F_Quad left = quadOver({0, 0, 384, 1024}), right = quadOver({384, 0, 384, 1024});
    r.drawQuads(glass.get(), nullptr, BlendFunc::premultiplied(), &left, 1);
    r.drawQuads(other.get(), nullptr, BlendFunc::disabled(), &right, 1);
    r.drawQuads(glass.get(), nullptr, BlendFunc::premultiplied(), &right, 1);
  });
  EXPECT_EQ(r_.lastFrameStats().drawCalls, 3);
  EXPECT_TRUE(near(at(px, 10, 64), {0, 127, 128, 255}, 1));  // blue over green
  EXPECT_TRUE(near(at(px, 80, 64), {0, 0, 192, 192}, 1));    // blue over the stored glass
}

}  // namespace
}  // namespace eng
