// The director turns preloaded images into textures one a frame, so a long
// preload never makes one long frame, and starts a first scene only once its
// images are in, decoding none of them on the drawing thread.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace core_test {
namespace {

using render_test::pixelAt;

class DirectorPreload : public FrameTest {};

TEST_F(DirectorPreload, EachFrameUploadsAtMostOnePreloadedImage) {
  REQUIRE_GL(64, 64);
  director().setDesignSize({64, 64});
  eng::TextureCache& cache = eng::TextureCache::instance();
  std::vector<std::string> names;
  std::vector<uint8_t> px(32 * 32 * 4, 180);
  for (int i = 0; i < 4; ++i) {
    names.push_back(render_test::scratchDir() + "director_preload_" + std::to_string(i) + ".png");
    stbi_write_png(names.back().c_str(), 32, 32, 4, px.data(), 32 * 4);
  }
  const size_t before = cache.size();
  cache.preloadAsync(names);
  size_t uploaded = 0;
  int frameCount = 0;
  while (cache.preloadProgress() < 1.0f) {
    frames(1);
    const size_t now = cache.size() - before;
    EXPECT_LE(now - uploaded, 1u) << "frame " << frameCount;
    uploaded = now;
    ASSERT_LT(++frameCount, 60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a busy machine's worker may lag
  }
  EXPECT_GE(frameCount, 4);
  for (const auto& name : names) EXPECT_NE(cache.getTextureForKey(name), nullptr) << name;
}

// The first scene waits for its images (decoded on the worker) and for the
// warm-up, which the waiting frames step a few times each.
TEST_F(DirectorPreload, TheFirstSceneWaitsForItsImagesAndWarmupShowingItsColourAndDecodingNothingHere) {
  REQUIRE_GL(64, 64);
  render_test::setUpRenderer(director().getRenderer(), {64, 64}, {64, 64});
  director().setDesignSize({64, 64});
  const std::string name = render_test::scratchDir() + "director_first_scene.png";
  std::vector<uint8_t> px(32 * 32 * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i + 2] = px[i + 3] = 255;  // blue
  stbi_write_png(name.c_str(), 32, 32, 4, px.data(), 32 * 4);
  const uint64_t decodesHere = eng::Texture2D::decodeCountOnThisThread();
  constexpr int kSteps = 7;
  int steps = 0;
  director().setWarmup([&] { return [&](eng::Renderer&) { return ++steps == kSteps; }; });

  director().runWithSceneOnceLoaded({name},
                                    [&] {
                                      eng::Scene* scene = eng::Scene::create();
                                      eng::Sprite* image = eng::Sprite::create(name);
                                      image->setPosition(32, 32);
                                      scene->addChild(image);
                                      return scene;
                                    },
                                    {1, 0, 0, 1});
  // Its image is at best decoded, not yet a texture: no scene, the waiting colour.
  ASSERT_EQ(director().getRunningScene(), nullptr);
  director().drawScene();
  EXPECT_TRUE(render_test::near(pixelAt(director().getRenderer().readFrame(), 64, 32, 32), {255, 0, 0, 255}));
  int waited = 0;
  while (!director().getRunningScene()) {
    const int stepsBefore = steps;
    frames(1);
    EXPECT_LE(steps - stepsBefore, 3) << "a frame builds a few variants at most";
    if (!director().getRunningScene()) {
      EXPECT_EQ(director().getTotalTime(), 0.0) << "the clock moved, nothing shown";
    }
    ASSERT_LT(++waited, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a busy machine's worker may lag
  }
  const std::vector<uint8_t> shown = director().getRenderer().readFrame();
  EXPECT_TRUE(render_test::near(pixelAt(shown, 64, 32, 32), {0, 0, 255, 255}))
      << "the scene drew in its first frame";
  EXPECT_TRUE(render_test::near(pixelAt(shown, 64, 2, 2), {0, 0, 0, 255})) << "the clear colour is back";
  EXPECT_EQ(eng::Texture2D::decodeCountOnThisThread(), decodesHere);
  EXPECT_EQ(steps, kSteps) << "the scene started before the warm-up was done";
  EXPECT_GE(waited, 3);
  director().setWarmup(nullptr);
}

}  // namespace
}  // namespace core_test
