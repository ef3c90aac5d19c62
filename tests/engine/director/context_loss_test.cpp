// A lost GL context (Android drops it whenever the app leaves the screen)
// and a new one made current: the same scene draws the same pixels again,
// images decoded again off the main thread, painted pictures put back.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace core_test {
namespace {

using render_test::pixelAt;

constexpr int kW = 64, kH = 64;

// A 32 x 32 image file of four coloured quarters, so a wrong or flipped
// upload shows.
std::string writeQuarters() {
  std::vector<uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &px[size_t(y * 32 + x) * 4];
      p[0] = x < 16 ? 230 : 20;
      p[1] = y < 16 ? 200 : 40;
      p[2] = 90;
      p[3] = 255;
    }
  const std::string path = render_test::scratchDir() + "context_loss_quarters.png";
  stbi_write_png(path.c_str(), 32, 32, 4, px.data(), 32 * 4);
  return path;
}

class ContextLoss : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    context_ = eng::EglContext::create(kW, kH);
    if (!context_) GTEST_SKIP() << "no GLES2 context (EGL)";
    render_test::setUpRenderer(director().getRenderer(), {kW, kH}, {kW, kH});
    director().setDesignSize({kW, kH});
  }
  void TearDown() override {
    FrameTest::TearDown();
    context_.reset();
  }

  // The image sprite on the left half; a render texture on the right half
  // with a green square painted into its lower part.
  void buildScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* image = eng::Sprite::create(writeQuarters());
    ASSERT_NE(image, nullptr);
    image->setPosition(16, 32);
    scene->addChild(image);
    picture_ = eng::RenderTexture::create(director().getRenderer(), 32, 64);
    ASSERT_NE(picture_, nullptr);
    picture_->setPosition(48, 32);
    eng::Sprite* stamp = eng::Sprite::createWithTexture(render_test::solidTexture(16, 16, {0, 255, 0, 255}));
    stamp->setPosition(16, 16);
    picture_->drawNode(stamp);
    scene->addChild(picture_);
    director().runWithScene(scene);
  }

  // A new context in place of the old one, as a new Android surface brings.
  void loseContext() {
    context_.reset();
    EXPECT_FALSE(eng::GLContextState::isCurrent());
    context_ = eng::EglContext::create(kW, kH);
    ASSERT_NE(context_, nullptr);
    render_test::setUpRenderer(director().getRenderer(), {kW, kH}, {kW, kH});
  }

  // Frames until the restore is over (the worker decodes on real time, so
  // it is waited for, bounded); returns the frames it took.
  int framesUntilRestored() {
    int n = 0;
    while (director().isRestoringContext()) {
      frames(1);
      if (++n > 20000) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return n;
  }

  std::vector<uint8_t> frame() {
    frames(1);
    return director().getRenderer().readFrame();
  }

  std::unique_ptr<eng::EglContext> context_;
  eng::RenderTexture* picture_ = nullptr;
};

TEST_F(ContextLoss, NewContextDrawsTheSamePixelsWithImagesReloadedOffTheMainThread) {
  buildScene();
  // An image the cache holds that the screen does not show comes back too,
  // without being waited for.
  const std::string unusedPath = render_test::scratchDir() + "context_loss_unused.png";
  std::vector<uint8_t> px(8 * 8 * 4, 200);
  stbi_write_png(unusedPath.c_str(), 8, 8, 4, px.data(), 8 * 4);
  eng::Texture2D* unused = eng::TextureCache::instance().addImage(unusedPath);
  ASSERT_NE(unused, nullptr);
  const std::vector<uint8_t> before = frame();
  ASSERT_EQ(pixelAt(before, kW, 48, 48).g, 255) << "the painted square shows";
  eng::Texture2D* texture =
      eng::TextureCache::instance().getTextureForKey(render_test::scratchDir() + "context_loss_quarters.png");
  ASSERT_NE(texture, nullptr);

  director().contextWillBeLost();
  loseContext();
  EXPECT_EQ(texture->name(), 0u) << "the old context's texture id is dead";
  director().contextRecreated();
  ASSERT_TRUE(director().isRestoringContext());

  // Until the image is back the frame is only cleared, and the clock stands still.
  const double clock = director().getTotalTime();
  const std::vector<uint8_t> waiting = frame();
  EXPECT_EQ(pixelAt(waiting, kW, 16, 32), (eng::Color4B{0, 0, 0, 255}));
  EXPECT_GE(framesUntilRestored(), 0);
  ASSERT_FALSE(director().isRestoringContext());
  EXPECT_NE(texture->name(), 0u) << "uploaded by the restore, not left to a draw";
  EXPECT_LE(director().getTotalTime(), clock + 2 * kFrame);

  const std::vector<uint8_t> after = frame();
  EXPECT_EQ(eng::TextureCache::instance().getTextureForKey(texture->path()), texture)
      << "sprites keep their texture object";
  for (int n = 0; !unused->name() && n < 20000; ++n) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(unused->name(), 0u) << "the image off the screen came back later";
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(after == before) << "the new context draws other pixels";
}

TEST_F(ContextLoss, PictureLostWithoutWarningStartsTransparent) {
  // A context that goes without the platform saying so first: the image
  // comes back from its file; the painted picture cannot, and shows nothing
  // rather than garbage.
  buildScene();
  frame();
  loseContext();
  director().contextRecreated();
  framesUntilRestored();
  const std::vector<uint8_t> after = frame();
  EXPECT_EQ(pixelAt(after, kW, 48, 48), (eng::Color4B{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(after, kW, 8, 20).r, 230) << "the image is back";
}

}  // namespace
}  // namespace core_test
