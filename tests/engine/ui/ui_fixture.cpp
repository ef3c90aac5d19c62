#include "tests/engine/ui/ui_fixture.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/autorelease_pool.h"
#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/events/touch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/events/touch_journal.h"

namespace ui_test {

namespace {
std::string assetDir() {
  static const std::string dir = [] {
    const std::string d = std::string(TAMBUREL_BINARY_DIR) + "/ui_test_files/";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}
// The renderer keeps the last batch's texture and program state after a
// frame, and makes its shared state on the first draw of the process. Drawing
// one sprite of a texture of the fixture's own, before the baseline count and
// again after each test, keeps both out of the tests' leak checks; the texture
// goes after the check, so nothing of the fixture outlives its tests (a later
// test of the same process counts what is alive at shutdown).
eng::RefPtr<eng::Texture2D> keeper;
void drawKeeperSprite() {
  if (!keeper) {
    const uint8_t white[4] = {255, 255, 255, 255};
    keeper = eng::RefPtr<eng::Texture2D>(eng::Texture2D::createWithRGBA(white, 1, 1, false));
  }
  eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(keeper.get());
  eng::Renderer& r = eng::Director::instance().getRenderer();
  r.beginFrame({0, 0, 0, 1});
  sprite->visit(r, eng::AffineTransform::identity(), 255);
  r.endFrame();
}

}  // namespace

void UiTest::SetUp() {
  drawKeeperSprite();
  eng::AutoreleasePool::instance().drain();
  FrameTest::SetUp();
  oldRoot_ = eng::FileUtils::instance().assetRoot();
  eng::FileUtils::instance().setAssetRoot(assetDir());
  layer = runLayerScene();
}

void UiTest::TearDown() {
  eng::Director::instance().reset();
  // The cache's references would count as leaks of this test.
  eng::TextureCache::instance().removeAll();
  drawKeeperSprite();
  eng::AutoreleasePool::instance().drain();
  eng::FileUtils::instance().setAssetRoot(oldRoot_);
  FrameTest::TearDown();
  keeper.reset();
}

std::string UiTest::paintedImage(const std::string& name, int w, int h, const Shader& shade) {
  const std::string path = assetDir() + name;
  if (!std::filesystem::exists(path)) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const eng::Color4B c = shade(x, y);
        uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    // A temporary name of this process's own, then a rename: tests running in
    // parallel processes see whole files only and never share a half-written one.
    const std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    stbi_write_png(tmp.c_str(), w, h, 4, px.data(), w * 4);
    std::filesystem::rename(tmp, path);
  }
  return name;
}

std::string UiTest::solidImage(int w, int h, eng::Color4B c) {
  const std::string name = "solid_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                           std::to_string(c.r) + "_" + std::to_string(c.g) + "_" + std::to_string(c.b) + "_" +
                           std::to_string(c.a) + ".png";
  return paintedImage(name, w, h, [c](int, int) { return c; });
}

void UiTest::drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release) {
  down(from);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    move(from + (to - from) * (float(i) / float(steps)));
  }
  if (release) up(to);
}

void UiTest::listenOnLayer() { core_test::listen(layer, "layer", events, true, true); }

eng::ui::Widget::TouchCallback UiTest::record(const std::string& name) {
  return [this, name](eng::Ref*, eng::ui::TouchEventType type) {
    events.push_back(name + ":" + toString(type));
  };
}

std::string toString(eng::ui::TouchEventType type) {
  switch (type) {
    case eng::ui::TouchEventType::kBegan:
      return "began";
    case eng::ui::TouchEventType::kMoved:
      return "moved";
    case eng::ui::TouchEventType::kEnded:
      return "ended";
    case eng::ui::TouchEventType::kCancelled:
      return "cancelled";
  }
  return "?";
}

}  // namespace ui_test
