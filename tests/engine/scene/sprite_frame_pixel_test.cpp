// The same scene drawn from single image files and from atlas pages (trimmed
// images, meshes, opaque frames) must give the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/atlas_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::atlasFixture;
using render_test::near;

constexpr Size kFrame{256, 256};  // one point per pixel

class FramePixels : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GL(int(kFrame.width), int(kFrame.height));
    render_test::setUpRenderer(r, kFrame, kFrame);
    oldRoot_ = FileUtils::instance().assetRoot();
  }
  void TearDown() override { render_test::useAssetRoot(oldRoot_); }

  std::vector<uint8_t> draw(const std::string& root, const std::function<Node*()>& build) {
    return render_test::drawFromRoot(r, root, build, &stats);
  }
  void expectSamePixels(const std::function<Node*()>& build, int minDrawn, const std::string& what) {
    const std::vector<uint8_t> single = draw(atlasFixture().singles, build);
    const std::vector<uint8_t> atlas = draw(atlasFixture().atlas, build);
    EXPECT_TRUE(render_test::samePixels(single, atlas, int(kFrame.width), minDrawn)) << what;
  }

  Renderer r;
  Renderer::FrameStats stats;  // of the last draw()

 private:
  std::string oldRoot_;
};

TEST_F(FramePixels, TrimmedMeshAndOpaqueFramesDrawTheSinglesPixelsAnywhereAnyhow) {
  const struct {
    const char* image;
    Vec2 at;
    float sx, sy, degrees;
    bool flipX, flipY;
    Rect rect;  // empty: the whole image
  } cases[] = {
      {"Pic.png", {128, 128}, 1, 1, 0, false, false, {}},
      {"Pic.png", {100.5f, 77.25f}, 1, 1, 0, false, false, {}},
      {"Pic.png", {128, 128}, 3, 3, 0, true, false, {}},
      {"Pic.png", {128, 128}, 2.5f, 1.7f, 0, false, true, {}},
      {"Pic.png", {120, 140}, 4, 4, 33, true, true, {}},
      {"Pic.png", {128, 128}, 0.6f, 0.6f, 90, false, false, {}},
      {"Pic.png", {128, 128}, 4, 4, 0, false, false, {5, 3, 20, 20}},    // a cut across the trim
      {"Pic.png", {128, 128}, 4, 4, 200, true, false, {12, 0, 28, 16}},  // flipped cut, turned
      {"Blob.png", {128, 128}, 1, 1, 0, false, false, {}},
      {"Blob.png", {128.5f, 120.75f}, 3.5f, 2, 0, true, false, {}},
      {"Blob.png", {128, 128}, 3, 3, -57, false, true, {}},
      {"Blob.png", {128, 128}, 4, 4, 0, false, false, {10, 10, 30, 30}},  // a cut: drawn as a quad
      {"Tile.png", {128, 128}, 7.3f, 5, 21, true, false, {}},
  };
  for (const auto& c : cases) {
    auto build = [&]() -> Node* {
      Sprite* s = Sprite::create(c.image);
      if (!c.rect.size.empty()) s->setTextureRect(c.rect);
      s->setPosition(c.at);
      s->setScaleX(c.sx);
      s->setScaleY(c.sy);
      s->setRotation(c.degrees);
      s->setFlippedX(c.flipX);
      s->setFlippedY(c.flipY);
      return s;
    };
    const std::string what = std::string(c.image) + " at " + std::to_string(c.at.x) + " x" +
                             std::to_string(c.sx) + " " + std::to_string(c.degrees) + " deg" +
                             (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "") +
                             (c.rect.size.empty() ? "" : " cut");
    expectSamePixels(build, 100, what);
    // The atlas's way of drawing: the mesh's five triangles for the whole L, a quad otherwise.
    const bool mesh = std::string(c.image) == "Blob.png" && c.rect.size.empty();
    EXPECT_EQ(stats.triangles, mesh ? 5 : 0) << what;
    EXPECT_EQ(stats.quads, mesh ? 0 : 1) << what;
  }
}

TEST_F(FramePixels, ACutWithNoPixelsDrawsNothing) {
  draw(atlasFixture().atlas, [] {
    Sprite* s = Sprite::create("Pic.png");
    s->setTextureRect(Rect(0, 0, 9, 32));  // the trimmed-away left margin
    s->setPosition(128, 128);
    return s;
  });
  EXPECT_EQ(stats.quads, 0);
  EXPECT_EQ(stats.drawCalls, 0);
}

// "Lie.png" is half-transparent but flagged opaque: drawn unblended it
// replaces the background, blended it mixes. Only the unblended case may
// show the former, and only at full opacity with the standard blend.
TEST_F(FramePixels, AnOpaqueFrameDrawsUnblendedOnlyAtFullOpacityWithTheStandardBlend) {
  const Color4B background = {31, 41, 51, 255};  // the frames' clear colour
  const Color4B replaced = {0, 0, 128, 128}, mixed = {15, 20, 153, 255};
  const struct {
    const char* root;
    uint8_t opacity;
    BlendFunc blend;
    Color4B expected;
  } cases[] = {
      {"atlas", 255, BlendFunc::premultiplied(), replaced},
      {"atlas", 254, BlendFunc::premultiplied(), {15, 20, 152, 255}},
      {"atlas", 255, BlendFunc::straightAlpha(), {15, 20, 89, 255}},
      {"singles", 255, BlendFunc::premultiplied(), mixed},  // a single PNG is not known to be opaque
  };
  for (const auto& c : cases) {
    const std::string& root = std::string(c.root) == "atlas" ? atlasFixture().atlas : atlasFixture().singles;
    const auto px = draw(root, [&] {
      Sprite* s = Sprite::create("Lie.png");
      s->setPosition(128, 128);
      s->setScale(4);
      s->setOpacity(c.opacity);
      s->setBlendFunc(c.blend);
      return s;
    });
    Color4B got = render_test::pixelAt(px, int(kFrame.width), 128, 128);
    if (c.expected.a == 255) got.a = 255;  // the frame's alpha channel is not what is compared here
    EXPECT_TRUE(near(got, c.expected, 3)) << c.root << " opacity " << int(c.opacity);
    EXPECT_TRUE(near(render_test::pixelAt(px, int(kFrame.width), 5, 5), background, 1));
  }
}

TEST_F(FramePixels, AProgressBarOnATrimmedFrameShowsTheSinglesPart) {
  const struct {
    Vec2 midpoint, rate;
  } bars[] = {{{0, 1}, {1, 0}}, {{1, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0.5f, 0.5f}, {1, 1}}};
  for (const auto& bar : bars)
    for (float percent : {10.0f, 25.0f, 52.0f, 80.0f, 100.0f}) {
      auto build = [&]() -> Node* {
        ProgressTimer* t = ProgressTimer::create(Sprite::create("Pic.png"));
        t->setMidpoint(bar.midpoint);
        t->setBarChangeRate(bar.rate);
        t->setPercentage(percent);
        t->setPosition(128.5f, 127);
        t->setScale(5);
        return t;
      };
      expectSamePixels(build, percent >= 25 ? 10 : 0,
                       "bar " + std::to_string(bar.midpoint.x) + "," + std::to_string(bar.midpoint.y) +
                           " at " + std::to_string(percent) + "%");
    }
}

}  // namespace
}  // namespace eng
