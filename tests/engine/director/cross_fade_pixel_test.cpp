#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace core_test {
namespace {

using render_test::near;
using render_test::pixelAt;

constexpr eng::Size kFrame{96, 128};

// A scene covered by one full-window sprite of a colour, and a white band
// over its top quarter (so a picture upside down shows).
eng::Scene* sceneOf(eng::Color4B color, eng::Sprite** cover = nullptr) {
  eng::Scene* scene = eng::Scene::create();
  eng::Sprite* s = eng::Sprite::createWithTexture(render_test::solidTexture(96, 128, color));
  s->setPosition(48, 64);
  scene->addChild(s);
  eng::Sprite* band = eng::Sprite::createWithTexture(render_test::solidTexture(96, 32, {255, 255, 255, 255}));
  band->setPosition(48, 112);
  scene->addChild(band);
  if (cover) *cover = s;
  return scene;
}

class CrossFadePixels : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!render_test::sharedGL(int(kFrame.width), int(kFrame.height)))
      GTEST_SKIP() << "no GLES2 context (EGL)";
    render_test::setUpRenderer(director().getRenderer(), kFrame, kFrame);
    director().setDesignSize(kFrame);
  }
  eng::Color4B shown(int yDown = 64) {
    director().drawScene();
    return pixelAt(director().getRenderer().readFrame(), int(kFrame.width), 48, yDown);
  }
};

// The old scene fades out as the picture of its last frame over the live new
// one: halfway is half of each, and what changes in the old scene after the
// fade began no longer shows.
TEST_F(CrossFadePixels, HalfwayIsHalfTheOldPictureAndHalfTheLiveNewScene) {
  eng::Sprite* oldCover = nullptr;
  eng::Sprite* newCover = nullptr;
  director().runWithScene(sceneOf({255, 0, 0, 255}, &oldCover));
  frames(2);
  director().replaceScene(sceneOf({0, 0, 255, 255}, &newCover), 1.0f);
  frames(1);                                     // the swap
  EXPECT_TRUE(near(shown(), {255, 0, 0, 255}));  // nothing of the new scene yet
  oldCover->setColor({0, 255, 0});               // after the picture was taken
  frames(30);
  EXPECT_TRUE(near(shown(), {127, 0, 128, 255}, 3));
  EXPECT_TRUE(near(shown(8), {255, 255, 255, 255}, 3));  // both bands on top: the picture is upright
  EXPECT_TRUE(near(shown(120), {127, 0, 128, 255}, 3));
  newCover->setColor({0, 0, 0});  // the new scene is live: a black cover shows as such
  EXPECT_TRUE(near(shown(), {127, 0, 0, 255}, 3));
  frames(40);
  EXPECT_FALSE(director().isInTransition());
  newCover->setColor({255, 255, 255});
  EXPECT_TRUE(near(shown(), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace core_test
