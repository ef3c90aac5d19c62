// Pixel tests: draw through the renderer into the headless GL frame and read
// the frame back.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/ref_ptr.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::framePixelAtPoint;
using render_test::near;
using render_test::solidTexture;

constexpr Size kDesign{768, 1024};
constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

// Draws `root` into a black frame and returns the frame's pixels.
std::vector<uint8_t> render(Renderer& r, Node* root, Color4F clear = {0, 0, 0, 1}) {
  r.beginFrame(clear);
  root->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  return r.readFrame();
}

Sprite* spriteAt(Texture2D* texture, Vec2 position) {
  Sprite* s = Sprite::createWithTexture(texture);
  s->setPosition(position);
  return s;
}

TEST(RenderPixels, RedSpriteIsRedWhereItStandsAndNowhereElse) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  RefPtr<Node> root = Node::create();
  root->addChild(spriteAt(solidTexture(100, 50, kRed), {200, 300}));  // covers x 150..250, y 275..325
  const auto px = render(r, root.get());
  auto at = [&](float x, float y) { return framePixelAtPoint(px, kDesign, kDesign, {x, y}); };

  for (Vec2 inside : {Vec2(151, 276), Vec2(200, 300), Vec2(249, 324)})
    EXPECT_TRUE(near(at(inside.x, inside.y), kRed));
  for (Vec2 outside :
       {Vec2(149, 300), Vec2(251, 300), Vec2(200, 273), Vec2(200, 327), Vec2(10, 10), Vec2(700, 1000)})
    EXPECT_TRUE(near(at(outside.x, outside.y), kBlack)) << outside.x << "," << outside.y;
}

TEST(RenderPixels, OverlappingTranslucentSpritesBlendPremultiplied) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  RefPtr<Node> root = Node::create();
  root->addChild(spriteAt(solidTexture(100, 100, kRed), {300, 500}));
  root->addChild(spriteAt(solidTexture(100, 100, {0, 0, 255, 128}), {350, 500}));  // half-transparent blue
  const auto px = render(r, root.get());
  auto at = [&](float x, float y) { return framePixelAtPoint(px, kDesign, kDesign, {x, y}); };

  EXPECT_TRUE(near(at(270, 500), kRed));                // red only
  EXPECT_TRUE(near(at(330, 500), {127, 0, 128, 255}));  // blue over red
  EXPECT_TRUE(near(at(390, 500), {0, 0, 128, 255}));    // blue over black
}

TEST(RenderPixels, OpacityIsInheritedFromTheParent) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  RefPtr<Node> root = Node::create();
  Node* parent = Node::create();
  parent->setOpacity(128);
  root->addChild(parent);
  Sprite* child = spriteAt(solidTexture(40, 40, kRed), {100, 100});
  child->setOpacity(255);
  parent->addChild(child);
  const auto px = render(r, root.get());
  EXPECT_TRUE(near(framePixelAtPoint(px, kDesign, kDesign, {100, 100}), {128, 0, 0, 255}));
}

// Linear filtering of a straight-alpha image would pull the black of the
// transparent texels into the edge; premultiplied, the edge only fades.
TEST(RenderPixels, MagnifiedEdgesHaveNoDarkFringe) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  const uint8_t texels[] = {255, 255, 255, 255, 0, 0, 0, 0};  // opaque white, then transparent black
  RefPtr<Node> root = Node::create();
  Sprite* s = Sprite::createWithTexture(Texture2D::createWithRGBA(texels, 2, 1, false));
  s->setColor({255, 255, 255});
  s->setScale(100);
  s->setPosition(384, 512);
  root->addChild(s);
  const auto px = render(r, root.get(), {1, 1, 1, 1});  // on white
  for (int x = 284; x < 484; x += 4) {
    const Color4B c = framePixelAtPoint(px, kDesign, kDesign, {float(x), 512});
    EXPECT_GE(c.r, 254) << "dark fringe at x " << x;
  }
}

struct FitCase {
  Size frame;
};
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.frame.width << " x " << c.frame.height << " frame";
}

class ExactFit : public ::testing::TestWithParam<FitCase> {};

