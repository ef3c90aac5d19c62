/*
 * Checks how a sprite's hue and opacity become a colour matrix and the u_alpha uniform, and what
 * colour then reaches the frame. The tests of state read the matrix and the uniform without
 * drawing. The others visit a node tree between beginFrame and endFrame, which queues the draws
 * and then flushes them, and read back the pixel at each sprite's position. Tests that need pixels
 * start with REQUIRE_GL, while the batching test can count draw calls without it.
 */
#include "game/widgets/sprite_with_hue.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "engine/actions/fade_to.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/game/widgets/hue_frame_test.h"

namespace {

using eng::Color4B;
using render_test::near;

constexpr eng::Size kDesign{768, 1024};
constexpr float kThird = 2.0943951f;  // a third of a turn: red to green
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class SpriteWithHueTest : public HueFrameTest {
 protected:
  // The sprite comes back autoreleased: add it to a node or hold it in a RefPtr before the pool
  // drains.
  static SpriteWithHue* hueSprite(Color4B colour, eng::Vec2 at, float hue = 0) {
    SpriteWithHue* s = SpriteWithHue::createWithTexture(render_test::solidTexture(60, 60, colour));
    s->setPosition(at);
    s->setHue(hue);
    return s;
  }

  // Draws `root` over a frame of `clear` and returns the pixel under each point.
  static std::vector<Color4B> draw(eng::Node* root, std::initializer_list<eng::Vec2> points,
                                   eng::Color4F clear = {0, 0, 0, 1}) {
    // A fresh renderer for each call, so no state carries over from an earlier draw. The root is
    // visited at full opacity, which leaves the nodes' own opacities as the only source of fading.
    eng::Renderer r;
    render_test::setUpRenderer(r, kDesign);
    r.beginFrame(clear);
    root->visit(r, eng::AffineTransform::identity(), 255);
    r.endFrame();
    const auto px = r.readFrame();
    std::vector<Color4B> out;
    for (eng::Vec2 p : points) out.push_back(render_test::framePixelAtPoint(px, kDesign, kDesign, p));
    return out;
  }

  // Equals the alpha only at hue 0, where the matrix is the identity times alpha; after a third of
  // a turn the diagonal is 0 whatever the opacity.
  static float diagonal(const SpriteWithHue* s) { return s->getColorMatrix()[1][1]; }
  // Gives -1 when the uniform was never set, a value no opacity can produce, so a missing u_alpha
  // can't pass for a transparent one.
  static float uAlpha(const SpriteWithHue* s) {
    const auto* u = s->getGLProgramState()->findUniform("u_alpha");
    return u ? u->floats[0] : -1.0f;
  }
};

TEST_F(SpriteWithHueTest, StartsAsAPlainSpriteOnTheSharedProgram) {
  eng::RefPtr<SpriteWithHue> s = SpriteWithHue::create("no_such_image.png");
  ASSERT_NE(s, nullptr);  // an empty sprite, as with a plain one
  EXPECT_EQ(s->getContentSize().width, 0);
  EXPECT_EQ(s->getHue(), 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(s->getColorMatrix()[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
  eng::GLProgramState* state = s->getGLProgramState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->program(), eng::GLProgramCache::instance().getProgram(SpriteWithHue::kProgramKey));
  // The matrix is supplied through a callback, while u_alpha is stored in the state as a plain
  // value, which is why uAlpha() can look it up.
  EXPECT_TRUE(state->hasUniformCallback("u_hue"));
  EXPECT_EQ(uAlpha(s.get()), 1.0f);

  s->setHue(kThird);
  EXPECT_FLOAT_EQ(s->getHue(), kThird);
  // Entry [0][1] is the share of red that goes into green: after a third of a turn all of red
  // lands there and none stays in [0][0].
  EXPECT_NEAR(s->getColorMatrix()[0][1], 1.0f, 1e-5f);
  EXPECT_NEAR(s->getColorMatrix()[0][0], 0.0f, 1e-5f);
}

// Own opacity and every way an inherited one changes feed the matrix and u_alpha.
TEST_F(SpriteWithHueTest, OpacityOwnOrInheritedScalesTheMatrixAndAlpha) {
  eng::RefPtr<eng::Node> grandparent = eng::Node::create();
  eng::Node* parent = eng::Node::create();
  grandparent->addChild(parent);
  SpriteWithHue* s = hueSprite(kRed, {0, 0});
  parent->addChild(s);

  s->setOpacity(128);
  EXPECT_FLOAT_EQ(diagonal(s), 128.0f / 255);
  EXPECT_FLOAT_EQ(uAlpha(s), 128.0f / 255);
  EXPECT_EQ(s->getColorMatrix()[0][1], 0.0f);

  // Back to full first, so the sprite's own opacity adds no factor and the result is the
  // grandparent's 102 / 255 = 0.4 alone, passed down two levels.
  s->setOpacity(255);
  grandparent->setOpacity(102);
  EXPECT_FLOAT_EQ(uAlpha(s), 102.0f / 255);
  EXPECT_FLOAT_EQ(diagonal(s), 102.0f / 255);

  // Added under a faded parent: inherits at once.
  SpriteWithHue* late = hueSprite(kRed, {0, 0});
  parent->addChild(late);
  EXPECT_FLOAT_EQ(uAlpha(late), 102.0f / 255);

  // A hue change keeps the alpha in the matrix.
  s->setHue(kThird);
  // The entry that a turn sets to 1 must now read 1 x 0.4; a matrix rebuilt from the hue alone
  // would give 1.
  EXPECT_NEAR(s->getColorMatrix()[0][1], 102.0f / 255, 1e-5f);
  EXPECT_FLOAT_EQ(uAlpha(s), 102.0f / 255);
}

// What the shader makes of the colours, as the player would see them.
TEST_F(SpriteWithHueTest, AThirdOfATurnMovesEachPrimaryOn) {
  REQUIRE_GL(768, 1024);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  // Besides the three primaries, the rows cover a hue beyond a full turn, which must wrap, a
  // negative one, which goes from red to blue, and white, which has no hue to turn and must stay
  // white.
  const struct {
    Color4B in;
    float hue;
    Color4B out;
  } cases[] = {
      {kRed, 0, kRed},
      {kRed, kThird, kGreen},
      {kGreen, kThird, kBlue},
      {kBlue, kThird, kRed},
      {kRed, kThird + 2 * std::numbers::pi_v<float>, kGreen},
      {kRed, -kThird, kBlue},
      {{255, 255, 255, 255}, std::numbers::pi_v<float>, {255, 255, 255, 255}},
  };
  std::vector<eng::Vec2> at;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Sprites 60 wide at steps of 90 leave gaps of 30, so no case paints over another; the seven
    // run from x 60 to 600, inside the 768 of the design.
    at.emplace_back(60.0f + 90.0f * float(i), 500.0f);
    root->addChild(hueSprite(cases[i].in, at.back(), cases[i].hue));
  }
  // Drawn by hand because draw() takes its points as an initializer list, and here they are in a
  // vector.
  eng::Renderer r;
  render_test::setUpRenderer(r, kDesign);
  r.beginFrame({0, 0, 0, 1});
  root->visit(r, eng::AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(near(render_test::framePixelAtPoint(px, kDesign, kDesign, at[i]), cases[i].out))
        << "case " << i;
}

TEST_F(SpriteWithHueTest, HalfOpacityBlendsLikeAPlainSprite) {
  REQUIRE_GL(768, 1024);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  SpriteWithHue* plain = hueSprite(kRed, {200, 500});
  plain->setOpacity(128);
  SpriteWithHue* turned = hueSprite(kRed, {400, 500}, kThird);
  turned->setOpacity(128);
  root->addChild(plain);
  root->addChild(turned);
  // On white, so that a missing u_alpha (an opaque result) would show.
  const auto px = draw(root.get(), {{200, 500}, {400, 500}}, {1, 1, 1, 1});
  // Red at 128 / 255 over white keeps red at 255 and leaves 255 x (1 - 0.502) = 127 of green and
  // blue. The turned sprite gives the same numbers with red and green swapped.
  EXPECT_TRUE(near(px[0], {255, 127, 127, 255}));
  EXPECT_TRUE(near(px[1], {127, 255, 127, 255}));
}

// The fade runs as the game runs it: an action on a layer, stepped by frames.
TEST_F(SpriteWithHueTest, AFadingParentRecoloursIt) {
  REQUIRE_GL(768, 1024);
  eng::Layer* layer = runLayerScene();
  eng::Node* holder = eng::Node::create();
  layer->addChild(holder);
  holder->addChild(hueSprite(kRed, {384, 512}, kThird));

  EXPECT_TRUE(near(draw(layer, {{384, 512}})[0], kGreen));
  // The fade runs on the layer, two levels above the sprite, so each step has to travel down
  // through the holder.
  layer->runAction(eng::FadeTo::create(1.0f, 64));
  frames(30);  // half way: opacity about 160
  const Color4B half = draw(layer, {{384, 512}})[0];
  // 255 + (64 - 255) / 2 is 159.5. One frame of this fade is worth about 3.2, so a tolerance of 4
  // allows for being a frame off.
  EXPECT_NEAR(half.g, 160, 4);
  EXPECT_EQ(half.r, 0);
  // Seventy frames in all, ten past the end of the one-second fade, so the opacity has settled at
  // 64.
  frames(40);
  EXPECT_TRUE(near(draw(layer, {{384, 512}})[0], {0, 64, 0, 255}));
}

TEST_F(SpriteWithHueTest, AColourTintChangesNothing) {
  REQUIRE_GL(768, 1024);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  SpriteWithHue* plain = hueSprite(kRed, {200, 500});
  SpriteWithHue* turned = hueSprite(kRed, {400, 500}, kThird);
  for (SpriteWithHue* s : {plain, turned}) {
    // A plain sprite multiplies its texels by the tint, and blue would turn both the red and the
    // green result black; the unchanged colours show that the tint is ignored.
    s->setColor({0, 0, 255});
    root->addChild(s);
  }
  const auto px = draw(root.get(), {{200, 500}, {400, 500}});
  EXPECT_TRUE(near(px[0], kRed));
  EXPECT_TRUE(near(px[1], kGreen));
}

TEST_F(SpriteWithHueTest, SpritesShareOneProgramAndKeepTheirOwnHues) {
  REQUIRE_GL(768, 1024);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  SpriteWithHue* a = hueSprite(kRed, {200, 500});
  SpriteWithHue* b = hueSprite(kRed, {400, 500}, kThird);
  SpriteWithHue* c = hueSprite(kRed, {600, 500}, -kThird);
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);
  eng::GLProgram* shared = eng::GLProgramCache::instance().getProgram(SpriteWithHue::kProgramKey);
  for (SpriteWithHue* s : {a, b, c}) EXPECT_EQ(s->getGLProgramState()->program(), shared);
  // The program is shared but each sprite has its own state, which holds its values; with a shared
  // state the last hue set would colour them all.
  EXPECT_NE(a->getGLProgramState(), b->getGLProgramState());

  auto px = draw(root.get(), {{200, 500}, {400, 500}, {600, 500}});
  EXPECT_TRUE(near(px[0], kRed));
  EXPECT_TRUE(near(px[1], kGreen));
  EXPECT_TRUE(near(px[2], kBlue));

  b->setHue(-kThird);  // only b turns
  px = draw(root.get(), {{200, 500}, {400, 500}, {600, 500}});
  EXPECT_TRUE(near(px[0], kRed));
  EXPECT_TRUE(near(px[1], kBlue));
  EXPECT_TRUE(near(px[2], kBlue));
  EXPECT_FALSE(shared->failed());
}

// Hue 0 changes no texel, so the standard program draws it: it batches with
// plain sprites of its image and costs no matrix per pixel; a turn or a fade
// brings its own program back.
TEST_F(SpriteWithHueTest, AtHueZeroItDrawsAsAPlainSpriteInTheirBatch) {
  // One texture for all three, since sprites of different textures could not join one batch.
  eng::RefPtr<eng::Texture2D> red = render_test::solidTexture(60, 60, kRed);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  eng::Sprite* plain = eng::Sprite::createWithTexture(red.get());
  plain->setPosition(200, 500);
  SpriteWithHue* hued = SpriteWithHue::createWithTexture(red.get());
  hued->setPosition(400, 500);
  eng::Sprite* after = eng::Sprite::createWithTexture(red.get());
  after->setPosition(600, 500);
  for (eng::Node* n :
       {static_cast<eng::Node*>(plain), static_cast<eng::Node*>(hued), static_cast<eng::Node*>(after)})
    root->addChild(n);
  // The rows run in order on the same sprite, so the fade starts from hue 0 again. Draw order must
  // be kept, so a middle sprite on another program splits the batch into three calls: before,
  // itself and after.
  const struct {
    const char* what;
    std::function<void()> set;
    int drawCalls;
    Color4B middle;
  } cases[] = {
      {"hue 0", [] {}, 1, kRed},
      {"a third of a turn", [&] { hued->setHue(kThird); }, 3, kGreen},
      {"back to 0", [&] { hued->setHue(0); }, 1, kRed},
      {"half faded", [&] { hued->setOpacity(128); }, 3, {127, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    c.set();
    eng::Renderer r;
    render_test::setUpRenderer(r, kDesign);
    r.beginFrame({0, 0, 0, 1});
    root->visit(r, eng::AffineTransform::identity(), 255);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, c.drawCalls) << c.what;
    // Draw calls are counted with or without GL, but a pixel can be read only with it, so this
    // test checks what it can instead of requiring GL.
    if (r.hasGL()) {
      EXPECT_TRUE(near(render_test::framePixelAtPoint(r.readFrame(), kDesign, kDesign, {400, 500}), c.middle))
          << c.what;
    }
  }
}

// A queued draw outlives the sprite until the renderer flushes; the matrix it
// uploads must still be there.
TEST_F(SpriteWithHueTest, ASpriteRemovedBeforeTheFlushStillDrawsRight) {
  REQUIRE_GL(768, 1024);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  root->addChild(hueSprite(kRed, {384, 512}, kThird));
  // Without this the pool would still hold a reference, the sprite would survive its removal
  // below, and the test would prove nothing.
  eng::AutoreleasePool::instance().drain();  // the root is its only owner
  eng::Renderer r;
  render_test::setUpRenderer(r, kDesign);
  r.beginFrame({0, 0, 0, 1});
  root->visit(r, eng::AffineTransform::identity(), 255);
  // It has to come after the visit, which queues the draw, and before endFrame, which flushes it:
  // only then does the queued draw have to do without its sprite.
  root->removeAllChildren();  // the sprite dies here
  r.endFrame();
  EXPECT_TRUE(near(render_test::framePixelAtPoint(r.readFrame(), kDesign, kDesign, {384, 512}), kGreen));
}

}  // namespace
