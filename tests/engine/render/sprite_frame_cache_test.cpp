#include "engine/render/sprite_frame_cache.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/atlas_fixture.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

using render_test::atlasFixture;
using test::LogCapture;

// Remembers the asset root found at the start and restores it afterwards, so a test may switch
// roots freely, even when a failed ASSERT leaves it early.
class FrameCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { oldRoot_ = FileUtils::instance().assetRoot(); }
  void TearDown() override {
    // The preferred group is kept in the singleton and would otherwise steer page choice in the
    // next test.
    cache().setPreferredGroup("");
    render_test::useAssetRoot(oldRoot_);
  }
  static SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
  // Goes through the texture cache, which hands out one object per file, so tests can compare
  // texture pointers to tell which page a frame uses.
  static Texture2D* page(const std::string& file) { return TextureCache::instance().addImage(file); }

 private:
  std::string oldRoot_;
};

TEST_F(FrameCacheTest, AtlasFramesKeepTheLogicalImageAndComeFromThePreferredPage) {
  render_test::useAssetRoot(atlasFixture().atlas);
  std::vector<std::string> requests;
  // The observer writes into a local vector by reference, so the old one must be back before this
  // test returns. It is put back right after the lookup, which also keeps the page() calls below
  // out of the list.
  auto old = FileUtils::instance().setRequestObserver([&](const std::string& n) { requests.push_back(n); });
  SpriteFrame* pic = cache().frameFor("Pic.png");
  FileUtils::instance().setRequestObserver(old);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->name(), "Pic.png");
  EXPECT_EQ(pic->texture(), page("atlas_menus.png"));  // no group preferred: the first page
  // The rectangle is where the trimmed pixels lie on the page, while offset and original size
  // describe the untrimmed image: 22 pixels from offset 9 end at 31 of 40, and 20 from offset 5
  // end at 25 of 32.
  EXPECT_EQ(pic->rect(), Rect(3, 3, 22, 20));
  EXPECT_EQ(pic->trimOffset().x, 9);
  EXPECT_EQ(pic->trimOffset().y, 5);
  EXPECT_EQ(pic->originalSize(), Size(40, 32));
  EXPECT_FALSE(pic->isOpaque());
  EXPECT_EQ(pic->mesh(), nullptr);
  // The image is still what was asked for, as well as the page it lives on.
  EXPECT_NE(std::find(requests.begin(), requests.end(), "Pic.png"), requests.end());

  cache().setPreferredGroup("phase");
  // The same image is packed on both pages, so the group changes the texture and the rectangle
  // together; using one without the other would draw the wrong pixels.
  EXPECT_EQ(cache().frameFor("Pic.png")->texture(), page("atlas_phase.png"));
  EXPECT_EQ(cache().frameFor("Pic.png")->rect(), Rect(50, 3, 22, 20));
  // The page a sprite already shows wins over the group; a name not on it
  // comes from the group's page, or from the only page it is on.
  EXPECT_EQ(cache().frameFor("Pic.png", page("atlas_menus.png"))->texture(), page("atlas_menus.png"));
  EXPECT_EQ(cache().frameFor("Blob.png", page("atlas_menus.png"))->texture(), page("atlas_phase.png"));
  EXPECT_EQ(cache().frameFor("Star.png")->texture(), page("atlas_menus.png"));
  EXPECT_EQ(cache().frameFor("Pic.png"), cache().frameFor("Pic.png"));  // one frame per image and page

  EXPECT_TRUE(cache().frameFor("Tile.png")->isOpaque());
  const SpriteFrame::Mesh* mesh = cache().frameFor("Blob.png")->mesh();
  ASSERT_NE(mesh, nullptr);
  // Triangles are stored as a flat list of point indices: 15 indices make 5 triangles, which is
  // what a simple outline of 7 points splits into (7 - 2).
  EXPECT_EQ(mesh->points.size(), 7u);
  EXPECT_EQ(mesh->triangles.size(), 15u);

  // The comparison is order-sensitive: atlas pages come first, in index order, then the image that
  // is on no page.
  EXPECT_EQ(cache().imageFiles(),
            (std::vector<std::string>{"atlas_menus.png", "atlas_phase.png", "Back.jpg"}));
}

// A page marked as not preloaded (the engine demo's, in the game's asset
// folder) is left to load when first drawn.
TEST_F(FrameCacheTest, PagesMarkedNotToPreloadAreLeftOutOfTheFilesToPreload) {
  const std::filesystem::path dir = std::filesystem::path(render_test::scratchDir()) / "preload_marks";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the index is complete on disk
  // before the root is switched. The page images are not written, as only the listing is checked.
  std::ofstream(dir / "atlases.json") << R"({"version": 1, "pages": [
      {"file": "atlas_game.png", "group": "game", "size": [8, 8]},
      {"file": "atlas_demo.png", "group": "demo", "size": [8, 8], "preload": false}],
    "frames": {}, "preload": ["Back.jpg"]})";
  render_test::useAssetRoot(dir.string() + "/");
  EXPECT_EQ(cache().imageFiles(), (std::vector<std::string>{"atlas_game.png", "Back.jpg"}));
}

