// A skeletal character hides the background under the opaque cores of its
// attachments: the frame must look exactly as if the background were drawn
// whole, as her bones turn, and the hole must go as soon as she could let it
// show through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/png_file.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/engine/scene/twin_layers.h"

namespace eng {
namespace {

// A 16 x 16 part: opaque inside, a half-transparent ring of 3 texels (which
// a hole reaching under it would show through), a colour per texel (which a
// part drawn a texel off would show).
std::vector<uint8_t> partPixels() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool ring = x < 3 || y < 3 || x >= 13 || y >= 13;
      const int a = ring ? 120 : 255;
      uint8_t* p = &px[size_t(y * 16 + x) * 4];
      p[0] = uint8_t((200 - 8 * x) * a / 255);
      p[1] = uint8_t(90 * a / 255);
      p[2] = uint8_t((40 + 9 * y) * a / 255);
      p[3] = uint8_t(a);
    }
  return px;
}

// The part is 480 points wide (30 a texel, 4 pixels of the frame), centred
// 20 points right of its bone: opaque from -130 to 170 across and -150 to 150
// up, its core a texel less.
std::string skeletonJson(const char* blend) {
  return std::string(R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 10}],
  "slots": [{"name": "body", "bone": "body", "attachment": "part", "blend": ")") +
         blend + R"("}],
  "skins": {"default": {"body": {"part": {"x": 20, "width": 480, "height": 480, "core": [-100, -120, 240, 240]}}}},
  "animations": {
    "sway": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 4}]}}},
    "tumble": {"bones": {"body": {"rotate": [{"time": 0, "angle": 50}]}}},
    "fade": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}}}
  }
})";
}

const char* kAtlas = R"(
part.png
size: 16,16
part
  xy: 0, 0
  size: 16, 16
)";

class SkeletonCoverTest : public TwinLayersTest {
 protected:
  void SetUp() override {
    TwinLayersTest::SetUp();
    if (IsSkipped()) return;
    dir_ = std::filesystem::temp_directory_path() / ("tamburel-skeleton-cover-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(savePremultipliedPng(path("part.png"), 16, 16, partPixels()));
    std::ofstream(path("part.atlas")) << kAtlas;
    std::ofstream(path("normal.json")) << skeletonJson("normal");
    std::ofstream(path("additive.json")) << skeletonJson("additive");
    build("normal.json");
  }
  void TearDown() override {
    for (auto& l : layers_)
      if (l && l->isRunning()) l->onExit();
    TextureCache::instance().removeAll();
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The same scene twice: the first background knows its cover, the second does not.
  void build(const std::string& json) {
    for (int i = 0; i < 2; ++i) {
      if (layers_[i]->isRunning()) layers_[i]->onExit();
      layers_[i]->removeAllChildren();
      Sprite* bg = addBackground(layers_[i].get(), bgTexture_.get());
      bride_[i] = SkeletonAnimation::createWithJsonFile(path(json), path("part.atlas"));
      ASSERT_FALSE(bride_[i]->isEmpty());
      bride_[i]->setPosition(300, 600);
      Node* holder = Node::create();
      holder->addChild(bride_[i]);
      layers_[i]->addChild(holder, 1);
      bg_[i] = bg;
      layers_[i]->onEnter();
    }
    bg_[0]->setCoveredBy({bride_[0]});
  }
  void both(const std::function<void(SkeletonAnimation*)>& change) {
    for (SkeletonAnimation* b : bride_) change(b);
  }
  static void play(SkeletonAnimation* b, const char* animation, float time) {
    b->setAnimation(0, animation, false);
    b->update(time);
  }

  RefPtr<Texture2D> bgTexture_ = checkerTexture();
  std::filesystem::path dir_;
  Sprite* bg_[2] = {};
  SkeletonAnimation* bride_[2] = {};
};

TEST_F(SkeletonCoverTest, TheBackgroundSkipsTheCoreAsTheBonesTurn) {
  const struct {
    const char* what;
    std::function<void(SkeletonAnimation*)> change;
  } cases[] = {
      {"in the setup pose", [](SkeletonAnimation*) {}},
      {"its bone turned 3 degrees", [](SkeletonAnimation* b) { play(b, "sway", 0.75f); }},
      {"turned back 2 degrees and moved by a fraction",
       [](SkeletonAnimation* b) { b->setRotation(2), b->setPosition(301.37f, 587.55f); }},
      {"mirrored and scaled", [](SkeletonAnimation* b) { b->setScale(-1.3f, 0.8f); }},
      {"half off the frame", [](SkeletonAnimation* b) { b->setPosition(30, 990); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build("normal.json");
    both(c.change);
    EXPECT_GT(frame().quads, 1);  // the background in parts around the hole
  }
}

TEST_F(SkeletonCoverTest, NoHoleWhereTheCharacterCouldLetTheBackgroundShow) {
  const struct {
    const char* what;
    std::function<void(SkeletonAnimation*)> change;
  } cases[] = {
      {"fading", [](SkeletonAnimation* b) { b->setOpacity(254); }},
      {"its parent fading", [](SkeletonAnimation* b) { b->getParent()->setOpacity(200); }},
      {"its slot fading", [](SkeletonAnimation* b) { play(b, "fade", 0.01f); }},
      {"hidden", [](SkeletonAnimation* b) { b->setVisible(false); }},
      {"its bone turned 50 degrees", [](SkeletonAnimation* b) { play(b, "tumble", 0); }},
      {"taken out of the scene", [](SkeletonAnimation* b) { b->removeFromParent(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build("normal.json");
    both(c.change);
    EXPECT_EQ(frame().quads, 1);
  }
  SCOPED_TRACE("added");
  build("additive.json");
  EXPECT_EQ(frame().quads, 1);
}

}  // namespace
}  // namespace eng
