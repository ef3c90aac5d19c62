/*
 * Loads images through the texture cache and checks the size, the sharing of one texture per path,
 * the handling of failures and the requests reported along the way. The fixture empties the cache
 * around each test and records log lines and file requests through two global hooks. Raw pixel
 * textures are made directly, without going through the cache.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAll();
    oldSink_ = setLogSink([this](const std::string& line) { logs_.push_back(line); });
    // Both hooks capture this fixture, so TearDown must put the old ones back before the object is
    // destroyed.
    oldObserver_ =
        FileUtils::instance().setRequestObserver([this](const std::string& n) { requests_.push_back(n); });
  }
  void TearDown() override {
    setLogSink(oldSink_);
    FileUtils::instance().setRequestObserver(oldObserver_);
    TextureCache::instance().removeAll();
  }
  // Returns the full path, which also serves as the cache key. Every byte is 200, alpha included,
  // so the image is translucent.
  std::string writePng(const std::string& name, int w, int h) {
    const std::string path = render_test::scratchDir() + name;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 200);
    stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
    return path;
  }
  std::vector<std::string> logs_, requests_;
  LogSink oldSink_;
  FileUtils::RequestObserver oldObserver_;
};

// The size comes from the CPU decode, with or without GL: hit tests rely on it.
TEST_F(TextureCacheTest, LoadsOnceAndKnowsTheSize) {
  // Unequal sides that are not powers of two would expose swapped or rounded-up sizes.
  const std::string path = writePng("cache_37x21.png", 37, 21);
  Texture2D* t = TextureCache::instance().addImage(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixelsWide(), 37);
  EXPECT_EQ(t->pixelsHigh(), 21);
  EXPECT_EQ(t->contentSize(), Size(37, 21));
  EXPECT_EQ(t->path(), path);
  EXPECT_EQ(TextureCache::instance().addImage(path), t);
  EXPECT_EQ(requests_, (std::vector<std::string>{path, path}));  // a hit is still a request
  EXPECT_TRUE(logs_.empty());
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndOneLogLine) {
  const std::string broken = render_test::scratchDir() + "broken.png";
  // Starts like a PNG signature but does not complete it, so the file exists and fails in
  // decoding, not in opening.
  std::ofstream(broken) << "\x89PNG not really";
  const struct {
    std::string name;
    const char* logged;
  } cases[] = {{render_test::scratchDir() + "no_such_image.png", "missing image "},
               {broken, "broken image "}};
  for (const auto& c : cases) {
    logs_.clear();
    EXPECT_EQ(TextureCache::instance().addImage(c.name), nullptr);
    // The failure is remembered: asking again gives null without a second log line.
    EXPECT_EQ(TextureCache::instance().addImage(c.name), nullptr);
    ASSERT_EQ(logs_.size(), 1u) << c.name;
    // rfind from position 0 matches only at the start, so this is a prefix test; the reason for a
    // failure may follow the name.
    EXPECT_EQ(logs_[0].rfind(c.logged + c.name, 0), 0u) << logs_[0];
  }
}

TEST_F(TextureCacheTest, RawPixelTexturesUploadAndRejectBadInput) {
  REQUIRE_GL(64, 64);
  const uint8_t straight[] = {200, 100, 50, 128};
  // The pixels are passed as straight alpha, yet the texture must report premultiplied; only the
  // flag is checked, not the converted colour.
  RefPtr<Texture2D> t = Texture2D::createWithRGBA(straight, 1, 1, false);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->hasPremultipliedAlpha());
  EXPECT_TRUE(t->bind());
  // GL never gives a texture the name 0, so a nonzero name after binding shows that one was made.
  EXPECT_NE(t->name(), 0u);
  EXPECT_EQ(Texture2D::createWithRGBA(nullptr, 1, 1, false), nullptr);
  EXPECT_EQ(Texture2D::createWithRGBA(straight, 0, 1, false), nullptr);
}

}  // namespace
}  // namespace eng
