/*
 * Checks how a finger's move is turned into evenly spaced stamps and how those stamps cut a
 * transparent path into a render texture. The stamp spacing is tested as plain arithmetic, without
 * a renderer. The drawing tests share a fixture that points the asset root at a temporary folder
 * holding a plain stamp image, and puts the old root back afterwards. One of them reads only the
 * renderer's counters and so runs without GL, while the other reads pixels back and needs it.
 */
#include "game/phases/phase_2_scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace {

using eng::Vec2;
using legcare::Scratcher;

// One move and the number of stamps it must give: the distance rounded up, or none when it is 1
// point or less. From (0, 0) to (3, 4) is 5 points, so 5 stamps.
struct StrokeCase {
  Vec2 current, previous;
  size_t stamps;
};

TEST(ScratchStampPoints, OnePerPointOfTravelNoneForTinyMoves) {
  const StrokeCase cases[] = {
      {{100, 100}, {140, 100}, 40},  // a fast stroke of 40 points
      {{0, 0}, {3, 4}, 5},           // diagonal
      {{10, 10}, {11.5f, 10}, 2},    // 1.5 points: i = 0 and 1
      {{10, 10}, {11, 10}, 0},       // exactly 1 point
      {{10, 10}, {10.5f, 10.5f}, 0}, {{10, 10}, {10, 10}, 0},
  };
  for (const auto& c : cases) {
    const auto points = Scratcher::stampPoints(c.current, c.previous);
    EXPECT_EQ(points.size(), c.stamps) << c.previous.x << "," << c.previous.y;
  }
}

// The stamps start on the current point and step 1 point towards the previous one, stopping short
// of it: y runs 300, 301 up to 339, with 340 left out.
TEST(ScratchStampPoints, EvenFromTheCurrentPointNeverOnThePrevious) {
  const Vec2 current{200, 300}, previous{200, 340};
  const auto points = Scratcher::stampPoints(current, previous);
  ASSERT_EQ(points.size(), 40u);
  EXPECT_EQ(points.front(), current);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].x, 200);
    EXPECT_NEAR(points[i].y, 300 + float(i), 1e-3);
    EXPECT_LT(points[i].y, previous.y);
  }
}

// A 40 x 40 white stamp image in a folder of its own, so the pixels do not
// depend on how the art is drawn.
class ScratchInto : public core_test::FrameTest {
 protected:
  void SetUp() override {
    settleSharedRenderState();
    FrameTest::SetUp();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("tamburel-scratch-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    eng::savePremultipliedPng((dir_ / Scratcher::kStampImage).string(), 40, 40,
                              std::vector<uint8_t>(40 * 40 * 4, 255));
    // The old root has to be read before it is replaced, or TearDown would have nothing to
    // restore.
    savedRoot_ = eng::FileUtils::instance().assetRoot();
    eng::FileUtils::instance().setAssetRoot(dir_.string());
    // A stamp texture cached under the same file name would otherwise be used in place of the
    // white one just written.
    eng::TextureCache::instance().removeAll();
  }
  void TearDown() override {
    eng::TextureCache::instance().removeAll();
    eng::FileUtils::instance().setAssetRoot(savedRoot_);
    std::filesystem::remove_all(dir_);
    FrameTest::TearDown();
  }

  std::filesystem::path dir_;
  std::string savedRoot_;
};

// Holds without GL too: the renderer counts what it would issue.
TEST_F(ScratchInto, OneMoveOf200PointsIsOneDrawCallAndLeavesNoStamps) {
  eng::Renderer& r = eng::Director::instance().getRenderer();
  render_test::setUpRenderer(r, {768, 1024});
  eng::RefPtr<eng::RenderTexture> layer =
      eng::RenderTexture::create(eng::Director::instance().getRenderer(), 768, 1024);
  Scratcher scratcher;
  // The counter may already hold earlier draws, so only the difference from here on is checked.
  const int before = r.currentStats().drawCalls;
  EXPECT_EQ(scratcher.scratch(layer.get(), {200, 300}, {400, 300}, {-50, 50}, 1.3f, 1.3f), 200);
  EXPECT_EQ(r.currentStats().drawCalls - before, 1);
  EXPECT_TRUE(scratcher.stamps().empty()) << "stamps live only within the move";
  EXPECT_EQ(scratcher.scratch(layer.get(), {200, 300}, {201, 300}, {0, 0}, 1, 1), 0);
  EXPECT_EQ(r.currentStats().drawCalls - before, 1) << "a 1-point move draws nothing";
  EXPECT_EQ(r.renderTargetDepth(), 0u) << "drawing into the layer ended";
}

TEST_F(ScratchInto, CutsATransparentPathAlongTheStrokeOnly) {
  REQUIRE_GL(768, 1024);
  eng::Renderer& r = eng::Director::instance().getRenderer();
  render_test::setUpRenderer(r, {768, 1024});
  eng::RefPtr<eng::RenderTexture> layer =
      eng::RenderTexture::create(eng::Director::instance().getRenderer(), 768, 1024);
  // An opaque red layer makes both outcomes visible: cut pixels lose colour and alpha, untouched
  // ones stay red.
  layer->clear(1, 0, 0, 1);
  Scratcher scratcher;
  // Finger from (400, 500) to (300, 500), stamps 52 points wide, shifted by (-50, 50).
  scratcher.scratch(layer.get(), {300, 500}, {400, 500}, {-50, 50}, 1.3f, 1.3f);

  const auto px = layer->readPixels();
  ASSERT_EQ(px.size(), size_t(768 * 1024 * 4));
  // Takes y counted upwards, as in the scene, and turns it into a row counted from the top: y 550
  // is row 473.
  auto at = [&](int x, int yUp) { return render_test::pixelAt(px, 768, x, 1023 - yUp); };
  const eng::Color4B clear{0, 0, 0, 0}, red{255, 0, 0, 255};
  // With the offset the stamp centres run from x 250 to 349 at y 550. Each reaches 26 points out,
  // so the cut spans about x 224 to 375 and y 524 to 576.
  for (int x : {230, 250, 300, 349, 370}) EXPECT_TRUE(render_test::near(at(x, 550), clear)) << x;
  EXPECT_TRUE(render_test::near(at(300, 574), clear)) << "the stamp's whole height";
  EXPECT_TRUE(render_test::near(at(300, 518), red)) << "below the path";
  EXPECT_TRUE(render_test::near(at(300, 582), red)) << "above the path";
  EXPECT_TRUE(render_test::near(at(215, 550), red)) << "before the current point's stamp";
  EXPECT_TRUE(render_test::near(at(385, 550), red)) << "no stamp at the previous point";
  EXPECT_TRUE(render_test::near(at(300, 500), red)) << "the finger itself is off the path: the offset";
}

}  // namespace
