// What a frame costs: nodes outside the clip cost nothing, and swapping a
// sprite's image by name keeps it on its page (and so in its batch).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/atlas_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::atlasFixture;

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FrameCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render_test::setUpRenderer(r, {768, 1024});
    oldRoot_ = FileUtils::instance().assetRoot();
    render_test::useAssetRoot(atlasFixture().atlas);
  }
  void TearDown() override {
    SpriteFrameCache::instance().setPreferredGroup("");
    render_test::useAssetRoot(oldRoot_);
  }
  // The counts of one frame drawing `root`, optionally under a clip.
  Renderer::FrameStats cost(Node* root, const Rect* clip = nullptr) {
    r.beginFrame({0, 0, 0, 1});
    if (clip) r.pushScissor(*clip);
    root->visit(r, AffineTransform::identity(), 255);
    if (clip) r.popScissor();
    r.endFrame();
    return r.lastFrameStats();
  }

  Renderer r;

 private:
  std::string oldRoot_;
};

TEST_F(FrameCostTest, ANodeWhollyOutsideTheClipIsNotDrawn) {
  // "Pic.png" is 40 x 32 with its pixels in (9, 5, 22, 20): what counts is
  // the box of the pixels and the ring filtering blends them into, not of
  // the image.
  const struct {
    const char* what;
    Vec2 at;
    float scale, degrees;
    bool drawn;
  } cases[] = {
      {"on screen", {384, 512}, 1, 0, true},
      {"half off the left", {0, 512}, 1, 0, true},
      {"off the left", {-40, 512}, 1, 0, false},
      {"off the right", {800, 512}, 1, 0, false},
      {"off the top", {384, 1050}, 1, 0, false},
      {"off the bottom", {384, -30}, 1, 0, false},
      {"the image's box over the edge, its pixels not", {-15, 512}, 1, 0, false},
      {"turned, reaching in", {-40, 512}, 4, 90, true},
      {"turned, still off", {-70, 512}, 4, 90, false},
      {"far off, scaled up into view", {-100, 512}, 12, 0, true},
      {"the one-pixel ring around its pixels reaching in", {-11, 512}, 1, 0, true},
      {"the ring only touching the edge", {-12, 512}, 1, 0, false},
  };
  for (const auto& c : cases) {
    RefPtr<Sprite> s = Sprite::create("Pic.png");
    s->setPosition(c.at);
    s->setScale(c.scale);
    s->setRotation(c.degrees);
    const Renderer::FrameStats stats = cost(s.get());
    EXPECT_EQ(stats.quads, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(stats.drawCalls, c.drawn ? 1 : 0) << c.what;
  }
}

TEST_F(FrameCostTest, ClipsCullLabelsBarsAndSpritesButChildrenAreStillVisited) {
  const Rect clip(100, 100, 200, 200);
  RefPtr<Node> root = Node::create();
  Sprite* outside = Sprite::create("Star.png");
  outside->setPosition(50, 50);  // on screen, outside the clip
  Sprite* child = Sprite::create("Star.png");
  child->setPosition(150, 150);  // the parent's origin is at (42, 42): inside the clip
  outside->addChild(child);
  root->addChild(outside);
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("Pic.png"));
  bar->setPercentage(100);
  bar->setPosition(500, 200);
  root->addChild(bar);
  if (std::filesystem::exists(kFont)) {
    Label* label = Label::createWithTTF("Hello", kFont, 30);
    label->setPosition(200, 600);
    root->addChild(label);
  }
  EXPECT_EQ(cost(root.get(), &clip).quads, 1);  // the child only
  EXPECT_EQ(cost(root.get()).quads, std::filesystem::exists(kFont) ? 4 : 3);
}

TEST_F(FrameCostTest, SwappingAnImageByNameStaysOnThePageAndInTheBatch) {
  SpriteFrameCache::instance().setPreferredGroup("phase");  // "Pic.png" is on both pages
  RefPtr<Node> root = Node::create();
  Sprite* a = Sprite::create("Star.png");  // on "menus" only
  Sprite* b = Sprite::create("Star.png");
  a->setPosition(100, 100);
  b->setPosition(200, 100);
  root->addChild(a);
  root->addChild(b);
  b->setTexture("Pic.png");
  EXPECT_EQ(b->getTexture(), a->getTexture());
  EXPECT_EQ(b->getFileName(), "Pic.png");
  EXPECT_EQ(b->getContentSize(), Size(40, 32));
  EXPECT_EQ(cost(root.get()).drawCalls, 1);

  // A sprite made afresh takes the preferred group's page: another batch.
  Sprite* c = Sprite::create("Pic.png");
  c->setPosition(300, 100);
  root->addChild(c);
  EXPECT_NE(c->getTexture(), a->getTexture());
  EXPECT_EQ(cost(root.get()).drawCalls, 2);
}

// A sprite at opacity 0 whose blend keeps the target where the source is
// clear changes no pixel, so it is not drawn; one that erases must be.
TEST_F(FrameCostTest, AClearSpriteIsDrawnOnlyWhenItsBlendWouldChangeAPixel) {
  RefPtr<GLProgramState> own =
      GLProgramState::create(GLProgramCache::instance().getProgram(GLProgramCache::kPositionTextureColor));
  const struct {
    const char* what;
    BlendFunc blend;
    GLProgramState* state;
    bool drawn;
  } cases[] = {
      {"premultiplied", BlendFunc::premultiplied(), nullptr, false},
      {"additive", BlendFunc::additive(), nullptr, false},
      {"straight alpha", {BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha}, nullptr, false},
      {"erasing (ONE, ZERO)", BlendFunc::disabled(), nullptr, true},
      {"a program of its own", BlendFunc::premultiplied(), own.get(), true},
  };
  for (const auto& c : cases) {
    RefPtr<Sprite> s = Sprite::create("Pic.png");
    s->setPosition(300, 300);
    s->setBlendFunc(c.blend);
    if (c.state) s->setGLProgramState(c.state);
    s->setOpacity(0);
    EXPECT_EQ(cost(s.get()).quads, c.drawn ? 1 : 0) << c.what;
    s->setOpacity(1);
    EXPECT_EQ(cost(s.get()).quads, 1) << c.what;
  }
}

TEST_F(FrameCostTest, AMissingImageGivesAnEmptySpriteThatDrawsNothing) {
  for (const std::string& root : {atlasFixture().atlas, atlasFixture().singles}) {
    render_test::useAssetRoot(root);
    RefPtr<Sprite> s = Sprite::create("Nope.png");
    s->setPosition(300, 300);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getFileName(), "Nope.png");
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(cost(s.get()).quads, 0);
  }
}

TEST_F(FrameCostTest, ASpriteKeepsItsLogicalImageWhateverTheAtlasTrimmed) {
  RefPtr<Sprite> s = Sprite::create("Pic.png");
  EXPECT_EQ(s->getContentSize(), Size(40, 32));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 32));
  EXPECT_EQ(s->getFileName(), "Pic.png");
  s->setTextureRect(Rect(0, 0, 20, 32));
  EXPECT_EQ(s->getContentSize(), Size(20, 32));
  // A whole texture is its own image, named after its file.
  RefPtr<Sprite> t = Sprite::createWithTexture(s->getTexture());
  EXPECT_EQ(t->getContentSize(), Size(64, 48));
  EXPECT_EQ(t->getFileName(), "atlas_menus.png");
}

}  // namespace
}  // namespace eng
