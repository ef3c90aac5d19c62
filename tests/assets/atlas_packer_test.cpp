// tools/atlas/atlas_packer run on small fixture folders: what it makes, and
// that it stops, naming the culprit, when it cannot make it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/image_decoder.h"
#include "engine/render/png_file.h"
#include "tests/assets/asset_catalogue.h"
#include "tests/assets/atlas_index_check.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The tests run the built program itself, so they also cover its command line and exit status.
const std::string kPacker = std::string(TAMBUREL_BINARY_DIR) + "/atlas_packer";

// Binary mode keeps the bytes exact for the comparisons between runs. A file that cannot be opened
// gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a fresh folder of small images, plus a valid catalogue and group list held as
// JSON in memory. A test edits those members to set up its situation; run() writes them out just
// before it starts the packer, so edits must come before the run.
class AtlasPacker : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kPacker)) GTEST_SKIP() << kPacker << " is not built (assets are off)";
    dir_ = ::testing::TempDir() + "atlas_packer_" + std::to_string(getpid()) + "/";
    // FailsNamingWhatIsWrong calls SetUp again for each case, so whatever the previous case left
    // has to go first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "out");
    // A solid button, a big image with two blobs far apart (worth a mesh),
    // a small one with a soft edge, and a full-screen background kept single.
    image("button.png", 40, 30, [](int, int) { return 255; });
    // The visible pixels span 269 x 259, or 69671, yet the two blobs fill just 59 x 89 + 89 x 109
    // = 14952 of them.
    image("sparse.png", 300, 300, [](int x, int y) {
      return (x > 20 && x < 80 && y > 30 && y < 120) || (x > 200 && x < 290 && y > 180 && y < 290) ? 200 : 0;
    });
    image("soft.png", 20, 20, [](int x, int y) { return x > 4 && y > 2 && x < 15 ? 40 + x * 10 : 0; });
    image("bg.png", 64, 64, [](int, int) { return 255; });
    // The second pages are catalogued too, for the test that makes a group spill onto one.
    catalogue_ = {{"produced_waves", {"w"}},
                  {"assets",
                   {entry("button.png", 40, 30),
                    entry("sparse.png", 300, 300),
                    entry("soft.png", 20, 20),
                    entry("bg.png", 64, 64),
                    page("atlas_one.png"),
                    page("atlas_one_2.png"),
                    page("atlas_two.png"),
                    page("atlas_two_2.png"),
                    {{"name", "atlases.json"}, {"kind", "atlas index"}, {"role", "r"}, {"wave", "atlas"}}}}};
    // Both groups take in the shared button and sparse.png, while soft.png comes in through the
    // pattern of group two alone. The background is listed as a single with its reason, and the
    // failure cases remove one or the other.
    groups_ = {{"page_limit", 1024},
               {"sets", {{"shared", {"button.png"}}}},
               {"groups",
                {{{"name", "one"}, {"images", {"@shared", "sparse.png"}}},
                 {{"name", "two"}, {"images", {"@shared", "s*.png"}}}}},
               {"single", {{{"name", "bg.png"}, {"why", "background"}}}}};
  }
  void TearDown() override { fs::remove_all(dir_); }

  template <typename Alpha>
  void image(const std::string& name, int w, int h, Alpha alpha) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Red follows x and green follows y, so a copy shifted by a pixel differs from its source
        // where the alpha is high. At x = 30 with alpha 200, red is 210 * 200 / 255 = 164.
        uint8_t* p = &px[(size_t(y) * w + x) * 4];
        const int a = alpha(x, y);
        // Premultiplied, as the writer wants: colour scaled by alpha.
        p[0] = uint8_t((x * 7 % 256) * a / 255), p[1] = uint8_t((y * 5 % 256) * a / 255),
        p[2] = uint8_t(a / 2);
        p[3] = uint8_t(a);
      }
    ASSERT_TRUE(eng::savePremultipliedPng(dir_ + "out/" + name, w, h, px));
  }
  static json entry(const std::string& name, int w, int h) {
    return {{"name", name}, {"kind", "image"}, {"size", {w, h}}, {"role", "r"}, {"wave", "w"}};
  }
  static json page(const std::string& name) {
    return {{"name", name}, {"kind", "atlas page"}, {"role", "r"}, {"wave", "atlas"}};
  }

  // Runs the packer; its exit status, with what it printed in *output.
  int run(std::string* output = nullptr) {
    // Both temporary streams close at the end of their statements, so the packer finds complete
    // files.
    std::ofstream(dir_ + "groups.json") << groups_.dump();
    std::ofstream(dir_ + "catalogue.json") << catalogue_.dump();
    // popen captures standard output alone; the 2>&1 brings in error messages, which the failure
    // test searches. The quotes keep a path with spaces in one piece.
    const std::string cmd = "'" + kPacker + "' --quiet --groups '" + dir_ + "groups.json' --catalogue '" +
                            dir_ + "catalogue.json' --assets '" + dir_ + "out' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string text;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) text += buf;
    // A wait status and not a plain exit code, but 0 still means a clean exit. If popen fails the
    // result is -1, so a packer that could not start does not pass for a success.
    const int status = p ? pclose(p) : -1;
    if (output) *output = text;
    return status;
  }

  std::string dir_;
  json catalogue_, groups_;
};

