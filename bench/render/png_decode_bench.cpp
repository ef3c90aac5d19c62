// PNG decode speed on the game's own built images: stb_image, libspng (with
// and without checksums) and libpng, each straight from memory to RGBA8 in a
// fresh buffer as a texture load does, and decodeImage as the game calls it
// (stb_image, then a copy into the vector it returns). Bytes per second are
// output pixels (width x height x 4). The cases: the largest single images;
// a made-up 4096 x 2048 atlas page (real assets packed in shelves, written by
// stb_image_write at its default compression, as tools/atlas writes); and
// three whole sets: the atlas pages the game loads, the images it keeps
// single, and every built PNG but the pages. This chose the game's reader:
// libspng only ties stb_image on the pages and is slower on the singles.
//
//   tamburel_bench --benchmark_filter=PngDecode --benchmark_repetitions=7
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string assetDir() {
  const char* env = std::getenv("TAMBUREL_BENCH_ASSETS");
  return env ? env : TAMBUREL_ASSET_DIR;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The largest backgrounds (RGB) and overlays (RGBA) the game ships.
const char* const kAssets[] = {"LS_Background.png",      "bg_main.png",   "Mahedi_UI.png",
                               "phase_1_bg_pattern.png", "Character.png", "Mackup_7_1.png"};
constexpr const char* kAtlasPage = "atlas_page_4096x2048";

// Every built PNG but the atlas pages: what the game loaded before packing.
constexpr const char* kUnpackedSet = "every_unpacked_png";
// What the game loads now that tools/atlas packs the assets: its pages, and
// the images that stay single (the names assets/atlas_groups.json lists).
constexpr const char* kGamePagesSet = "game_atlas_pages";
constexpr const char* kGameSinglesSet = "game_single_pngs";

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

Pixels load(const std::string& name) {
  const Bytes file = readFile(assetDir() + "/" + name);
  Pixels p;
  int n = 0;
  stbi_uc* px = stbi_load_from_memory(file.data(), int(file.size()), &p.w, &p.h, &n, 4);
  if (px) p.rgba.assign(px, px + size_t(p.w) * size_t(p.h) * 4);
  stbi_image_free(px);
  return p;
}

Bytes writePng(int w, int h, const std::vector<uint8_t>& rgba) {
  Bytes out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<Bytes*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// Shelf-packs the images, tallest first, into one kW x kH page, two pixels
// apart, leaving out what does not fit, and writes the page as a PNG.
Bytes packPage(std::vector<Pixels> images, int kW, int kH) {
  std::stable_sort(images.begin(), images.end(), [](const Pixels& a, const Pixels& b) { return a.h > b.h; });
  std::vector<uint8_t> page(size_t(kW) * size_t(kH) * 4, 0);
  int x = 0, y = 0, shelf = 0;
  for (const Pixels& p : images) {
    if (p.rgba.empty() || p.w > kW) continue;
    if (x + p.w > kW) x = 0, y += shelf, shelf = 0;
    if (y + p.h > kH) break;
    for (int row = 0; row < p.h; ++row)
      std::copy_n(p.rgba.data() + size_t(row) * size_t(p.w) * 4, size_t(p.w) * 4,
                  page.data() + (size_t(y + row) * size_t(kW) + size_t(x)) * 4);
    x += p.w + 2;
    shelf = std::max(shelf, p.h + 2);
  }
  return writePng(kW, kH, page);
}

bool isAtlasPage(const std::string& name) { return name.rfind("atlas_", 0) == 0; }

std::vector<Bytes> makeSet(const std::string& name) {
  std::vector<Bytes> files;
  if (name == kAtlasPage) {
    std::vector<Pixels> images;
    for (const char* asset : kAssets)
      for (int copy = 0; copy < 4; ++copy) images.push_back(load(asset));
    files.push_back(packPage(std::move(images), 4096, 2048));
  } else if (name == kUnpackedSet || name == kGamePagesSet) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(assetDir()))
      if (e.path().extension() == ".png" &&
          isAtlasPage(e.path().filename().string()) == (name == kGamePagesSet))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) files.push_back(readFile(assetDir() + "/" + n));
  } else if (name == kGameSinglesSet) {
    std::ifstream groups(TAMBUREL_SOURCE_DIR "/assets/atlas_groups.json");
    for (const auto& single :
         nlohmann::json::parse(groups, nullptr, false).value("single", nlohmann::json::array())) {
      const std::string n = single.value("name", "");
      if (n.size() > 4 && n.substr(n.size() - 4) == ".png") files.push_back(readFile(assetDir() + "/" + n));
    }
  } else {
    files.push_back(readFile(assetDir() + "/" + name));
  }
  std::erase_if(files, [](const Bytes& f) { return f.empty(); });
  return files;
}

