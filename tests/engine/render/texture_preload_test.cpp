// Decoding ahead of need: the worker decodes, the cache uploads a few a pump,
// and nothing is decoded twice or left running at shutdown.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

class TexturePreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAll();
    render_test::sharedGL(64, 64);  // made first: the line a fresh context logs is not the tests'
    oldSink_ = setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    TextureCache::instance().removeAll();
    setLogSink(oldSink_);
  }
  // Distinct PNGs of `side` pixels; large ones keep the worker busy a while.
  std::vector<std::string> writePngs(const std::string& stem, int count, int side) {
    std::vector<std::string> names;
    std::vector<uint8_t> px(size_t(side) * size_t(side) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 % 251);  // noisy: slow to inflate
    for (int i = 0; i < count; ++i) {
      const std::string path = render_test::scratchDir() + stem + std::to_string(i) + ".png";
      px[0] = uint8_t(i);
      stbi_write_png(path.c_str(), side, side, 4, px.data(), side * 4);
      names.push_back(path);
    }
    return names;
  }
  std::vector<std::string> logs_;
  LogSink oldSink_;
};

TEST_F(TexturePreloadTest, PreloadedImagesAreDecodedOnceAndProgressGoesFromZeroToOne) {
  REQUIRE_GL(64, 64);
  TextureCache& cache = TextureCache::instance();
  const auto names = writePngs("preload_", 5, 64);
  const uint64_t before = Texture2D::decodeCount();
  EXPECT_EQ(cache.preloadProgress(), 1.0f);
  cache.preloadAsync(names);
  cache.preloadAsync(names);  // queued already: not again
  EXPECT_EQ(cache.preloadProgress(), 0.0f);

  // One upload a pump, until the pump reports nothing left. The worker may
  // be slow on a busy machine: pumps wait a little for it, for at most a minute.
  std::vector<float> progress;
  int pumps = 0;
  for (; !cache.pumpPreloads(1); ++pumps) {
    progress.push_back(cache.preloadProgress());
    ASSERT_LT(pumps, 60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(cache.preloadProgress(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(cache.size(), names.size());

  for (const auto& name : names) {
    Texture2D* t = cache.addImage(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 64);
    EXPECT_TRUE(t->bind());
  }
  EXPECT_EQ(Texture2D::decodeCount() - before, names.size());
  EXPECT_EQ(logs_, std::vector<std::string>{});
}

// addImage of a name the worker is on, or has not reached, finishes that one
// at once; whatever the timing, each file is decoded exactly once.
TEST_F(TexturePreloadTest, AddImageOfAPendingNameFinishesItWithoutASecondDecode) {
  REQUIRE_GL(64, 64);
  TextureCache& cache = TextureCache::instance();
  const auto names = writePngs("pending_", 6, 512);
  const uint64_t before = Texture2D::decodeCount(), beforeHere = Texture2D::decodeCountOnThisThread();
  cache.preloadAsync(names);
  // The first is most likely in flight, the last still queued.
  for (const std::string& name : {names.front(), names.back(), names[2]}) {
    Texture2D* t = cache.addImage(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->pixelsHigh(), 512);
  }
  cache.finishPreloads();
  EXPECT_EQ(cache.preloadProgress(), 1.0f);
  EXPECT_TRUE(cache.pumpPreloads(1));
  for (const auto& name : names) EXPECT_NE(cache.getTextureForKey(name), nullptr) << name;
  EXPECT_EQ(Texture2D::decodeCount() - before, names.size());
  EXPECT_EQ(Texture2D::decodeCountOnThisThread() - beforeHere, 0u)
      << "the drawing thread waited, not decoded";
}

TEST_F(TexturePreloadTest, MissingAndBrokenPreloadsAreLoggedOnceAndStayFailed) {
  REQUIRE_GL(64, 64);
  TextureCache& cache = TextureCache::instance();
  const std::string missing = render_test::scratchDir() + "preload_missing.png";
  const std::string broken = render_test::scratchDir() + "preload_broken.png";
  FILE* f = std::fopen(broken.c_str(), "wb");
  std::fputs("\x89PNG not really", f);
  std::fclose(f);
  cache.preloadAsync({missing, broken});
  cache.finishPreloads();
  EXPECT_EQ(cache.addImage(missing), nullptr);
  EXPECT_EQ(cache.addImage(broken), nullptr);
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[0].rfind("missing image " + missing, 0), 0u) << logs_[0];
  EXPECT_EQ(logs_[1].rfind("broken image " + broken, 0), 0u) << logs_[1];
}

// Shutdown with the worker busy and a long queue: it stops after the file in
// hand and joins (the sanitizer build catches a leak or a late write).
TEST_F(TexturePreloadTest, RemoveAllWithTheWorkerBusyStopsCleanlyAndCanStartAgain) {
  REQUIRE_GL(64, 64);
  TextureCache& cache = TextureCache::instance();
  const auto names = writePngs("busy_", 8, 768);
  const uint64_t before = Texture2D::decodeCount();
  cache.preloadAsync(names);
  cache.removeAll();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.preloadProgress(), 1.0f);
  EXPECT_TRUE(cache.pumpPreloads(4));
  EXPECT_LE(Texture2D::decodeCount() - before, 1u);  // at most the one in flight

  cache.preloadAsync({names[0], names[1]});
  cache.finishPreloads();
  EXPECT_EQ(cache.size(), 2u);
  cache.preloadAsync(names);  // left running: TearDown's removeAll must cope
}

// Logic only: no pixels are needed, so nothing is decoded; sizes come from
// the headers, and the pixels are decoded only when a context binds them.
TEST_F(TexturePreloadTest, WithoutGLNothingIsDecodedAndSizesComeFromTheHeader) {
  REQUIRE_GL(64, 64);
  const auto names = writePngs("nogl_", 2, 48);
  const uint32_t generation = GLContextState::generation();
  GLContextState::contextMadeCurrent(0);
  TextureCache& cache = TextureCache::instance();
  const uint64_t before = Texture2D::decodeCount();
  cache.preloadAsync(names);
  EXPECT_TRUE(cache.pumpPreloads(1));
  EXPECT_EQ(cache.size(), 0u);
  Texture2D* t = cache.addImage(names[0]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->contentSize(), Size(48, 48));
  EXPECT_FALSE(t->bind());
  EXPECT_EQ(Texture2D::decodeCount(), before);

  GLContextState::contextMadeCurrent(generation);
  EXPECT_TRUE(t->bind());
  EXPECT_NE(t->name(), 0u);
  EXPECT_EQ(Texture2D::decodeCount() - before, 1u);
}

}  // namespace
}  // namespace eng