// What a group's scenes draw from: its pages, the singles given to it and
// those given to no group (shared by every scene).
TEST_F(FrameCacheTest, GroupFilesAreItsPagesItsSinglesAndTheSharedOnes) {
  const std::filesystem::path dir = std::filesystem::path(render_test::scratchDir()) / "group_files";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "atlases.json") << R"({"version": 1, "pages": [
      {"file": "atlas_menus.png", "group": "menus", "size": [8, 8]},
      {"file": "atlas_play.png", "group": "play", "size": [8, 8]},
      {"file": "atlas_play_2.png", "group": "play", "size": [8, 8]},
      {"file": "atlas_demo.png", "group": "play", "size": [8, 8], "preload": false}],
    "frames": {}, "preload": ["Title.jpg", "Field.png", "Spark.png"],
    "single_groups": {"Title.jpg": ["menus"], "Field.png": ["play", "menus"], "Gone.png": ["play"]}})";
  render_test::useAssetRoot(dir.string() + "/");
  EXPECT_EQ(cache().groupFiles("menus"),
            (std::vector<std::string>{"atlas_menus.png", "Title.jpg", "Field.png", "Spark.png"}));
  EXPECT_EQ(cache().groupFiles("play"),
            (std::vector<std::string>{"atlas_play.png", "atlas_play_2.png", "Field.png", "Spark.png"}));
  EXPECT_EQ(cache().groupFiles("nothing"), (std::vector<std::string>{"Spark.png"}));
}

// Releasing frees what only the caches hold (a frame no sprite shows, its
// page), keeps what a sprite still shows and what is asked to be kept, and a
// released image comes back when asked for again.
TEST_F(FrameCacheTest, ReleasingUnusedKeepsWhatIsShownOrKeptAndReloadsTheRest) {
  render_test::useAssetRoot(atlasFixture().atlas);
  TextureCache& textures = TextureCache::instance();
  auto cached = [&](const char* name) { return textures.getTextureForKey(name) != nullptr; };
  RefPtr<SpriteFrame> shown = cache().frameFor("Star.png");  // the menus page
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(cache().frameFor("Blob.png"), nullptr);  // the phase page
  AutoreleasePool::instance().drain();

  cache().releaseUnused({});
  EXPECT_TRUE(cached("atlas_menus.png")) << "a shown frame holds its page";
  EXPECT_FALSE(cached("atlas_phase.png"));
  EXPECT_EQ(cache().frameFor("Star.png"), shown.get()) << "a shown frame stays the frame of its image";
  SpriteFrame* again = cache().frameFor("Blob.png");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->texture(), page("atlas_phase.png"));
  EXPECT_EQ(again->originalSize(), Size(48, 48));
  AutoreleasePool::instance().drain();

  shown = nullptr;
  cache().releaseUnused({"atlas_phase.png"});
  EXPECT_FALSE(cached("atlas_menus.png"));
  EXPECT_TRUE(cached("atlas_phase.png")) << "kept, though nothing shows it";
  EXPECT_EQ(textures.size(), 1u);
}

// A single PNG whose pixels all have full alpha (a background) draws without
// blending once decoded, like a JPEG; one translucent pixel is enough to blend.
TEST_F(FrameCacheTest, ASinglePngIsOpaqueWhenEveryPixelIs) {
  // Opacity is learned from decoded pixels, and decoding needs a GL context.
  REQUIRE_GL(64, 64);
  const std::filesystem::path dir = std::filesystem::path(render_test::scratchDir()) / "opaque_singles";
  std::filesystem::create_directories(dir);
  std::vector<unsigned char> px(4 * 4 * 4, 200);
  // Alpha is every fourth byte, starting at index 3; the colour bytes stay at 200.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  stbi_write_png((dir / "Solid.png").c_str(), 4, 4, 4, px.data(), 16);
  // Byte 7 is the alpha of the second pixel (bytes 4 to 7), now one step below full, which is the
  // smallest change that must turn blending on.
  px[7] = 254;
  stbi_write_png((dir / "Almost.png").c_str(), 4, 4, 4, px.data(), 16);
  render_test::useAssetRoot(dir.string() + "/");
  EXPECT_TRUE(cache().frameFor("Solid.png")->isOpaque());
  EXPECT_FALSE(cache().frameFor("Almost.png")->isOpaque());
}