const std::vector<Bytes>& imageSet(const std::string& name) {
  static std::map<std::string, std::vector<Bytes>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, makeSet(name)).first;
  return it->second;
}

// Each decoder returns the pixel count, or 0 on failure.
size_t decodeStb(const Bytes& b) {
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load_from_memory(b.data(), int(b.size()), &w, &h, &n, 4);
  if (!px) return 0;
  benchmark::DoNotOptimize(px[0]);
  stbi_image_free(px);
  return size_t(w) * size_t(h);
}

size_t decodeSpngWith(const Bytes& b, bool checksums) {
  std::vector<uint8_t> out;
  spng_ctx* ctx = spng_ctx_new(0);
  if (!checksums) spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
  spng_set_png_buffer(ctx, b.data(), b.size());
  spng_ihdr ihdr{};
  size_t size = 0;
  int err = spng_get_ihdr(ctx, &ihdr);
  if (!err) err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
  if (!err) {
    out.resize(size);
    err = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  }
  spng_ctx_free(ctx);
  return err ? 0 : size_t(ihdr.width) * ihdr.height;
}

size_t decodeSpng(const Bytes& b) { return decodeSpngWith(b, true); }
size_t decodeSpngNoCrc(const Bytes& b) { return decodeSpngWith(b, false); }

size_t decodeLibpng(const Bytes& b) {
  std::vector<uint8_t> out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, b.data(), b.size())) return 0;
  image.format = PNG_FORMAT_RGBA;
  out.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
  png_image_free(&image);
  return ok ? size_t(image.width) * image.height : 0;
}

size_t decodeEngine(const Bytes& b) {
  eng::DecodedImage image;
  if (!eng::decodeImage(b, image, nullptr)) return 0;
  benchmark::DoNotOptimize(image.rgba.data());
  return size_t(image.width) * size_t(image.height);
}

using Decoder = size_t (*)(const Bytes&);

void decodeBench(benchmark::State& state, Decoder decode, std::string name) {
  const std::vector<Bytes>& files = imageSet(name);
  if (files.empty()) {
    state.SkipWithError(("no " + name + " in " + assetDir() + " (build the assets target)").c_str());
    return;
  }
  size_t pixels = 0, fileBytes = 0;
  for (const Bytes& f : files) fileBytes += f.size();
  for (auto _ : state) {
    pixels = 0;
    for (const Bytes& f : files) {
      const size_t n = decode(f);
      if (!n) {
        state.SkipWithError(("could not decode a file of " + name).c_str());
        return;
      }
      pixels += n;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels) * 4);
  state.counters["files"] = double(files.size());
  state.counters["file_kB"] = double(fileBytes) / 1000;
}

const bool kRegistered = [] {
  const std::pair<const char*, Decoder> decoders[] = {
      {"stb_image", decodeStb}, {"libspng", decodeSpng},       {"libspng_no_crc", decodeSpngNoCrc},
      {"libpng", decodeLibpng}, {"decodeImage", decodeEngine},
  };
  std::vector<std::string> names(std::begin(kAssets), std::end(kAssets));
  names.insert(names.end(), {kAtlasPage, kUnpackedSet, kGamePagesSet, kGameSinglesSet});
  for (const auto& name : names)
    for (const auto& [label, fn] : decoders)
      benchmark::RegisterBenchmark(("PngDecode/" + name + "/" + label).c_str(), decodeBench, fn, name)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  return true;
}();

}  // namespace
