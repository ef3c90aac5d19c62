// The director turns preloaded images into textures one a frame, so a long
// preload never makes one long frame.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/texture_cache.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/render/gl_test_support.h"

namespace core_test {
namespace {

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

}  // namespace
}  // namespace core_test