TEST_F(FrameCacheTest, WithoutAnIndexEveryImageIsItsOwnWholeFrame) {
  const std::string dir = atlasFixture().singles;
  // Four RGB pixels of three bytes each, for a 2 x 2 image.
  const unsigned char grey[3 * 4] = {90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90};
  stbi_write_jpg((dir + "Back.jpg").c_str(), 2, 2, 3, grey, 90);
  render_test::useAssetRoot(dir);
  SpriteFrame* pic = cache().frameFor("Pic.png");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->texture(), TextureCache::instance().addImage("Pic.png"));
  EXPECT_EQ(pic->rect(), Rect(0, 0, 40, 32));
  EXPECT_EQ(pic->originalSize(), Size(40, 32));
  EXPECT_FALSE(pic->isOpaque());                          // a PNG may have any alpha
  EXPECT_TRUE(cache().frameFor("Back.jpg")->isOpaque());  // a JPEG has none
  EXPECT_TRUE(cache().imageFiles().empty());

  // Capturing starts only now, so the count covers just the two failed lookups; the second must be
  // answered from a remembered failure without logging again.
  LogCapture logs;
  EXPECT_EQ(cache().frameFor("Nope.png"), nullptr);
  EXPECT_EQ(cache().frameFor("Nope.png"), nullptr);
  EXPECT_EQ(logs.lines.size(), 1u);  // once per name
}

// A broken index or entry must never lose an image: what cannot be trusted
// is skipped (logged), and the image comes from its own file.
TEST_F(FrameCacheTest, ABrokenIndexOrEntryFallsBackToTheSingleFile) {
  const std::string dir = atlasFixture().root + "broken/";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(atlasFixture().atlas + "atlas_menus.png", dir + "atlas_menus.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(atlasFixture().singles + "Pic.png", dir + "Pic.png",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string pages = R"("pages": [{"file": "atlas_menus.png", "group": "menus", "size": [64, 48]}])";
  auto indexWith = [&](const std::string& frame) {
    return R"({"version": 1, )" + pages + R"(, "frames": {"Pic.png": [)" + frame + "]}}";
  };
  const std::string good =
      R"({"page": 0, "rect": [3, 3, 22, 20], "trim": [9, 5], "size": [40, 32], "opaque": false)";
  const struct {
    const char* what;
    std::string index;
    bool onPage, hasMesh;
    const char* logged;  // part of a log line
  } cases[] = {
      {"good", indexWith(good + "}"), true, false, nullptr},
      {"not JSON", "{\"version\": 1, \"pages\": [", false, false, "not readable"},
      {"another version", R"({"version": 2, )" + pages + "}", false, false, "unknown version"},
      {"no such page", indexWith(R"({"page": 4, "rect": [3, 3, 22, 20], "trim": [9, 5], "size": [40, 32]})"),
       false, false, "malformed"},
      {"outside the page",
       indexWith(R"({"page": 0, "rect": [50, 3, 22, 20], "trim": [9, 5], "size": [40, 32]})"), false, false,
       "malformed"},
      {"outside the image",
       indexWith(R"({"page": 0, "rect": [3, 3, 22, 20], "trim": [19, 5], "size": [40, 32]})"), false, false,
       "malformed"},
      {"a rect of text", indexWith(R"({"page": 0, "rect": "3 3 22 20", "trim": [9, 5], "size": [40, 32]})"),
       false, false, "malformed"},
      {"good mesh",
       indexWith(good + R"(, "mesh": {"points": [9, 5, 31, 5, 31, 25], "triangles": [0, 1, 2]}})"), true,
       true, nullptr},
      {"mesh index out of range",
       indexWith(good + R"(, "mesh": {"points": [9, 5, 31, 5, 31, 25], "triangles": [0, 1, 3]}})"), true,
       false, "mesh of Pic.png ignored"},
      {"mesh point outside the trim",
       indexWith(good + R"(, "mesh": {"points": [0, 0, 31, 5, 31, 25], "triangles": [0, 1, 2]}})"), true,
       false, "mesh of Pic.png ignored"},
      {"mesh with the rects it tiles",
       indexWith(good + R"(, "mesh": {"points": [9, 5, 31, 5, 31, 25, 9, 25], "triangles": [0, 1, 2, 0, 2, 3],
                                      "rects": [9, 5, 22, 20]}})"),
       true, true, nullptr},
      {"mesh rect outside the image",
       indexWith(good + R"(, "mesh": {"points": [9, 5, 31, 5, 31, 25], "triangles": [0, 1, 2],
                                      "rects": [9, 5, 40, 20]}})"),
       true, false, "mesh of Pic.png ignored"},
      {"mesh of two points",
       indexWith(good + R"(, "mesh": {"points": [9, 5, 31, 5], "triangles": [0, 1, 1]}})"), true, false,
       "mesh of Pic.png ignored"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir + "atlases.json", std::ios::trunc) << c.index;
    render_test::useAssetRoot(dir);
    LogCapture logs;
    SpriteFrame* pic = cache().frameFor("Pic.png");
    ASSERT_NE(pic, nullptr) << c.what;
    EXPECT_EQ(pic->originalSize(), Size(40, 32)) << c.what;
    EXPECT_EQ(pic->texture()->path(), c.onPage ? "atlas_menus.png" : "Pic.png") << c.what;
    EXPECT_EQ(pic->mesh() != nullptr, c.hasMesh) << c.what;
    bool found = c.logged == nullptr && logs.lines.empty();
    for (const std::string& line : logs.lines)
      found = found || (c.logged && line.find(c.logged) != std::string::npos);
    EXPECT_TRUE(found) << c.what;
  }
}

}  // namespace
}  // namespace eng
