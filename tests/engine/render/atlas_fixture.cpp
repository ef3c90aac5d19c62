/*
 * Generates small test images and writes them in two forms, as single PNG files and packed into
 * atlas pages with a JSON index. Both forms take their pixels from fixturePixel, so a scene drawn
 * from either folder should look the same. drawFromRoot switches the asset root, renders a scene
 * and returns its pixels; samePixels then compares two such frames. The files are written on the
 * first call of atlasFixture and removed at process exit.
 */
#include "tests/engine/render/atlas_fixture.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/gl_test_support.h"

namespace render_test {

namespace {

using eng::Color4B;

struct Placed {
  int page, x, y;  // top-left of the trimmed rectangle in the page
};
struct Image {
  const char* name;
  int w, h;
  int tx, ty, tw, th;  // the trimmed rectangle: every pixel with alpha > 0 lies in it
  bool opaque;
  // One entry for each packed copy: Pic.png lies at (3, 3) in page 0 and at (50, 3) in page 1.
  std::vector<Placed> places;
};

// Each rectangle needs a free pixel on all sides for the border that write() adds. Pic.png at x =
// 3, 22 wide, takes columns 2 to 25 of page 0, and the border of Star.png at x = 30 starts at 29.
const std::vector<Image>& images() {
  static const std::vector<Image> list = {
      {"Pic.png", 40, 32, 9, 5, 22, 20, false, {{0, 3, 3}, {1, 50, 3}}},
      {"Star.png", 16, 16, 3, 2, 10, 12, false, {{0, 30, 3}}},
      {"Tile.png", 12, 12, 0, 0, 12, 12, true, {{0, 46, 3}}},
      {"Lie.png", 8, 8, 0, 0, 8, 8, true, {{0, 30, 20}}},
      {"Blob.png", 48, 48, 4, 4, 40, 40, false, {{1, 3, 3}}},
  };
  return list;
}

// The position in this array is the page number used by Placed and by the index, so reordering the
// pages means renumbering the placements.
const struct {
  const char* file;
  const char* group;
  int w, h;
} kPages[] = {{"atlas_menus.png", "menus", 64, 48}, {"atlas_phase.png", "phase", 80, 48}};

const Image& image(const std::string& name) {
  for (const Image& i : images())
    if (name == i.name) return i;
  // An unknown name yields the first image, so a misspelt name gives the pixels of Pic.png and no
  // error.
  return images().front();
}

// Where an image has pixels at all.
bool covered(const Image& im, int x, int y) {
  if (x < im.tx || y < im.ty || x >= im.tx + im.tw || y >= im.ty + im.th) return false;
  // Within the rectangle from 4 to 43, the left arm spans the full height and the lower arm the
  // full width: (10, 10) and (30, 30) are covered, (30, 10) is not.
  if (std::string(im.name) == "Blob.png") return x < 20 || y >= 28;  // an L
  return true;
}

// A vivid pattern of 3 x 3 cells, some of them translucent, so that a shift,
// a mirror or a turn of even one pixel changes many pixels.
Color4B cell(int x, int y) {
  // Pixel (0, 0) has cell sums of 0 and gets alpha 160; at (3, 0) cx is 1, 7 % 5 is 2 and alpha is
  // 255. The moduli keep each colour channel at 239 or less, so the casts lose nothing.
  const int cx = x / 3, cy = y / 3;
  const uint8_t a = (cx * 7 + cy * 3) % 5 == 0 ? 160 : 255;
  return {uint8_t(40 + (cx * 70) % 200), uint8_t(30 + (cy * 90 + 40) % 210),
          uint8_t(20 + ((cx + cy) * 50) % 220), a};
}

std::vector<uint8_t> pixelsOf(const std::string& name) {
  const Image& im = image(name);
  std::vector<uint8_t> px(size_t(im.w) * size_t(im.h) * 4, 0);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const Color4B c = fixturePixel(name, x, y);
      uint8_t* p = &px[(size_t(y) * size_t(im.w) + size_t(x)) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return px;
}

void writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

// Points are x, y pairs in pixels of the untrimmed image, and triangles hold point numbers. Point
// 2, the inner corner (20, 28), belongs to all five triangles. The outline must match the L in
// covered(), or pixels would be cut off.
nlohmann::json meshOfBlob() {
  // The L as two rectangles, the lower one fanned from the inner corner (no T-junction).
  return {{"points", {4, 4, 20, 4, 20, 28, 4, 28, 44, 28, 44, 44, 4, 44}},
          {"triangles", {0, 1, 2, 0, 2, 3, 3, 2, 6, 2, 4, 5, 2, 5, 6}}};
}

AtlasFixture write() {
  // One folder per process: the test runner runs tests in parallel processes.
  const std::string base =
      std::string(TAMBUREL_BINARY_DIR) + "/frames_test_files/" + std::to_string(getpid()) + "/";
  AtlasFixture f{base, base + "singles/", base + "atlas/"};
  // Process ids are reused, so files of an earlier run may still lie in this folder.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(f.singles);
  std::filesystem::create_directories(f.atlas);

  std::vector<std::vector<uint8_t>> pages;
  for (const auto& p : kPages) pages.emplace_back(size_t(p.w) * size_t(p.h) * 4, 0);
  nlohmann::json frames = nlohmann::json::object();
  for (const Image& im : images()) {
    const std::vector<uint8_t> px = pixelsOf(im.name);
    writePng(f.singles + im.name, im.w, im.h, px);
    for (const Placed& at : im.places) {
      // The trimmed rectangle plus one pixel of its own border all round.
      const int pw = kPages[at.page].w;
      for (int y = -1; y <= im.th; ++y)
        for (int x = -1; x <= im.tw; ++x) {
          // Clamping repeats the outermost pixels: for Star.png, 10 wide, x = -1 reads column 0
          // and x = 10 reads column 9. Linear filtering at the edge then mixes the image with
          // itself and not with the empty page.
          const int sx = im.tx + std::clamp(x, 0, im.tw - 1), sy = im.ty + std::clamp(y, 0, im.th - 1);
          const uint8_t* s = &px[(size_t(sy) * size_t(im.w) + size_t(sx)) * 4];
          uint8_t* d = &pages[size_t(at.page)][(size_t(at.y + y) * size_t(pw) + size_t(at.x + x)) * 4];
          std::copy(s, s + 4, d);
        }
      nlohmann::json entry = {{"page", at.page},
                              {"rect", {at.x, at.y, im.tw, im.th}},
                              {"trim", {im.tx, im.ty}},
                              {"size", {im.w, im.h}},
                              {"opaque", im.opaque}};
      if (std::string(im.name) == "Blob.png") entry["mesh"] = meshOfBlob();
      // The first push_back turns the missing entry into an array, so Pic.png, placed twice, ends
      // up with two frames under one name.
      frames[im.name].push_back(entry);
    }
  }
  nlohmann::json index = {{"version", 1}, {"frames", frames}, {"preload", {"Back.jpg"}}};
  for (size_t i = 0; i < pages.size(); ++i) {
    writePng(f.atlas + kPages[i].file, kPages[i].w, kPages[i].h, pages[i]);
    index["pages"].push_back(
        {{"file", kPages[i].file}, {"group", kPages[i].group}, {"size", {kPages[i].w, kPages[i].h}}});
  }
  // The temporary stream is closed at the end of the statement, so the index is written out before
  // the function returns.
  std::ofstream(f.atlas + "atlases.json") << index.dump(1);
  return f;
}

}  // namespace

Color4B fixturePixel(const std::string& name, int x, int y) {
  const Image& im = image(name);
  // The index marks this image opaque, yet its pixels have alpha 128, so drawing it without
  // blending gives a different result from drawing it blended.
  if (name == "Lie.png") return {0, 0, 255, 128};
  if (!covered(im, x, y)) return {0, 0, 0, 0};
  // Comes before the edge test, so Tile.png keeps its pattern and full alpha up to the border.
  if (im.opaque) return {cell(x, y).r, cell(x, y).g, cell(x, y).b, 255};
  // A covered pixel with an uncovered neighbour, diagonals included, is nearly invisible but not
  // empty, so trimming must keep it. In Star.png (3, 2) is such an edge and (4, 3) is the first
  // pattern pixel.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!covered(im, x + dx, y + dy)) return {255, 255, 255, 1};  // the faint edge
  return cell(x, y);
}

const AtlasFixture& atlasFixture() {
  // The member initialiser writes the files once, and the destructor deletes them at exit. The
  // error_code overload reports a failed removal without throwing from the destructor.
  static const struct Written {
    AtlasFixture fixture = write();
    ~Written() {
      std::error_code ignored;
      std::filesystem::remove_all(fixture.root, ignored);
    }
  } written;
  return written.fixture;
}

void useAssetRoot(const std::string& root) {
  eng::FileUtils::instance().setAssetRoot(root);
  // Both folders serve the same image names, so entries cached from the previous root would
  // otherwise answer for the new one.
  eng::SpriteFrameCache::instance().removeAll();
  eng::TextureCache::instance().removeAll();
}

std::vector<uint8_t> drawFromRoot(eng::Renderer& r, const std::string& root,
                                  const std::function<eng::Node*()>& build,
                                  eng::Renderer::FrameStats* stats) {
  // The root has to be set before build runs, so that whatever the scene loads comes from the
  // right folder.
  useAssetRoot(root);
  eng::RefPtr<eng::Node> scene = build();
  r.beginFrame({31 / 255.0f, 41 / 255.0f, 51 / 255.0f, 1});
  scene->visit(r, eng::AffineTransform::identity(), 255);
  r.endFrame();
  if (stats) *stats = r.lastFrameStats();
  return r.readFrame();
}

::testing::AssertionResult samePixels(const std::vector<uint8_t>& single, const std::vector<uint8_t>& atlas,
                                      int width, int minDrawn) {
  if (single.size() != atlas.size() || single.empty())
    return ::testing::AssertionFailure() << "frames differ in size";
  // Four bytes a pixel: 15360 bytes at width 80 give 15360 / 4 / 80 = 48 rows.
  const int height = int(single.size() / 4 / size_t(width));
  // The top-left pixel stands for the background, so a scene must leave that corner undrawn for
  // the count to be right.
  const Color4B background = pixelAt(single, width, 0, 0);
  int differing = 0, drawn = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color4B s = pixelAt(single, width, x, y);
      if (!near(s, background, 3)) ++drawn;
      if (near(s, pixelAt(atlas, width, x, y), 2)) continue;
      // The post-increment is 0 only at the first mismatch, so the reported position is the first
      // one in row order.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing > 0)
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
  // Two blank frames would match perfectly; the minimum makes sure that the scene really drew
  // something.
  if (drawn < minDrawn) return ::testing::AssertionFailure() << "only " << drawn << " pixels drawn";
  return ::testing::AssertionSuccess();
}

}  // namespace render_test
