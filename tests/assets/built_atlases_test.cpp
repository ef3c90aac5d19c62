// The atlas pages and "atlases.json" the asset build packs from the single
// images: checked pixel by pixel against those images.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/image_decoder.h"
#include "tests/assets/asset_catalogue.h"
#include "tests/assets/atlas_index_check.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kDir = std::string(TAMBUREL_ASSET_DIR) + "/";

// Decodes each file of the built folder once for all the tests here.
class BuiltImages {
 public:
  const eng::DecodedImage* get(const std::string& name) {
    auto it = images_.find(name);
    if (it != images_.end()) return it->second.get();
    std::ifstream in(kDir + name, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto img = std::make_unique<eng::DecodedImage>();
    if (!in.is_open() || !eng::decodeImage(bytes, *img, nullptr)) img.reset();
    return images_.emplace(name, std::move(img)).first->second.get();
  }
  ImageLookup lookup() {
    return [this](const std::string& n) { return get(n); };
  }

 private:
  std::map<std::string, std::unique_ptr<eng::DecodedImage>> images_;
};

class BuiltAtlases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    images_ = new BuiltImages();
    std::ifstream in(kDir + "atlases.json");
    index_ = new json(json::parse(in, nullptr, false));
  }
  static void TearDownTestSuite() {
    delete images_;
    delete index_;
  }
  void SetUp() override { ASSERT_TRUE(index_->is_object()) << kDir << "atlases.json is missing or not JSON"; }

  static BuiltImages* images_;
  static json* index_;
};
BuiltImages* BuiltAtlases::images_ = nullptr;
json* BuiltAtlases::index_ = nullptr;

std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (size_t i = 0; i < faults.size() && i < 20; ++i) out += "\n  " + faults[i];
  return out;
}

