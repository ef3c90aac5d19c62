/*
 * Runs skeletal characters through the whole path: files on disk, the loader, the track clock, the
 * pose and the draw counts of the renderer. SetUp writes a page image, a skeleton and an atlas to
 * a temporary folder, and tests add broken or partial files beside them. A character has to be
 * added to the running layer before frames() moves its track or draws it. Loading failures are
 * judged by the captured log and by what the node still draws.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

namespace core_test {
namespace {

using eng::SkeletonAnimation;

// The page size has to agree with the 256 x 128 image that SetUp writes as chars.png.
const char* kAtlas = R"(
chars.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
torso
  xy: 0, 0
  size: 40, 60
hand_open
  xy: 100, 10
  size: 20, 10
hand_fist
  xy: 50, 0
  size: 20, 10
hat
  xy: 80, 0
  size: 8, 8
)";

class SkeletonAnimationTest : public FrameTest {
 protected:
  void SetUp() override {
    settleSharedRenderState();
    FrameTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("tamburel-skeleton-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // Colour and alpha are all 200, which is valid premultiplied data, as no colour exceeds its
    // alpha.
    std::vector<uint8_t> pixels(256 * 128 * 4, 200);
    ASSERT_TRUE(eng::savePremultipliedPng(path("chars.png"), 256, 128, pixels));
    write("old.json", eng::test::kOldSkeleton);
    write("chars.atlas", kAtlas);
    layer = runLayerScene();
  }
  void TearDown() override {
    // The cache is shared by the whole process, so the textures loaded from this test's files are
    // dropped here instead of being left for the next test.
    eng::TextureCache::instance().removeAll();
    FrameTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream closes at the end of its statement, so the file is complete before its
  // path is returned. Returning the path lets a call stand directly in a table of cases.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
  SkeletonAnimation* character() {
    return SkeletonAnimation::createWithJsonFile(path("old.json"), path("chars.atlas"), 1);
  }

  std::filesystem::path dir_;
  eng::Layer* layer = nullptr;
};

TEST_F(SkeletonAnimationTest, PlaysALoopingTrackOnTheFrameLoop) {
  SkeletonAnimation* c = character();
  ASSERT_FALSE(c->isEmpty());
  layer->addChild(c);
  c->setPosition(400, 0);
  c->setToSetupPose();
  ASSERT_TRUE(c->setAnimation(0, "wave", true));
  EXPECT_EQ(c->getAnimationName(0), "wave");
  frames(30);
  const float t = c->getTrackTime(0);
  // One and a half frames of slack, so it does not matter whether the first frame moves the track.
  EXPECT_NEAR(t, 0.5, 1.5 / 60);

  // The node's pose is the animation at its track time.
  eng::SkeletonPose expected(c->getData());
  expected.apply(*c->getData().findAnimation("wave"), t, true);
  const int arm = c->getData().findBone("arm");
  EXPECT_NEAR(c->getPose().bones()[arm].rotation, expected.bones()[arm].rotation, 1e-4);

  frames(120);  // 2.5 s in all: wrapped into the 2 s loop
  EXPECT_LT(c->getTrackTime(0), 2);
  // 30 + 120 frames are 2.5 s, and 2.5 - 2 leaves 0.5, within two frames.
  EXPECT_NEAR(c->getTrackTime(0), 0.5, 2.0 / 60);
}

TEST_F(SkeletonAnimationTest, DrawsAttachmentsInBatchesOfOneBlend) {
  SkeletonAnimation* c = character();
  layer->addChild(c);
  frames(1);
  // Held by reference, so after the node is hidden the same name reads the later frame's counts.
  const auto& stats = director().getRenderer().lastFrameStats();
  // Each region is a rectangle of two triangles.
  EXPECT_EQ(stats.triangles, 4);  // two regions
  EXPECT_EQ(stats.drawCalls, 2);  // the torso blends normally, the hand additively
  const eng::Rect bounds = c->getSkeletonBounds();
  EXPECT_NEAR(bounds.minX(), -30, 1e-3);
  EXPECT_NEAR(bounds.maxY(), 74, 1e-3);
  c->setVisible(false);
  frames(1);
  EXPECT_EQ(stats.triangles, 0);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationIsRefusedAndTheTrackKept) {
  SkeletonAnimation* c = character();
  ASSERT_TRUE(c->setAnimation(0, "wave", false));
  eng::test::LogCapture log;
  EXPECT_FALSE(c->setAnimation(0, "Animation_1", true));
  // The refusal logs one line and leaves the track playing what it had.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(c->getAnimationName(0), "wave");
  c->clearTracks();
  EXPECT_EQ(c->getAnimationName(0), "");
}

TEST_F(SkeletonAnimationTest, OneShotHoldsItsLastFrame) {
  SkeletonAnimation* c = character();
  layer->addChild(c);
  c->setAnimation(0, "wave", false);
  frames(200);
  // 200 frames are about 3.3 s. Without looping the track time runs on past the animation's 2 s,
  // while the pose stays at the last keys.
  EXPECT_GT(c->getTrackTime(0), 3);
  const int arm = c->getData().findBone("arm");
  EXPECT_NEAR(c->getPose().bones()[arm].x, 30, 1e-3);  // translate's last key
  EXPECT_EQ(c->getPose().slots()[1].attachment, nullptr);
}

TEST_F(SkeletonAnimationTest, PageSizeComesFromTheImageWhenTheAtlasOmitsIt) {
  write("nosize.atlas", "chars.png\ntorso\n  bounds: 0, 0, 40, 60\n");
  eng::test::LogCapture log;  // the other regions are missing; that is not the point here
  SkeletonAnimation* c = SkeletonAnimation::createWithJsonFile(path("old.json"), path("nosize.atlas"));
  // The atlas written above has no size line, so 256 x 128 can only come from chars.png.
  EXPECT_EQ(c->getAtlas().pages()[0].width, 256);
  EXPECT_EQ(c->getAtlas().pages()[0].height, 128);
}

TEST_F(SkeletonAnimationTest, MissingRegionsAreReportedOnce) {
  write("partial.atlas", "chars.png\nsize: 256,128\ntorso\n  xy: 0, 0\n  size: 40, 60\n");
  eng::test::LogCapture log;
  SkeletonAnimation* c = SkeletonAnimation::createWithJsonFile(path("old.json"), path("partial.atlas"));
  // Both absent regions have to be named in the one line, not in a line each.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("hand_open"), std::string::npos);
  EXPECT_NE(log.lines[0].find("hand_fist"), std::string::npos);
  layer->addChild(c);
  frames(1);
  // The torso is still found and drawn, as two triangles.
  EXPECT_EQ(director().getRenderer().lastFrameStats().triangles, 2);
}

TEST_F(SkeletonAnimationTest, BrokenFilesGiveAnEmptyNodeAndALogLine) {
  struct Case {
    const char* name;
    std::string json, atlas;
  };
  // Each case spoils one of the two files and keeps the other good, so the one log line is due to
  // that file. The bad JSON names a parent bone that is not defined, and the bad atlas has a word
  // where its size should be.
  const Case cases[] = {
      {"missing json", path("none.json"), path("chars.atlas")},
      {"malformed json", write("bad.json", "{\"bones\": [{\"name\": \"a\", \"parent\": \"ghost\"}]}"),
       path("chars.atlas")},
      {"missing atlas", path("old.json"), path("none.atlas")},
      {"malformed atlas", path("old.json"), write("bad.atlas", "chars.png\nsize: big\n")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::test::LogCapture log;
    SkeletonAnimation* c = SkeletonAnimation::createWithJsonFile(k.json, k.atlas);
    ASSERT_NE(c, nullptr);
    // Counted before setAnimation, which may log a line of its own when it does not know the name.
    EXPECT_EQ(log.lines.size(), 1u);
    layer->addChild(c);
    // Callers get a node even when loading fails, so the usual calls on it have to work and draw
    // nothing.
    c->setToSetupPose();
    c->setAnimation(0, "wave", true);
    frames(2);
    EXPECT_EQ(director().getRenderer().lastFrameStats().triangles, 0);
    // Taken out so that the next case's frame counts its own node alone.
    c->removeFromParent();
  }
}

}  // namespace
}  // namespace core_test