TEST_F(AtlasPacker, PacksEachGroupOntoItsPageWithSharedImagesCopied) {
  std::string out;
  ASSERT_EQ(run(&out), 0) << out;
  const json index = json::parse(slurp(dir_ + "out/atlases.json"));
  ASSERT_EQ(index["pages"].size(), 2u);
  EXPECT_EQ(index["pages"][0]["file"], "atlas_one.png");
  EXPECT_EQ(index["pages"][1]["group"], "two");
  EXPECT_EQ(index["preload"], json::array({"bg.png"}));
  // The shared button is on both pages, in page order; soft.png only on the second.
  ASSERT_EQ(index["frames"]["button.png"].size(), 2u);
  EXPECT_EQ(index["frames"]["button.png"][0]["page"], 0);
  EXPECT_EQ(index["frames"]["button.png"][1]["page"], 1);
  EXPECT_EQ(index["frames"]["soft.png"].size(), 1u);
  EXPECT_TRUE(index["frames"]["button.png"][0]["opaque"].get<bool>());
  EXPECT_FALSE(index["frames"]["soft.png"][0]["opaque"].get<bool>());
  // The first visible pixel of soft.png is at x = 5 and y = 3, from its conditions x > 4 and y >
  // 2.
  EXPECT_EQ(index["frames"]["soft.png"][0]["trim"], json::array({5, 3}));
  EXPECT_TRUE(index["frames"]["sparse.png"][0].contains("mesh"));

  // Everything the index says holds against the single images.
  const auto cat = AssetCatalogue::load(dir_ + "catalogue.json");
  ASSERT_TRUE(cat);
  std::map<std::string, std::unique_ptr<eng::DecodedImage>> images;
  // Decoded images stay in the map after the call. The index check holds on to the page pointers
  // while it asks for other images, so they must remain valid until it returns.
  const auto lookup = [&](const std::string& n) -> const eng::DecodedImage* {
    auto& img = images[n];
    if (!img) {
      const std::string bytes = slurp(dir_ + "out/" + n);
      img = std::make_unique<eng::DecodedImage>();
      if (!eng::decodeImage({bytes.begin(), bytes.end()}, *img, nullptr)) return nullptr;
    }
    return img.get();
  };
  const auto faults = atlasIndexFaults(index, *cat, lookup);
  // The streamed message is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(AtlasPacker, SameInputsMakeTheSameBytesAndStalePagesGo) {
  // The big image leaves no room for the others beside it: group two takes a second page.
  groups_["page_limit"] = 280;
  groups_["groups"][0]["max_pages"] = groups_["groups"][1]["max_pages"] = 2;
  std::string out;
  ASSERT_EQ(run(&out), 0) << out;
  ASSERT_TRUE(fs::exists(dir_ + "out/atlas_two_2.png"));
  const std::string index = slurp(dir_ + "out/atlases.json"), page = slurp(dir_ + "out/atlas_two.png");
  // Runs again over its own output with nothing changed, so any difference in the bytes comes from
  // the packer.
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(slurp(dir_ + "out/atlases.json"), index);
  EXPECT_EQ(slurp(dir_ + "out/atlas_two.png"), page);
  // With room for the whole group on one page again, the second page from the earlier runs is
  // stale and has to be deleted.
  groups_["page_limit"] = 1024;
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(dir_ + "out/atlas_two_2.png"));
}

TEST_F(AtlasPacker, FailsNamingWhatIsWrong) {
  // Each case makes one change to the valid fixture and gives the text the packer's output must
  // contain.
  const struct {
    const char* what;
    std::function<void()> breakIt;
    const char* named;
  } cases[] = {
      {"image file missing", [this] { fs::remove(dir_ + "out/sparse.png"); }, "sparse.png"},
      {"group too big for its pages",
       [this] {
         // sparse.png is wider than 200 even when trimmed, so group one cannot fit whatever the
         // layout.
         groups_["page_limit"] = 200;
         groups_["groups"][0]["max_pages"] = 1;
       },
       "group one does not fit"},
      {"name not catalogued", [this] { groups_["groups"][1]["images"].push_back("Hand_5.png"); },
       "Hand_5.png"},
      {"image in no group", [this] { groups_["single"] = json::array(); }, "bg.png is in no group"},
      {"single without a reason", [this] { groups_["single"][0].erase("why"); }, "no reason"},
      {"page not catalogued", [this] { groups_["groups"][0]["name"] = "three"; }, "atlas_three.png"},
      {"wrong size",
       [this] {
         // Entry 2 of the asset list is soft.png, whose file is 20 x 20. Reordering the list in
         // SetUp would aim this case at another image.
         catalogue_["assets"][2]["size"] = {21, 20};
       },
       "soft.png"},
  };
  for (const auto& c : cases) {
    // Restores the files and both JSON members, so one case's damage does not carry over into the
    // next.
    SetUp();
    c.breakIt();
    std::string out;
    EXPECT_NE(run(&out), 0) << c.what;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.what << ": " << out;
  }
}

}  // namespace
