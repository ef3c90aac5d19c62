// Screenshots of the two widgets at work, for a person to look at: they are
// written into the build folder (widget_shots/). The checks only make sure
// each picture shows what it is about.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/file_utils.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/widgets/hand_indication.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace {

using eng::Color4B;
using eng::Vec2;

constexpr eng::Size kDesign{768, 1024};

class WidgetShots : public core_test::FrameTest {
 protected:
  void SetUp() override {
    settleSharedRenderState();
    SpriteWithHue::createWithTexture(nullptr);  // the shared program, made once per process
    eng::AutoreleasePool::instance().drain();
    FrameTest::SetUp();
    eng::FileUtils::instance().setAssetRoot(TAMBUREL_ASSET_DIR);
  }
  void TearDown() override {
    director().reset();
    eng::TextureCache::instance().removeAll();
    FrameTest::TearDown();
  }

  // Draws the running scene and writes it to widget_shots/`name`; returns the pixels.
  static std::vector<uint8_t> shoot(const std::string& name) {
    eng::Renderer r;
    render_test::setUpRenderer(r, kDesign);
    r.beginFrame({0, 0, 0, 1});
    director().getRunningScene()->visit(r, eng::AffineTransform::identity(), 255);
    r.endFrame();
    const std::string dir = std::string(TAMBUREL_BINARY_DIR) + "/widget_shots/";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(r.saveFramePng(dir + name));
    std::printf("draw calls %d, quads %d: %s%s\n", r.lastFrameStats().drawCalls, r.lastFrameStats().quads,
                dir.c_str(), name.c_str());
    return r.readFrame();
  }
  static Color4B at(const std::vector<uint8_t>& px, Vec2 p) {
    return render_test::framePixelAtPoint(px, kDesign, kDesign, p);
  }
};

TEST_F(WidgetShots, HueSpritesRow) {
  REQUIRE_GL(768, 1024);
  eng::Layer* layer = runLayerScene();
  layer->addChild(eng::Sprite::create("bg_main.png"));
  layer->getChildren().back()->setPosition(384, 512);
  const float hues[] = {0, 1.0f, 2.0943951f, std::numbers::pi_v<float>, -1.0f};
  for (int i = 0; i < 5; ++i) {
    SpriteWithHue* s = SpriteWithHue::create("Level_1.png");
    s->setScale(0.3f);
    s->setPosition(80.0f + 152.0f * float(i), 700);
    s->setHue(hues[i]);
    layer->addChild(s);
    SpriteWithHue* faded = SpriteWithHue::create("Level_1.png");
    faded->setScale(0.3f);
    faded->setPosition(80.0f + 152.0f * float(i), 450);
    faded->setHue(hues[i]);
    faded->setOpacity(128);
    layer->addChild(faded);
  }
  frames(1);
  const auto px = shoot("hue_sprites.png");
  // The same picture at five hues: no two alike at its centre.
  for (int i = 0; i < 4; ++i) {
    const Color4B a = at(px, {80.0f + 152.0f * float(i), 700}), b = at(px, {232.0f + 152.0f * float(i), 700});
    EXPECT_FALSE(render_test::near(a, b, 12)) << "hues " << i << " and " << i + 1 << " look alike";
  }
}

TEST_F(WidgetShots, HandRingsAndSparkle) {
  REQUIRE_GL(768, 1024);
  eng::Layer* layer = runLayerScene();
  layer->addChild(eng::Sprite::create("bg_main.png"));
  layer->getChildren().back()->setPosition(384, 512);
  Hand_Indication* hint = Hand_Indication::create();
  layer->addChild(hint, 1000);
  const auto before = shoot("hand_indication_idle.png");

  hint->TowWayMove({384, 80}, {454.88f, 559.92f}, 45, 2.0f, 1.0f, -1);
  hint->Round1Indi1({170, 760}, 0, -1);
  hint->Round1Indi2({600, 760}, 0.4f, -1);
  hint->Particle({560, 380}, 2.2f, false);
  frames(int(2.4 * 60));  // the hand a little way up from the strip, the sparkle bursting
  const auto px = shoot("hand_indication.png");
  const Vec2 hand = hint->getHand()->getPosition();
  // Down and left of the fingertip lies the finger, turned 45 degrees.
  const Vec2 finger = hand + Vec2(-8, -24);
  EXPECT_FALSE(render_test::near(at(px, finger), at(before, finger), 20));
  // Both rings show around their points.
  for (Vec2 ring : {Vec2(170, 760), Vec2(600, 760)}) {
    int changed = 0;
    for (float y = ring.y - 85; y <= ring.y + 85; y += 2)
      for (float x = ring.x - 85; x <= ring.x + 85; x += 2)
        if (!render_test::near(at(px, {x, y}), at(before, {x, y}), 20)) ++changed;
    EXPECT_GT(changed, 300) << "ring at " << ring.x;
  }
  // The sparkle a moment later, and spent.
  frames(12);
  shoot("hand_indication_sparkle.png");
  frames(120);
  shoot("hand_indication_later.png");
}

}  // namespace
