// The asset folder that ships: the same pixels as the built images, and
// nothing in it that the game never reads. (That every name the game asks for
// ships is checked on every screen the game tests play: GameHarness.)
#include "tests/assets/shipped_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"
#include "tests/assets/asset_catalogue.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

eng::DecodedImage decode(const fs::path& path) {
  const std::string text = readText(path);
  eng::DecodedImage img;
  std::string error;
  EXPECT_TRUE(eng::decodeImage({text.begin(), text.end()}, img, &error)) << path << ": " << error;
  return img;
}

json readJson(const fs::path& path) {
  return json::parse(readText(path), nullptr, /*allow_exceptions=*/false);
}

const ShippedAssets& shipped() { return ShippedAssets::shared(); }

// A PNG's colour type (IHDR): 3 is a palette.
int pngColourType(const fs::path& path) {
  const std::string head = readText(path).substr(0, 26);
  return head.size() == 26 ? static_cast<unsigned char>(head[25]) : -1;
}

// How far a palette form strays from the built image, as drawn (each
// channel weighted by its alpha, 0-255, so hidden colour does not count):
// the mean over the image, the mean over its worst 8 x 8 block (dither is
// noise a pixel wide; a wrong colour or a lost edge fills a block), and the
// most alpha it gives a pixel the built image leaves clear (a halo).
struct Drift {
  double mean = 0, worstBlock = 0;
  int alphaWhereClear = 0;
};

Drift drift(const eng::DecodedImage& a, const eng::DecodedImage& b) {
  constexpr int kBlock = 8;
  const int bw = (a.width + kBlock - 1) / kBlock, bh = (a.height + kBlock - 1) / kBlock;
  std::vector<double> blocks(size_t(bw) * size_t(bh));
  Drift d;
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
      const int aa = a.rgba[i + 3], ba = b.rgba[i + 3];
      double px = std::abs(aa - ba);
      for (int c = 0; c < 3; ++c) px += std::abs(a.rgba[i + c] * aa - b.rgba[i + c] * ba) / 255.0;
      sum += px;
      blocks[size_t(y / kBlock) * size_t(bw) + size_t(x / kBlock)] += px;
      if (aa == 0) d.alphaWhereClear = std::max(d.alphaWhereClear, ba);
    }
  d.mean = sum / (4.0 * a.width * a.height);
  d.worstBlock = *std::max_element(blocks.begin(), blocks.end()) / (4.0 * kBlock * kBlock);
  return d;
}

// Full-colour files keep the built pixels exactly; palette ones (most art:
// its dither does not show at the size it is drawn) stay within a small mean
// difference, and no pixel turns from seen to unseen or back by much: a
// wrong palette, a shifted or swapped image, or lost transparency is far over.
TEST(ShippedAssets, ImagesKeepTheBuiltPixelsOrStayCloseInFewerBytes) {
  // Of 255 a channel. The palette art measures a mean of 0.1-1.3, worst
  // blocks of 1-22 (dither at soft glows) and at most 13 of alpha where clear.
  constexpr double kMaxMean = 2.0, kMaxBlock = 30.0;
  constexpr int kMaxAlphaWhereClear = 16;
  ASSERT_FALSE(shipped().files().empty()) << "nothing staged in " << shipped().dir();
  size_t built = 0, staged = 0, paletted = 0;
  for (const auto& name : shipped().files()) {
    if (fs::path(name).extension() != ".png") continue;
    SCOPED_TRACE(name);
    const fs::path from = fs::path(TAMBUREL_ASSET_DIR) / name, to = fs::path(shipped().dir()) / name;
    const auto a = decode(from), b = decode(to);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    if (pngColourType(to) == 3 && pngColourType(from) != 3) {
      ++paletted;
      const Drift d = drift(a, b);
      EXPECT_LE(d.mean, kMaxMean);
      EXPECT_LE(d.worstBlock, kMaxBlock);
      EXPECT_LE(d.alphaWhereClear, kMaxAlphaWhereClear);
    } else {
      EXPECT_TRUE(a.rgba == b.rgba) << "pixels differ";
    }
    EXPECT_LE(fs::file_size(to), fs::file_size(from));
    built += fs::file_size(from);
    staged += fs::file_size(to);
  }
  EXPECT_LT(staged, built) << "the images are not recompressed";
  EXPECT_GT(paletted, 0u) << "no art has its palette form";
}

