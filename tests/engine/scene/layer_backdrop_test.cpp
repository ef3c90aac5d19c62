// A layer's backdrop (its children below a z-order) is drawn from one picture
// while it stays still; the children above it stay live, and a change below
// the cut shows at once.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/draw_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/engine/scene/twin_layers.h"

namespace eng {
namespace {

using render_test::solidTexture;

class LayerBackdropTest : public TwinLayersTest {
 protected:
  void SetUp() override {
    TwinLayersTest::SetUp();
    if (IsSkipped()) return;
    // The same scene twice: one layer with a backdrop, one without.
    for (int i = 0; i < 2; ++i) {
      Sprite* sky = Sprite::createWithTexture(sky_.get());
      sky->setScale(200);  // over the whole frame
      sky->setPosition(384, 512);
      layers_[i]->addChild(sky, -1);
      bride_[i] = Sprite::createWithTexture(glass_.get());
      bride_[i]->setScale(60);
      bride_[i]->setPosition(300, 500);
      layers_[i]->addChild(bride_[i], 2);
      button_[i] = Sprite::createWithTexture(glass_.get());
      button_[i]->setScale(20);
      button_[i]->setPosition(600, 100);
      layers_[i]->addChild(button_[i], 5);
    }
    layers_[0]->setCachedBelowZ(5);
  }
  template <typename F>
  void both(F change) {
    for (int i = 0; i < 2; ++i) change(i);
  }

  RefPtr<Texture2D> sky_ = solidTexture(4, 4, {90, 160, 230, 255});
  RefPtr<Texture2D> glass_ = solidTexture(4, 4, {230, 60, 120, 170});
  Sprite* bride_[2] = {};
  Sprite* button_[2] = {};
};

TEST_F(LayerBackdropTest, LiveChildrenMoveOverAStillPicture) {
  for (int f = 0; f < 3; ++f) frame();
  const DrawCache* cache = layers_[0]->drawCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->hits(), 1u);
  for (int f = 0; f < 4; ++f) {
    both([&](int i) { button_[i]->setPositionX(600.0f - 30 * f); });
    EXPECT_EQ(frame().quads, 2) << "the picture and the button";
  }
  EXPECT_EQ(cache->hits(), 5u);
  EXPECT_EQ(cache->pictures(), 1u);
}

TEST_F(LayerBackdropTest, AChangeUnderTheCutShowsAtOnce) {
  const struct {
    const char* what;
    std::function<void(int)> change;
  } cases[] = {
      {"moved", [&](int i) { bride_[i]->setPositionX(320); }},
      {"faded", [&](int i) { bride_[i]->setOpacity(100); }},
      {"another image", [&](int i) { bride_[i]->setTexture(sky_.get()); }},
      {"a child added", [&](int i) { layers_[i]->addChild(Sprite::createWithTexture(glass_.get()), 3); }},
      {"hidden", [&](int i) { bride_[i]->setVisible(false); }},  // last: the others change her
  };
  const DrawCache* cache = layers_[0]->drawCache();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int f = 0; f < 3; ++f) frame();
    const uint64_t hits = cache->hits();
    both(c.change);
    frame();  // compared with the uncached layer inside
    EXPECT_EQ(cache->hits(), hits);
  }
}

TEST_F(LayerBackdropTest, TurnedOffItDrawsEveryChild) {
  layers_[0]->setCachedBelowZ(INT_MIN);
  EXPECT_EQ(layers_[0]->drawCache(), nullptr);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(frame().quads, 3);
}

}  // namespace
}  // namespace eng
