// A render texture draws only the part of it that holds pixels: what it
// counts as painted, and that the picture on screen is the same as drawing
// the whole texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::solidTexture;

constexpr int kWide = 200, kHigh = 100;
constexpr Color4B kRed{255, 0, 0, 255};

Renderer& renderer() { return Director::instance().getRenderer(); }

Sprite* sprite(int w, int h, Vec2 at) {
  Sprite* s = Sprite::createWithTexture(solidTexture(w, h, kRed));
  s->setPosition(at);
  return s;
}

// Quads the texture's own sprite gives when the texture is shown.
int quadsShown(RenderTexture* rt) {
  Renderer& r = renderer();
  render_test::setUpRenderer(r, {768, 1024});
  r.beginFrame({0, 0, 0, 1});
  rt->visit(r, AffineTransform::identity(), 255);
  const int quads = r.currentStats().quads;
  r.endFrame();
  return quads;
}

struct BoundsCase {
  const char* name;
  std::function<void(RenderTexture&)> paint;
  Rect expected;  // texture points, origin bottom left
};

// Bounds are bookkeeping: they hold with or without GL.
TEST(RenderTextureBounds, FollowWhatWasDrawn) {
  const std::vector<BoundsCase> cases = {
      {"new", [](RenderTexture&) {}, Rect()},
      {"transparent clear",
       [](RenderTexture& rt) {
         rt.drawNode(sprite(10, 10, {50, 50}));
         rt.clear(1, 0, 0, 0);
       },
       Rect()},
      {"opaque clear", [](RenderTexture& rt) { rt.clear(0, 0, 0, 1); }, Rect(0, 0, kWide, kHigh)},
      {"half transparent clear", [](RenderTexture& rt) { rt.clear(0, 0, 1, 0.5f); },
       Rect(0, 0, kWide, kHigh)},
      // x 40.5..60.5, y 25.25..35.25: rounded outward to whole pixels.
      {"small sprite",
       [](RenderTexture& rt) {
         rt.drawNode(sprite(20, 10, {50.5f, 30.25f}));
       },
       Rect(40, 25, 21, 11)},
      {"two draws unite",
       [](RenderTexture& rt) {
         rt.begin();
         rt.drawNode(sprite(10, 10, {20, 20}));
         rt.drawNode(sprite(4, 6, {150, 80}));
         rt.end();
       },
       Rect(15, 15, 137, 68)},
      // 20 x 10 scaled to 40 x 10, then turned a quarter: 10 wide, 40 high.
      {"scaled and turned",
       [](RenderTexture& rt) {
         Sprite* s = sprite(20, 10, {100, 50});
         s->setScale(2, 1);
         s->setRotation(90);
         rt.drawNode(s);
       },
       Rect(95, 30, 10, 40)},
      // The node's own transform carries its children; its parent's does not apply.
      {"child of a scaled node",
       [](RenderTexture& rt) {
         RefPtr<Node> parent = Node::create();
         parent->setScale(5);
         Node* holder = Node::create();
         holder->setPosition(100, 50);
         holder->setScale(2);
         holder->addChild(sprite(10, 4, {5, 0}));  // holder's x 0..10, y -2..2
         parent->addChild(holder);
         rt.drawNode(holder);
       },
       Rect(100, 46, 20, 8)},
      {"node without content size", [](RenderTexture& rt) { rt.drawNode(Node::create()); }, Rect()},
      {"hidden node",
       [](RenderTexture& rt) {
         Sprite* s = sprite(10, 10, {50, 50});
         s->setVisible(false);
         rt.drawNode(s);
       },
       Rect()},
      {"clipped to the texture",
       [](RenderTexture& rt) {
         rt.drawNode(sprite(40, 40, {195, 5}));
       },
       Rect(175, 0, 25, 25)},
      // The scratching stamp only makes pixels transparent: it paints nothing,
      // unless it has some opacity left.
      {"erasing stamps",
       [](RenderTexture& rt) {
         rt.begin();
         rt.drawNode(sprite(10, 10, {50, 50}));
         Sprite* eraser = sprite(20, 20, {150, 50});
         eraser->setBlendFunc(BlendFunc::disabled());
         eraser->setOpacity(0);
         rt.drawNode(eraser);
         Sprite* faint = sprite(4, 4, {100, 90});
         faint->setBlendFunc(BlendFunc::disabled());
         faint->setOpacity(1);
         rt.drawNode(faint);
         rt.end();
       },
       Rect(45, 45, 57, 47)},
      {"off the texture",
       [](RenderTexture& rt) {
         rt.drawNode(sprite(10, 10, {-50, 50}));
       },
       Rect()},
      {"draws after an opaque clear stay whole",
       [](RenderTexture& rt) {
         rt.beginWithClear(0, 0, 0, 1);
         rt.drawNode(sprite(10, 10, {50, 50}));
         rt.end();
       },
       Rect(0, 0, kWide, kHigh)},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<RenderTexture> rt = RenderTexture::create(renderer(), kWide, kHigh);
    rt->setPosition(kWide / 2, kHigh / 2);
    c.paint(*rt);
    EXPECT_EQ(rt->paintedBounds(), c.expected);
    // Nothing painted, nothing drawn; otherwise one quad of the painted part.
    EXPECT_EQ(quadsShown(rt.get()), c.expected.size.empty() ? 0 : 1);
  }
}

