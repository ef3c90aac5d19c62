/*
 * Steps Animate flip-books one frame at a time and checks which image the sprite shows. The
 * expected frame numbers put the clock at 60 frames a second, so a 0.35 s delay lasts 21 frames.
 * Sprites join the fixture's shared layer, and the checks read their state back between steps. The
 * atlas case also switches the global asset root and puts it back.
 */
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/actions/action_fixture.h"
#include "tests/engine/render/atlas_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class AnimateTest : public ActionTest {
 protected:
  Sprite* addStrip() {
    Sprite* s = Sprite::create("use_wax.png");
    layer->addChild(s);
    return s;
  }
  // The sprite's image after each of n frames.
  static std::vector<std::string> filesOverFrames(Sprite* s, int n) {
    std::vector<std::string> out;
    for (int f = 0; f < n; ++f) {
      frames(1);
      // Read after the step, so out[f] is the image at frame f + 1.
      out.push_back(s->getFileName());
    }
    return out;
  }
  const std::vector<std::string> strip_{"Usepati_01.png", "Usepati_02.png", "Usepati_03.png"};
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsAsAsked) {
  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore);
    Sprite* strip = addStrip();
    strip->runAction(Animate::create(strip_, 0.35f, restore));
    // Three images of 21 frames end at frame 63; the 64th shows that the end state holds.
    const std::vector<std::string> seen = filesOverFrames(strip, 64);
    EXPECT_EQ(seen[0], "Usepati_01.png");   // frame 1
    EXPECT_EQ(seen[19], "Usepati_01.png");  // frame 20
    EXPECT_EQ(seen[20], "Usepati_02.png");  // frame 21: 0.35 s
    EXPECT_EQ(seen[40], "Usepati_02.png");
    EXPECT_EQ(seen[41], "Usepati_03.png");  // frame 42: 0.7 s
    EXPECT_EQ(seen[61], "Usepati_03.png");
    EXPECT_EQ(seen[62], restore ? "use_wax.png" : "Usepati_03.png");  // frame 63: the end
    EXPECT_EQ(strip->getNumberOfRunningActions(), 0);
  }
}

TEST_F(AnimateTest, StripAnimationThenHide) {
  Sprite* strip = addStrip();
  strip->runAction(Sequence::create({Animate::create(strip_, 0.35f, false), Hide::create()}));
  // 62 frames are 1.033 s, one frame short of the strip's 1.05 s. Hide must act on the very frame
  // that ends the strip.
  frames(62);
  EXPECT_TRUE(strip->isVisible());
  frames(1);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(strip->getFileName(), "Usepati_03.png");
}

TEST_F(AnimateTest, StoppedEarlyKeepsItsFrameAndOtherNodesAreLeftAlone) {
  Sprite* strip = addStrip();
  strip->runAction(Animate::create(strip_, 0.35f, true));
  frames(25);
  // Frame 25 (0.42 s) is in the second image. Restoring belongs to a natural end, so a stop leaves
  // that image showing.
  strip->stopAllActions();
  frames(60);
  EXPECT_EQ(strip->getFileName(), "Usepati_02.png");

  Node* plain = addNode();
  // A plain Node has no image to change, yet the action must still run out: 3 x 0.1 s is 18
  // frames.
  plain->runAction(Animate::create(strip_, 0.1f, true));
  frames(20);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

// On an atlas the flip-book stays on the sprite's page (its frames are on
// it), and restoring brings back the very frame it started with.
TEST_F(AnimateTest, OnAnAtlasItKeepsThePageAndRestoresTheVeryFrame) {
  const std::string oldRoot = FileUtils::instance().assetRoot();
  render_test::useAssetRoot(render_test::atlasFixture().atlas);
  SpriteFrameCache::instance().setPreferredGroup("phase");  // "Pic.png" is on both pages
  Sprite* s = Sprite::create("Star.png");                   // on "menus" only
  layer->addChild(s);
  SpriteFrame* original = s->getSpriteFrame();
  Texture2D* page = s->getTexture();
  s->runAction(Animate::create({"Pic.png", "Star.png"}, 0.1f, true));
  frames(2);
  EXPECT_EQ(s->getFileName(), "Pic.png");
  EXPECT_EQ(s->getTexture(), page);
  EXPECT_EQ(s->getContentSize(), Size(40, 32));
  frames(20);
  EXPECT_EQ(s->getSpriteFrame(), original);
  EXPECT_EQ(s->getFileName(), "Star.png");
  EXPECT_EQ(s->getContentSize(), Size(16, 16));
  SpriteFrameCache::instance().setPreferredGroup("");
  // The root outlives this test. EXPECT does not leave the function on failure, so this line is
  // still reached; an ASSERT above could skip it.
  render_test::useAssetRoot(oldRoot);
}

}  // namespace
}  // namespace actions_test