// A coloured 8-point square in each design corner must land in the same frame corner.
TEST_P(ExactFit, DesignCornersMapToFrameCorners) {
  const Size frame = GetParam().frame;
  REQUIRE_GL(int(frame.width), int(frame.height));
  Renderer r;
  render_test::setUpRenderer(r, frame);
  RefPtr<Node> root = Node::create();
  const struct {
    Vec2 corner;
    Color4B color;
  } corners[] = {{{0, 0}, {255, 0, 0, 255}},
                 {{768, 0}, {0, 255, 0, 255}},
                 {{0, 1024}, {0, 0, 255, 255}},
                 {{768, 1024}, {255, 255, 0, 255}}};
  for (const auto& c : corners) {
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, c.color));
    s->setAnchorPoint({c.corner.x > 0 ? 1.0f : 0.0f, c.corner.y > 0 ? 1.0f : 0.0f});
    s->setPosition(c.corner);
    root->addChild(s);
  }
  const auto px = render(r, root.get());
  const int w = int(frame.width), h = int(frame.height);
  // Frame pixels, origin top left: design (0, 0) is the bottom-left pixel.
  EXPECT_TRUE(near(render_test::pixelAt(px, w, 0, h - 1), corners[0].color));
  EXPECT_TRUE(near(render_test::pixelAt(px, w, w - 1, h - 1), corners[1].color));
  EXPECT_TRUE(near(render_test::pixelAt(px, w, 0, 0), corners[2].color));
  EXPECT_TRUE(near(render_test::pixelAt(px, w, w - 1, 0), corners[3].color));
  // Just past the squares (8 points, scaled to pixels) it is background again.
  const int past = int(std::ceil(9 * frame.width / 768));
  EXPECT_TRUE(near(render_test::pixelAt(px, w, past, h - 1 - past), kBlack));
}

INSTANTIATE_TEST_SUITE_P(RenderPixels, ExactFit,
                         ::testing::Values(FitCase{{768, 1024}}, FitCase{{1080, 1920}}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.frame.width)) + "x" +
                                  std::to_string(int(info.param.frame.height));
                         });

TEST(RenderPixels, ScreenshotPngHasTheFrameSize) {
  REQUIRE_GL(1080, 1920);
  Renderer r;
  render_test::setUpRenderer(r, {1080, 1920});
  RefPtr<Node> root = Node::create();
  root->addChild(spriteAt(solidTexture(10, 10, kRed), {384, 512}));
  render(r, root.get());
  const std::string path = render_test::scratchDir() + "frame.png";
  ASSERT_TRUE(r.saveFramePng(path));
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels));
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
  EXPECT_EQ(channels, 4);
}

// Images loaded while there is no context (logic-only start, Android in the
// background) upload later; after a context loss everything GL is made again.
TEST(RenderPixels, ImagesLoadedWithoutAContextAndAfterALossStillDraw) {
  REQUIRE_GL(768, 1024);
  auto writePng = [](const std::string& name, Color4B c) {
    const std::string path = render_test::scratchDir() + name;
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) std::copy_n(&c.r, 4, px.data() + i);
    stbi_write_png(path.c_str(), 16, 16, 4, px.data(), 16 * 4);
    return path;
  };
  const std::string early = writePng("early_green.png", {0, 255, 0, 255});
  const std::string late = writePng("late_blue.png", {0, 0, 255, 255});
  TextureCache::instance().removeAll();
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  RefPtr<Node> root = Node::create();
  root->addChild(spriteAt(TextureCache::instance().addImage(late), {300, 100}));  // uploaded at once

  GLContextState::contextLost();
  root->addChild(spriteAt(TextureCache::instance().addImage(early), {100, 100}));  // kept compressed
  render(r, root.get());                                                           // counted, not drawn
  EXPECT_EQ(r.lastFrameStats().quads, 2);
  GLContextState::contextCreated();  // the same EGL context stands in for a new one

  const auto px = render(r, root.get());
  EXPECT_TRUE(near(framePixelAtPoint(px, kDesign, kDesign, {100, 100}), {0, 255, 0, 255}));
  EXPECT_TRUE(near(framePixelAtPoint(px, kDesign, kDesign, {300, 100}), {0, 0, 255, 255}));
  TextureCache::instance().removeAll();
}

// Another part of the program (a headless view) may make and drop its own
// context; ours must still draw afterwards.
TEST(RenderPixels, AnotherContextComingAndGoingLeavesOursDrawing) {
  REQUIRE_GL(768, 1024);
  RefPtr<Texture2D> red = solidTexture(20, 20, kRed);
  RefPtr<Node> root = Node::create();
  root->addChild(spriteAt(red.get(), {50, 50}));
  Renderer r;
  render_test::setUpRenderer(r, kDesign);
  render(r, root.get());
  {
    auto other = EglContext::create(64, 64);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(GLContextState::isCurrent());
  }
  EXPECT_FALSE(GLContextState::isCurrent());
  REQUIRE_GL(768, 1024);  // current again
  EXPECT_TRUE(near(framePixelAtPoint(render(r, root.get()), kDesign, kDesign, {50, 50}), kRed));
}

}  // namespace
}  // namespace eng