// Each image on a shipped page, as (page file, place); the pages not shipped left out.
std::vector<std::pair<std::string, json>> placed(const json& index, json frames) {
  std::vector<std::pair<std::string, json>> out;
  for (auto& f : frames) {
    const std::string file = index["pages"][f["page"].get<size_t>()]["file"];
    if (!shipped().files().count(file)) continue;
    f.erase("page");
    out.emplace_back(file, f);
  }
  return out;
}

TEST(ShippedAssets, IndexPlacesEveryImageAsTheBuiltOneDoes) {
  const json built = readJson(fs::path(TAMBUREL_ASSET_DIR) / "atlases.json");
  const json staged = readJson(fs::path(shipped().dir()) / "atlases.json");
  ASSERT_TRUE(built.is_object() && staged.is_object());
  for (const auto& page : staged["pages"]) EXPECT_TRUE(shipped().files().count(page["file"])) << page["file"];
  for (const auto& name : staged["preload"]) EXPECT_TRUE(shipped().files().count(name)) << name;
  size_t onShippedPages = 0;
  for (const auto& [name, frames] : built["frames"].items()) {
    const auto want = placed(built, frames);
    onShippedPages += !want.empty();
    if (!want.empty()) {
      EXPECT_EQ(placed(staged, staged["frames"].value(name, json::array())), want) << name;
    }
  }
  EXPECT_EQ(staged["frames"].size(), onShippedPages) << "images on no shipped page are still indexed";
}

// A shipped file is read when the game's code names it, a shipped file names
// it (a particle's texture, a skeleton's page), or it is an atlas page the
// index places images on. Licences ship beside their fonts unread.
TEST(ShippedAssets, HoldsOnlyWhatTheGameReads) {
  std::string code;
  for (const char* dir : {"game", "engine"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TAMBUREL_SOURCE_DIR) / dir)) {
      const auto ext = e.path().extension();
      if (e.path().string().find("/engine/demo/") == std::string::npos && (ext == ".cpp" || ext == ".h"))
        code += readText(e.path());
    }
  std::string data;
  for (const auto& name : shipped().files()) {
    const auto ext = fs::path(name).extension();
    if (ext == ".plist" || ext == ".atlas" || ext == ".json")
      data += readText(fs::path(shipped().dir()) / name);
  }
  const json index = readJson(fs::path(shipped().dir()) / "atlases.json");
  std::set<std::string> pages;
  for (const auto& [_, frames] : index["frames"].items())
    for (const auto& f : frames) pages.insert(index["pages"][f["page"].get<size_t>()]["file"]);

  for (const auto& name : shipped().files()) {
    const auto* entry = AssetCatalogue::shared().find(name);
    if (!entry) {
      ADD_FAILURE() << name << " ships but is not catalogued";
      continue;
    }
    EXPECT_NE(entry->wave, "demo") << name;
    EXPECT_FALSE(shipped().onPage(name)) << name << " ships, but the game draws it from its page";
    if (entry->kind == "atlas page") {
      EXPECT_TRUE(pages.count(name)) << name << ": no image lies on this page";
    } else if (entry->kind != "text" || name.find("LICENSE") == std::string::npos) {
      const bool named =
          code.find('"' + name + '"') != std::string::npos || data.find(name) != std::string::npos;
      EXPECT_TRUE(named) << name << " ships but nothing reads it";
    }
  }
}

}  // namespace
