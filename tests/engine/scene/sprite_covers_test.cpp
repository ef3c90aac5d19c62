// A background leaves holes where sprites drawn over it show their opaque
// core: the frame must look exactly as if it were drawn whole, and the hole
// must go away as soon as a cover could let the background show through.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/engine/scene/twin_layers.h"

namespace eng {
namespace {

// A 16 x 16 panel: opaque inside, a half-transparent ring of 3 texels, so a
// hole that reached under the ring would show through it.
Texture2D* panelTexture() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool ring = x < 3 || y < 3 || x >= 13 || y >= 13;
      uint8_t* p = &px[size_t(y * 16 + x) * 4];
      p[0] = uint8_t(200 - 8 * x);
      p[1] = 90;
      p[2] = uint8_t(40 + 9 * y);
      p[3] = ring ? 120 : 255;
    }
  return Texture2D::createWithRGBA(px.data(), 16, 16, false);
}

class SpriteCoversTest : public TwinLayersTest {
 protected:
  void SetUp() override {
    TwinLayersTest::SetUp();
    if (IsSkipped()) return;
    // The same scene twice: the first background knows its cover, the second does not.
    for (int i = 0; i < 2; ++i) {
      Sprite* bg = addBackground(layers_[i].get(), bgTexture_.get());
      SpriteFrame* panelFrame = SpriteFrame::createWithTexture(panelTexture_.get());
      panelFrame->setOpaqueCore(Rect(4, 4, 8, 8));  // the opaque middle, less a texel
      panel_[i] = Sprite::createWithSpriteFrame(panelFrame);
      panel_[i]->setScale(20);
      panel_[i]->setPosition(300, 600);
      Node* holder = Node::create();
      holder->addChild(panel_[i]);
      layers_[i]->addChild(holder, 1);
      bg_[i] = bg;
      layers_[i]->onEnter();
    }
    bg_[0]->setCoveredBy({panel_[0]});
  }
  void TearDown() override {
    for (auto& l : layers_)
      if (l) l->onExit();
  }
  void both(const std::function<void(Sprite* panel, Sprite* bg)>& change) {
    for (int i = 0; i < 2; ++i) change(panel_[i], bg_[i]);
  }

  RefPtr<Texture2D> bgTexture_ = checkerTexture();
  RefPtr<Texture2D> panelTexture_ = panelTexture();
  Sprite* bg_[2] = {};
  Sprite* panel_[2] = {};
};

TEST_F(SpriteCoversTest, TheBackgroundSkipsTheOpaqueMiddleOfItsCover) {
  EXPECT_EQ(frame().quads, 4 + 1);  // the background around the hole, then the panel
}

TEST_F(SpriteCoversTest, TheHoleFollowsItsCover) {
  const struct {
    const char* what;
    std::function<void(Sprite*, Sprite*)> change;
  } cases[] = {
      {"moved by a fraction", [](Sprite* p, Sprite*) { p->setPosition(301.37f, 587.55f); }},
      {"scaled unevenly", [](Sprite* p, Sprite*) { p->setScale(13.3f, 27.1f); }},
      {"mirrored", [](Sprite* p, Sprite*) { p->setFlippedX(true), p->setFlippedY(true); }},
      {"half off the frame", [](Sprite* p, Sprite*) { p->setPosition(20, 1000); }},
      {"over a mirrored background", [](Sprite*, Sprite* bg) { bg->setFlippedX(true); }},
      {"its parent moved", [](Sprite* p, Sprite*) { p->getParent()->setPosition(-33.3f, 41.5f); }},
      {"turned 2 degrees", [](Sprite* p, Sprite*) { p->setRotation(2); }},
      {"mirrored and turned back 3 degrees",
       [](Sprite* p, Sprite*) { p->setFlippedX(true), p->setScale(-20, 24), p->setRotation(-3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    both(c.change);
    EXPECT_GT(frame().quads, 2);
    TearDown();
  }
}

TEST_F(SpriteCoversTest, NoHoleWhereTheCoverCouldLetTheBackgroundShow) {
  const struct {
    const char* what;
    std::function<void(Sprite*)> change;
  } cases[] = {
      {"turned 50 degrees", [](Sprite* p) { p->setRotation(50); }},
      {"turned a little, too small to pay", [](Sprite* p) { p->setScale(6), p->setRotation(5); }},
      {"fading", [](Sprite* p) { p->setOpacity(254); }},
      {"its parent fading", [](Sprite* p) { p->getParent()->setOpacity(200); }},
      {"hidden", [](Sprite* p) { p->setVisible(false); }},
      {"its parent hidden", [](Sprite* p) { p->getParent()->setVisible(false); }},
      {"added", [](Sprite* p) { p->setBlendFunc(BlendFunc::additive()); }},
      {"another program",
       [](Sprite* p) {
         p->setGLProgramState(GLProgramState::create(GLProgramCache::instance().defaultProgram()));
       }},
      {"too small to pay", [](Sprite* p) { p->setScale(4); }},
      {"taken out of the scene", [](Sprite* p) { p->removeFromParent(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (Sprite* p : panel_) c.change(p);
    const int drawn = frame().quads;
    EXPECT_LE(drawn, 2);
    TearDown();
  }
}

// Covers are weak: sprites that cover each other keep neither alive, and a
// cover that is gone leaves the sprite drawn whole.
TEST(SpriteCoverLinks, KeepNothingAliveAndOutliveNothing) {
  const int64_t before = Ref::liveCount();
  {
    RefPtr<Sprite> a = Sprite::create(), b = Sprite::create();
    a->setCoveredBy({b.get()});
    b->setCoveredBy({a.get()});
  }
  AutoreleasePool::instance().drain();
  EXPECT_EQ(Ref::liveCount(), before) << "a pair that covers each other leaked";
}

TEST_F(SpriteCoversTest, ACoverThatIsGoneLeavesNoHole) {
  both([](Sprite* p, Sprite*) { p->getParent()->removeFromParent(); });
  AutoreleasePool::instance().drain();  // the holder and its panel are freed
  EXPECT_EQ(frame().quads, 1);
}

// The contract a hole relies on: its cover is drawn later in the frame.
// Debug builds stop on a cover drawn before what it covers.
TEST_F(SpriteCoversTest, DebugBuildsStopOnACoverDrawnBeforeWhatItCovers) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  both([](Sprite* p, Sprite*) { p->getParent()->setLocalZOrder(-1); });
  EXPECT_DEATH(frame(), "cover");
#endif
}

}  // namespace
}  // namespace eng
