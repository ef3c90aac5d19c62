// The reader of an app's packaged assets, against a stand-in for the NDK's
// asset manager: whole assets or nothing, every asset closed, names kept
// inside the asset folder, and the same from the preloader's worker.
#include "engine/platform/android/asset_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/render/texture_preloader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Assets in memory. `chunk` caps each read (the NDK reads in pieces);
// `lengthDelta` makes the told length lie; `failAt` makes the read at that
// offset fail.
class FakeAssets : public eng::AssetCalls {
 public:
  // One open handle: a read position over bytes that stay owned by `files`, so an entry must not
  // be changed or erased while it is open.
  struct Open {
    const Bytes* bytes;
    size_t at = 0;
  };
  std::map<std::string, Bytes> files;
  size_t chunk = 1 << 20;
  int64_t lengthDelta = 0;
  int64_t failAt = -1;
  // Mutable because open and close are const, atomic because a worker thread calls them too.
  // `files` has no lock, so tests fill it before the worker starts.
  mutable std::atomic<int> opened{0}, closed{0};

  void* open(const char* name) const override {
    auto it = files.find(name);
    // A missing name is not counted as opened, since no handle exists that could be closed.
    if (it == files.end()) return nullptr;
    ++opened;
    return new Open{&it->second};
  }
  int64_t length(void* asset) const override {
    return int64_t(static_cast<Open*>(asset)->bytes->size()) + lengthDelta;
  }
  int read(void* asset, void* buffer, size_t count) const override {
    auto* a = static_cast<Open*>(asset);
    // With chunk 3 and failAt 6, the reads at 0 and 3 succeed and the one at 6 fails, after six
    // bytes were already delivered.
    if (failAt >= 0 && int64_t(a->at) >= failAt) return -1;
    // `at` never passes the size, so the subtraction cannot wrap. At the end n is 0, which tells
    // the reader that the asset is finished.
    const size_t n = std::min({count, chunk, a->bytes->size() - a->at});
    if (n) std::memcpy(buffer, a->bytes->data() + a->at, n);  // an empty vector's data() may be null
    a->at += n;
    return int(n);
  }
  void close(void* asset) const override {
    ++closed;
    delete static_cast<Open*>(asset);
  }
};

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(AndroidAssetSource, ReadsWholeAssetsOrNothingAndClosesEveryOne) {
  // The asset has 20 bytes. A delta of 5 tells 25, so the data runs out early; a delta of -5 tells
  // 15, so bytes are left over. Both must give nothing, not a padded or cut asset.
  const struct {
    const char* what;
    size_t chunk;
    int64_t lengthDelta;
    int64_t failAt;
    bool whole;
  } cases[] = {
      {"in one read", 1 << 20, 0, -1, true},
      {"in pieces of 3 bytes", 3, 0, -1, true},
      {"a read error midway", 3, 0, 6, false},
      {"shorter than its length says", 1 << 20, 5, -1, false},
      {"longer than its length says", 1 << 20, -5, -1, false},
  };
  for (const auto& c : cases) {
    // A fresh fake per case starts the counters at zero. It is shared with the source so that the
    // test can read them afterwards.
    auto fake = std::make_shared<FakeAssets>();
    fake->files["fonts/round.ttf"] = bytesOf("0123456789abcdefghij");
    fake->chunk = c.chunk;
    fake->lengthDelta = c.lengthDelta;
    fake->failAt = c.failAt;
    eng::AndroidAssetSource source(fake);
    const auto read = source.read("fonts/round.ttf");
    if (c.whole) {
      ASSERT_TRUE(read.has_value()) << c.what;
      EXPECT_EQ(*read, fake->files["fonts/round.ttf"]) << c.what;
    } else {
      EXPECT_FALSE(read.has_value()) << c.what;
    }
    // Checked for failed reads as well: an early return must still close the handle.
    EXPECT_EQ(fake->opened.load(), 1) << c.what;
    EXPECT_EQ(fake->closed.load(), 1) << c.what;
  }
}