// An RGBA picture whose every texel differs from its neighbours, so a shifted,
// flipped or cut-off copy shows.
Texture2D* patterned(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(x * 37 + y * 11);
      p[1] = uint8_t(y * 53 + x * 5);
      p[2] = uint8_t((x ^ y) * 29);
      p[3] = uint8_t(128 + (x * y) % 128);
    }
  return Texture2D::createWithRGBA(px.data(), w, h, false);
}

// What the texture's node draws, copied with the whole texture as its image.
RefPtr<Node> wholeTextureCopy(RenderTexture& rt) {
  RefPtr<Node> node = Node::create();
  node->setContentSize(rt.getContentSize());
  node->setAnchorPoint(rt.getAnchorPoint());
  node->setPosition(rt.getPosition());
  node->setScale(rt.getScaleX(), rt.getScaleY());
  node->setRotation(rt.getRotation());
  Sprite* whole = Sprite::createWithTexture(rt.getTexture());
  whole->setFlippedY(true);
  whole->setAnchorPoint(Vec2(0, 0));
  node->addChild(whole);
  return node;
}

std::vector<uint8_t> frameOf(Node* node) {
  Renderer& r = renderer();
  r.beginFrame({0.2f, 0.4f, 0.6f, 1});
  node->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  return r.readFrame();
}

int largestChannelDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

struct Placement {
  const char* name;
  Vec2 position;
  Vec2 scale;
  // Other geometry interpolates texture coordinates with other rounding: off
  // the pixel grid a channel may come out one step apart.
  int tolerance;
};

// Patterned sprites cut by the texture's edges: the painted part
// shows as the whole texture would, at 1:1 to the exact bit and, scaled and
// off the pixel grid, with its edges still filtered the same.
TEST(RenderTextureBoundsPixels, ShowTheSameFrameAsTheWholeTexture) {
  REQUIRE_GL(768, 1024);
  render_test::setUpRenderer(renderer(), {768, 1024});
  const std::vector<Placement> placements = {
      {"1:1", {300, 400}, {1, 1}, 0},
      {"scaled off the grid", {310.3f, 420.7f}, {2.37f, 1.61f}, 1},
      {"squeezed like a banner", {384, 512}, {1, 0.913f}, 1},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    RefPtr<RenderTexture> rt = RenderTexture::create(renderer(), kWide, kHigh);
    rt->clear(0, 0, 0, 0);
    rt->begin();
    Sprite* turned = Sprite::createWithTexture(patterned(30, 24));
    turned->setPosition(188.4f, 86.7f);  // over the top-right corner
    turned->setRotation(17);
    rt->drawNode(turned);
    // Upright on whole pixels: its edges are the painted bounds' edges, where
    // filtering reads the transparent texels next to them.
    Sprite* upright = Sprite::createWithTexture(patterned(30, 24));
    upright->setPosition(185, 42);  // cut by the right edge
    rt->drawNode(upright);
    rt->end();
    ASSERT_LT(rt->paintedBounds().size.width * rt->paintedBounds().size.height, kWide * kHigh / 3);
    rt->setPosition(p.position);
    rt->setScale(p.scale.x, p.scale.y);

    const std::vector<uint8_t> bounded = frameOf(rt.get());
    const std::vector<uint8_t> whole = frameOf(wholeTextureCopy(*rt).get());
    ASSERT_EQ(bounded.size(), whole.size());
    EXPECT_LE(largestChannelDifference(bounded, whole), p.tolerance);
    EXPECT_NE(bounded, frameOf(Node::create())) << "the stamp shows";
  }
}

}  // namespace
}  // namespace eng