TEST_F(BuiltAtlases, EveryFrameHoldsItsSingleImageAndEveryImageIsPackedOrPreloaded) {
  const auto faults = atlasIndexFaults(*index_, AssetCatalogue::shared(), images_->lookup());
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_F(BuiltAtlases, EachGroupFitsOnePageAndEveryPageIsCatalogued) {
  std::map<std::string, int> pagesOf;
  long memory = 0;
  std::printf("%-20s %11s %6s %8s %6s\n", "page", "size", "images", "memory", "fill");
  for (size_t p = 0; p < (*index_)["pages"].size(); ++p) {
    const auto& page = (*index_)["pages"][p];
    ++pagesOf[page["group"]];
    const int w = page["size"][0], h = page["size"][1];
    int images = 0;
    long inked = 0;
    for (const auto& [name, frames] : (*index_)["frames"].items())
      for (const auto& f : frames)
        if (f["page"] == int(p)) ++images, inked += f["rect"][2].get<long>() * f["rect"][3].get<long>();
    memory += long(w) * h * 4;
    std::printf("%-20s %5dx%-5d %6d %6.1fMiB %5.1f%%\n", page["file"].get<std::string>().c_str(), w, h,
                images, w * h * 4 / 1048576.0, 100.0 * inked / (double(w) * h));
  }
  long preloads = 0;
  for (const auto& n : (*index_)["preload"])
    if (const auto* e = AssetCatalogue::shared().find(n)) preloads += long(e->width) * e->height * 4;
  std::printf("pages %.1f MiB, preloads %.1f MiB\n", memory / 1048576.0, preloads / 1048576.0);

  // A scene draws from one page and its single backgrounds.
  for (const char* g : {"menus", "phase_1", "phase_2", "phase_3", "phase_4", "phase_5", "phase_6", "demo"})
    EXPECT_EQ(pagesOf[g], 1) << g;
  for (const auto& e : AssetCatalogue::shared().entries())
    if (e.wave == "atlas") {
      EXPECT_TRUE(fs::is_regular_file(kDir + e.name)) << e.name << " was not made";
    }
}

// The images the phases lay over each other (mehndi, leg ornaments, makeup
// features) come back from their pages exactly, on every page that has them.
TEST_F(BuiltAtlases, OverlaysRoundTripOnEveryPage) {
  for (const char* name :
       {"Hand_5.png", "braslet_3.png", "Leg_7.png", "Leg_ornament_2.png", "Mackup_7_4.png", "Mackup_3_9.png",
        "dressup_use_eyeball_6.png", "dressup_use_indian_dress_4.png", "use_veni_3.png", "Tv_PopupBG.png"}) {
    ASSERT_TRUE((*index_)["frames"].contains(name)) << name;
    json one = *index_;
    one["frames"] = json::object({{name, (*index_)["frames"][name]}});
    std::vector<std::string> faults;
    for (const auto& f : atlasIndexFaults(one, AssetCatalogue::shared(), images_->lookup()))
      if (f.rfind(name, 0) == 0) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << joined(faults);
  }
}

// The check itself: a frame moved by one pixel, a frame gone, a wrong size,
// a false opaque flag, frames on top of each other or a mesh that misses ink
// are each caught.
TEST_F(BuiltAtlases, CheckCatchesABrokenIndex) {
  const std::string name = "Hand_5.png";
  ASSERT_TRUE((*index_)["frames"].contains(name));
  const struct {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* expect;
  } cases[] = {
      {"shifted",
       [&](json& j) { j["frames"][name][0]["rect"][0] = j["frames"][name][0]["rect"][0].get<int>() - 1; },
       "differs from the single image"},
      {"trim moved",
       [&](json& j) { j["frames"][name][0]["trim"][1] = j["frames"][name][0]["trim"][1].get<int>() + 1; },
       "differs from the single image"},
      {"missing", [&](json& j) { j["frames"].erase(name); }, "neither on a page nor preloaded"},
      {"wrong size",
       [&](json& j) {
         j["frames"][name][0]["size"] = {461, 620};
       },
       "not the catalogued size"},
      {"false opaque", [&](json& j) { j["frames"][name][0]["opaque"] = true; }, "marked opaque"},
      {"on top of another", [&](json& j) { j["frames"][name].push_back(j["frames"][name][0]); }, "overlaps"},
      {"core over clear pixels",
       [&](json& j) {
         json& f = j["frames"][name][0];
         f["core"] = {f["trim"][0], f["trim"][1], f["rect"][2], f["rect"][3]};  // the whole trim
       },
       "not opaque"},
      {"core outside the image",
       [&](json& j) {
         j["frames"][name][0]["core"] = {-4, 10, 20, 20};
       },
       "core outside"},
      {"mesh misses ink", [&](json& j) { j["frames"][name][0]["mesh"]["triangles"].erase(0); }, "mesh"},
      {"mesh with a crack",
       [&](json& j) {
         // A point halfway along an upright edge two or more pixels long,
         // used by a triangle of its own.
         json& m = j["frames"][name][0]["mesh"];
         const json& p = m["points"];
         auto at = [&](size_t i, int k) { return p[2 * i + k].get<int>(); };
         const size_t n = p.size() / 2;
         for (size_t t = 0; t + 1 < m["triangles"].size(); ++t) {
           const size_t a = m["triangles"][t], b = m["triangles"][t + 1 - (t % 3 == 2 ? 3 : 0)];
           const int dx = std::abs(at(a, 0) - at(b, 0)), dy = std::abs(at(a, 1) - at(b, 1));
           if ((dx == 0 || dy == 0) && dx + dy >= 2) {
             m["points"].push_back((at(a, 0) + at(b, 0)) / 2);
             m["points"].push_back((at(a, 1) + at(b, 1)) / 2);
             m["triangles"].insert(m["triangles"].end(), {n, n, n});
             return;
           }
         }
       },
       "inside an edge"},
      {"mesh dearer than its trim",
       [&](json& j) {
         // The same cover drawn 400 times over: no cheaper than one quad.
         json& tri = j["frames"][name][0]["mesh"]["triangles"];
         const json once = tri;
         for (int k = 0; k < 400; ++k)
           for (const auto& i : once) tri.push_back(i);
       },
       "costs more"},
  };
  for (const auto& c : cases) {
    json broken = *index_;
    c.breakIt(broken);
    // Only the broken image's frames, so the case runs quickly; every other image then reads as missing.
    json frames = json::object();
    if (broken["frames"].contains(name)) frames[name] = broken["frames"][name];
    broken["frames"] = frames;
    const auto faults = atlasIndexFaults(broken, AssetCatalogue::shared(), images_->lookup());
    bool caught = false;
    for (const auto& f : faults) caught |= f.rfind(name, 0) == 0 && f.find(c.expect) != std::string::npos;
    EXPECT_TRUE(caught) << c.what << ":" << joined(faults);
  }
}

}  // namespace
