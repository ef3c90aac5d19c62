// The demo wave of the asset build: the star buddy's skeleton, atlas and
// page fit together and loop seamlessly, the particles are a burst and an
// endless drift, and the font has the letters the demo writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/particles/particle_config.h"
#include "engine/render/font.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/assets/asset_catalogue.h"

namespace {

std::string text(const std::string& name) {
  std::ifstream in(std::string(TAMBUREL_ASSET_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoAssets, BuddyDancesInASeamlessLoopAndBlinksWithEveryPartInItsAtlas) {
  const std::string json = text("demo_buddy.json");
  const auto data = eng::SkeletonData::parse(json, 1.0f, "demo_buddy.json");
  ASSERT_FALSE(data.empty());
  const auto* dance = data.findAnimation("dance");
  ASSERT_NE(dance, nullptr);
  EXPECT_GE(dance->duration, 2.0f);

  bool rotates = false, moves = false, scales = false;
  for (const auto& t : dance->bones) {
    using P = eng::BoneTimeline::Property;
    rotates |= t.property == P::Rotate;
    moves |= t.property == P::Translate;
    scales |= t.property == P::Scale;
    // Loops without a jump: each timeline ends where it began, at the loop's end.
    EXPECT_FLOAT_EQ(t.keys.back().time, dance->duration) << data.bones()[t.bone].name;
    EXPECT_NEAR(t.keys.front().a, t.keys.back().a, 1e-3) << data.bones()[t.bone].name;
    EXPECT_NEAR(t.keys.front().b, t.keys.back().b, 1e-3) << data.bones()[t.bone].name;
  }
  EXPECT_TRUE(rotates && moves && scales);

  ASSERT_EQ(dance->attachments.size(), 1u);
  const auto& blink = dance->attachments[0];
  EXPECT_EQ(data.slots()[blink.slot].name, "eyes");
  bool closes = false;
  for (const auto& k : blink.keys) closes |= k.name == "eyes_closed";
  EXPECT_TRUE(closes);
  EXPECT_EQ(blink.keys.back().name, "eyes_open");

  const auto atlas = eng::Atlas::parse(text("demo_buddy.atlas"), "demo_buddy.atlas");
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0].name, "demo_buddy.png");
  const auto* page = AssetCatalogue::shared().find("demo_buddy.png");
  ASSERT_NE(page, nullptr);
  const auto* skin = data.defaultSkin();
  ASSERT_NE(skin, nullptr);
  size_t parts = 0;
  for (const auto& slot : skin->attachments)
    for (const auto& [name, a] : slot) {
      ++parts;
      const auto* r = atlas.findRegion(a.path.empty() ? a.name : a.path);
      ASSERT_NE(r, nullptr) << name;
      EXPECT_EQ(r->width, int(a.width)) << name;
      EXPECT_EQ(r->height, int(a.height)) << name;
      EXPECT_LE(r->x + r->width, page->width) << name;
      EXPECT_LE(r->y + r->height, page->height) << name;
    }
  EXPECT_GE(parts, 8u) << "a body, five points and a face";
}

TEST(DemoAssets, SparklesAreOneBurstAndBubblesDriftForever) {
  const std::string oldRoot = eng::FileUtils::instance().assetRoot();
  eng::FileUtils::instance().setAssetRoot(TAMBUREL_ASSET_DIR);
  const auto burst = eng::ParticleConfig::fromFile("demo_sparkle.plist");
  const auto bubbles = eng::ParticleConfig::fromFile("demo_bubbles.plist");
  eng::FileUtils::instance().setAssetRoot(oldRoot);

  ASSERT_TRUE(burst.valid);
  EXPECT_GT(burst.duration, 0);
  EXPECT_LE(burst.duration, 0.5f);
  // The whole pool goes out at once, so every tap shows a full burst.
  EXPECT_GE(burst.emissionRate * burst.duration, float(burst.maxParticles));
  EXPECT_EQ(burst.textureFileName, "demo_sparkle.png");

  ASSERT_TRUE(bubbles.valid);
  EXPECT_LT(bubbles.duration, 0);
  EXPECT_EQ(bubbles.textureFileName, "demo_bubble.png");
  // Never more alive than the pool holds: a full pool would make the drift stutter.
  EXPECT_LE(bubbles.emissionRate * (bubbles.lifespan + bubbles.lifespanVar), float(bubbles.maxParticles));
}

TEST(DemoAssets, FontHasEveryLetterTheDemoWrites) {
  const std::string font = text("demo_font.ttf");
  const auto info =
      eng::Font::fromBytes(std::vector<unsigned char>(font.begin(), font.end()), "demo_font.ttf");
  ASSERT_TRUE(info);
  for (char ch : std::string("Engine demo Tap anywhere for sparkles!")) {
    if (ch == ' ') continue;
    EXPECT_TRUE(info->hasGlyph(char32_t(ch))) << "no glyph for '" << ch << "'";
  }
  EXPECT_FALSE(text("demo_font.LICENSE.txt").empty());
}

}  // namespace