TEST(AndroidAssetSource, MissingAndEmptyAssetsAreToldApart) {
  auto fake = std::make_shared<FakeAssets>();
  fake->files["empty.plist"] = {};
  eng::AndroidAssetSource source(fake);
  EXPECT_FALSE(source.read("nothing.png").has_value());
  EXPECT_FALSE(source.exists("nothing.png"));
  // An empty asset is a value holding no bytes, while a missing one is no value at all.
  ASSERT_TRUE(source.read("empty.plist").has_value());
  EXPECT_TRUE(source.read("empty.plist")->empty());
  EXPECT_TRUE(source.exists("empty.plist"));
  // Compares the two counters rather than fixed numbers, so it holds however often read and exists
  // open an asset.
  EXPECT_EQ(fake->opened.load(), fake->closed.load());
}

TEST(AndroidAssetSource, NamesThatLeaveTheAssetFolderAreRefusedUnopened) {
  auto fake = std::make_shared<FakeAssets>();
  for (const char* name :
       {"../lib/arm64-v8a/x.so", "a/../../b", "/data/data/x", "a//b", "./a", "a/", "", "a\\b"}) {
    // The fake does hold each bad name, so opening it would succeed. Only a check of the name
    // itself can give the refusal.
    fake->files[name] = bytesOf("x");
    eng::AndroidAssetSource source(fake);
    EXPECT_FALSE(source.read(name).has_value()) << name;
    EXPECT_FALSE(source.exists(name)) << name;
  }
  // One fake serves the whole loop, so zero covers every name, for both read and exists.
  EXPECT_EQ(fake->opened.load(), 0);
  EXPECT_TRUE(eng::AndroidAssetSource::isSafeName("sub dir/Hand_5.png"));
  EXPECT_TRUE(eng::AndroidAssetSource::isSafeName("tap button.mp3"));
}

// FileUtils reads relative names through the source, absolute paths as
// files, and the preloader's worker thread reads through it as well.
TEST(AndroidAssetSource, BehindFileUtilsOnEveryThread) {
  auto fake = std::make_shared<FakeAssets>();
  fake->files["catalogue.json"] = bytesOf("{}");
  fake->files["not_an_image.png"] = bytesOf("plain text");
  eng::FileUtils& files = eng::FileUtils::instance();
  // FileUtils is one instance for the process, so the old root is kept and put back at the end for
  // later tests.
  const std::string oldRoot = files.assetRoot();
  // With a root that does not exist, a relative name can only be found through the source.
  files.setAssetRoot("/no/such/folder");
  files.setAssetSource(std::make_shared<eng::AndroidAssetSource>(fake));
  EXPECT_EQ(files.readText("catalogue.json"), std::optional<std::string>("{}"));
  EXPECT_TRUE(files.exists("catalogue.json"));
  EXPECT_FALSE(files.exists("missing.png"));
  EXPECT_EQ(files.fullPath("catalogue.json"), "catalogue.json") << "no folder in front of a packaged name";
  const std::string onDisk = (std::filesystem::temp_directory_path() / "asset_source_test_file.txt").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read back.
  std::ofstream(onDisk) << "on disk";
  EXPECT_EQ(files.readText(onDisk), std::optional<std::string>("on disk")) << "absolute paths stay files";
  std::filesystem::remove(onDisk);

  eng::TexturePreloader::Result fromWorker, missing;
  std::thread worker([&] {
    // The path is resolved on the worker as well, so both FileUtils and the source are used off
    // the main thread.
    fromWorker = eng::TexturePreloader::decodeFile("not_an_image.png", files.fullPath("not_an_image.png"));
    missing = eng::TexturePreloader::decodeFile("gone.png", files.fullPath("gone.png"));
  });
  // The join must come before the results are looked at, because the worker writes them by
  // reference.
  worker.join();
  EXPECT_FALSE(fromWorker.missing) << "the worker found the packaged file";
  // Plain text is found but is no image, so `ok` and `missing` are both false. Only a file that
  // isn't there sets `missing`.
  EXPECT_FALSE(fromWorker.ok);
  EXPECT_TRUE(missing.missing);

  files.setAssetSource(nullptr);
  files.setAssetRoot(oldRoot);
  // The name lived only in the fake, so it is gone once the source is taken out.
  EXPECT_FALSE(files.exists("catalogue.json"));
}

}  // namespace
