#include "engine/scene/render_texture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::near;
using render_test::pixelAt;
using render_test::solidTexture;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};

Renderer& renderer() {
  Renderer& r = Director::instance().getRenderer();
  render_test::setUpRenderer(r, {768, 1024});
  return r;
}

// The scratching stamp: its whole rectangle, transparent texels included,
// becomes transparent, and only there.
TEST(RenderTexturePixels, StampWithBlendOneZeroCutsATransparentHole) {
  REQUIRE_GL(768, 1024);
  renderer();
  RefPtr<RenderTexture> rt = RenderTexture::create(Director::instance().getRenderer(), 200, 100);
  rt->beginWithClear(1, 0, 0, 1);
  RefPtr<Sprite> stamp = Sprite::createWithTexture(solidTexture(20, 20, {255, 255, 255, 0}));
  stamp->setBlendFunc(BlendFunc::disabled());  // (ONE, ZERO)
  stamp->setOpacity(0);
  stamp->setPosition(50, 30);  // covers x 40..60, y 20..40 (y up)
  rt->drawNode(stamp.get());
  rt->end();

  const auto px = rt->readPixels();
  ASSERT_EQ(px.size(), size_t(200 * 100 * 4));
  auto at = [&](int x, int yUp) { return pixelAt(px, 200, x, 99 - yUp); };
  EXPECT_TRUE(near(at(50, 30), kClear));
  EXPECT_TRUE(near(at(41, 21), kClear));
  EXPECT_TRUE(near(at(58, 38), kClear));
  EXPECT_TRUE(near(at(38, 30), kRed));
  EXPECT_TRUE(near(at(62, 30), kRed));
  EXPECT_TRUE(near(at(50, 42), kRed));
  EXPECT_TRUE(near(at(150, 80), kRed));
}

// In the scene the picture stands upright where the node is, and holes show
// what lies below.
TEST(RenderTexturePixels, ShowsInTheSceneUprightWithHolesShowingThrough) {
  REQUIRE_GL(768, 1024);
  Renderer& r = renderer();
  RefPtr<Node> root = Node::create();
  root->addChild(Sprite::createWithTexture(solidTexture(768, 1024, kGreen)));
  root->getChildren()[0]->setPosition(384, 512);
  RenderTexture* rt = RenderTexture::create(Director::instance().getRenderer(), 768, 1024);
  rt->setPosition(384, 512);
  root->addChild(rt);
  rt->clear(1, 0, 0, 1);
  Sprite* hole = Sprite::createWithTexture(solidTexture(100, 100, {0, 0, 0, 255}));
  hole->setBlendFunc(BlendFunc::disabled());
  hole->setOpacity(0);
  hole->setPosition(100, 900);  // near the top-left corner
  rt->drawNode(hole);

  r.beginFrame({0, 0, 0, 1});
  root->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  auto at = [&](float x, float y) {
    return render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {x, y});
  };
  EXPECT_TRUE(near(at(100, 900), kGreen));
  EXPECT_TRUE(near(at(100, 100), kRed));
  EXPECT_TRUE(near(at(600, 900), kRed));
}

TEST(RenderTexturePixels, SavesAPngWithAlphaIntoTheWritablePath) {
  REQUIRE_GL(768, 1024);
  renderer();
  const std::string oldWritable = FileUtils::instance().writablePath();
  FileUtils::instance().setWritablePath(render_test::scratchDir());
  RefPtr<RenderTexture> rt = RenderTexture::create(Director::instance().getRenderer(), 768, 1024);
  rt->clear(0, 0, 1, 0.5f);
  const bool saved = rt->saveToFile("ScreenShot.png");
  const std::string path = FileUtils::instance().writablePath() + "ScreenShot.png";
  FileUtils::instance().setWritablePath(oldWritable);
  ASSERT_TRUE(saved);

  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 768);
  EXPECT_EQ(h, 1024);
  // Straight alpha in the file: full blue at half coverage.
  EXPECT_TRUE(near({data[0], data[1], data[2], data[3]}, {0, 0, 255, 128}));
  stbi_image_free(data);
}

// How a cross-fade shows the incoming scene: drawn into a render texture, the
// texture shown at the fade's opacity. Where its sprites overlap, only the top
// one shows through, unlike fading each sprite on its own.
TEST(RenderTexturePixels, ASceneDrawnIntoATextureFadesAsOnePicture) {
  REQUIRE_GL(768, 1024);
  Renderer& r = renderer();
  RefPtr<Node> incoming = Node::create();
  for (const Color4B c : {kRed, kGreen}) {
    Sprite* s = Sprite::createWithTexture(solidTexture(100, 100, c));
    s->setPosition(384, 512);
    incoming->addChild(s);
  }
  RefPtr<RenderTexture> canvas = RenderTexture::create(Director::instance().getRenderer(), 768, 1024);
  canvas->setPosition(384, 512);

  r.beginFrame({0, 0, 0, 1});
  canvas->beginWithClear(0, 0, 0, 0);
  canvas->drawNode(incoming.get());
  canvas->end();
  canvas->setOpacity(128);
  canvas->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  EXPECT_TRUE(
      near(render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {384, 512}), {0, 128, 0, 255}));
  EXPECT_TRUE(near(render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {100, 100}), {0, 0, 0, 255}));
}

// Logic-only mode: the node, its size and the draw counting work without GL.
TEST(RenderTextureLogic, WorksWithoutPixels) {
  RefPtr<RenderTexture> rt = RenderTexture::create(Director::instance().getRenderer(), 64, 32);
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->getContentSize(), Size(64, 32));
  EXPECT_EQ(rt->getSprite()->getContentSize(), Size(64, 32));
  EXPECT_EQ(RenderTexture::create(Director::instance().getRenderer(), 0, 10), nullptr);
  Renderer& r = Director::instance().getRenderer();
  const int before = r.currentStats().quads;
  RefPtr<Sprite> s = Sprite::createWithTexture(solidTexture(4, 4, kRed));
  rt->drawNode(s.get());
  EXPECT_EQ(r.currentStats().quads, before + 1);
  EXPECT_EQ(r.renderTargetDepth(), 0u);
}

}  // namespace
}  // namespace eng
