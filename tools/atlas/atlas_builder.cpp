/*
 * Turns a finished plan into page images and the index "atlases.json" that describes them. All
 * source images are read, checked and measured first; then each group is packed, copied onto blank
 * pages and written out. Page numbers run on across groups, and the index and the report both rely
 * on that numbering. The index is written once every group has succeeded, and stale pages are
 * removed last, so a failure on the way leaves the old index in place.
 */
#include "tools/atlas/atlas_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/atlas/frame_shape.h"
#include "tools/atlas/image_rgba.h"
#include "tools/atlas/page_packer.h"

namespace atlas {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A decoded image with the shape worked out from it, kept for the whole build because several
// groups may place the same image.
struct Source {
  ImageRgba image;
  FrameShape shape;
};

// The first page carries no number and the second is 2: group "ui" makes "atlas_ui.png", then
// "atlas_ui_2.png". The clean-up at the end of the build looks for this prefix.
std::string pageFile(const std::string& group, int index) {
  return "atlas_" + group + (index == 0 ? "" : "_" + std::to_string(index + 1)) + ".png";
}

// Copies the trimmed image to (x, y) with its ring of extruded pixels, which
// are the pixels just outside the trim in the single image (its own edge
// where the trim reaches the border): filtering at the edge then samples what
// it sampled in the single image.
void blit(const Source& s, ImageRgba& page, int x, int y) {
  const Rect& t = s.shape.trim;
  for (int dy = -kExtrude; dy < t.h + kExtrude; ++dy) {
    const int sy = std::clamp(t.y + dy, 0, s.image.height - 1);
    for (int dx = -kExtrude; dx < t.w + kExtrude; ++dx) {
      // With a trim 10 wide at x 5 of an image 15 wide, columns 4 to 15 are asked for; 4 is a real
      // neighbour, while 15 is past the border and becomes 14.
      const int sx = std::clamp(t.x + dx, 0, s.image.width - 1);
      std::copy_n(s.image.at(sx, sy), 4, page.at(x + dx, y + dy));
    }
  }
}

// "rect" is the place on the page without the extruded ring; "trim" and "size" are the offset in,
// and the full size of, the single image. "mesh" and "core" are left out when there is none, so a
// reader must treat them as optional.
json frameJson(const Source& s, int page, int x, int y) {
  const Rect& t = s.shape.trim;
  json f = {{"page", page},
            {"rect", {x, y, t.w, t.h}},
            {"trim", {t.x, t.y}},
            {"size", {s.image.width, s.image.height}},
            {"opaque", s.shape.opaque}};
  if (s.shape.hasMesh)
    f["mesh"] = {{"points", s.shape.mesh.points},
                 {"triangles", s.shape.mesh.triangles},
                 {"rects", s.shape.mesh.rects}};
  const Rect& c = s.shape.core;
  if (c.w > 0) f["core"] = {c.x, c.y, c.w, c.h};
  return f;
}

// Leaves a file that already holds these bytes untouched, so what copies the
// folder on (the browser build) sees no change.
bool writeIfChanged(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

}  // namespace

bool buildAtlases(const AtlasPlan& plan, const std::string& assetDir, std::vector<PageReport>& report,
                  std::string* error) {
  const fs::path dir(assetDir);
  std::map<std::string, std::unique_ptr<Source>> sources;  // shared images are read once
  for (const auto& g : plan.groups)
    for (const auto& name : g.images) {
      if (sources.count(name)) continue;
      auto s = std::make_unique<Source>();
      std::string why;
      if (!readImage((dir / name).string(), s->image, &why)) {
        *error = name + ": cannot read " + (dir / name).string() + " (" + why + ")";
        return false;
      }
      // at() throws for a name without a size; loadPlan records one for every image it puts into a
      // group.
      const auto size = plan.sizes.at(name);
      if (s->image.width != size.first || s->image.height != size.second) {
        *error = name + " is " + std::to_string(s->image.width) + "x" + std::to_string(s->image.height) +
                 ", the catalogue says " + std::to_string(size.first) + "x" + std::to_string(size.second);
        return false;
      }
      s->shape = shapeOf(s->image);
      sources.emplace(name, std::move(s));
    }

  json pages = json::array();
  std::map<std::string, std::vector<json>> frames;
  std::set<std::string> written;
  report.clear();
  for (const auto& g : plan.groups) {
    std::vector<SlotSize> slots;
    for (const auto& name : g.images) {
      const Rect& t = sources.at(name)->shape.trim;
      // One slot holds the trim, the ring on both sides and a single padding: a trim of 10x20
      // takes 14x24.
      slots.push_back({t.w + 2 * kExtrude + kPadding, t.h + 2 * kExtrude + kPadding});
    }
    PackedPages packed;
    if (!packPages(slots, kPadding, plan.pageLimit, g.maxPages, packed)) {
      *error = "group " + g.name + " does not fit in " + std::to_string(g.maxPages) + " page(s) of " +
               std::to_string(plan.pageLimit) + "x" + std::to_string(plan.pageLimit);
      return false;
    }
    // The packer numbers pages from 0 within the group. After three earlier pages, this group's
    // page 1 is page 4 in the index and in `report`, which gain their entries together below.
    const int first = int(pages.size());
    std::vector<ImageRgba> images(packed.sizes.size());
    for (size_t p = 0; p < packed.sizes.size(); ++p) {
      const std::string file = pageFile(g.name, int(p));
      // Checked for all pages of the group before any of them is written.
      if (!plan.catalogued.count(file)) {
        *error = "group " + g.name + " makes " + file + ", which is not in the catalogue";
        return false;
      }
      images[p].width = packed.sizes[p].first;
      images[p].height = packed.sizes[p].second;
      // Zero bytes are fully transparent, which is what the padding and unused space stay. This
      // also sizes the buffer blit() copies into.
      images[p].pixels.assign(size_t(images[p].width) * images[p].height * 4, 0);
      pages.push_back({{"file", file}, {"group", g.name}, {"size", {images[p].width, images[p].height}}});
      if (!g.preload) pages.back()["preload"] = false;
      report.push_back({file, g.name, images[p].width, images[p].height, 0, 0});
    }
    for (size_t i = 0; i < g.images.size(); ++i) {
      const Source& s = *sources.at(g.images[i]);
      const Placement& at = packed.placements[i];
      // The placement is the corner of the slot, and the ring comes first: a slot at (2, 2) puts
      // the image at (3, 3) and its ring from 2.
      const int x = at.x + kExtrude, y = at.y + kExtrude;
      blit(s, images[at.page], x, y);
      // An image shared by groups gets one entry for each group that places it.
      frames[g.images[i]].push_back(frameJson(s, first + at.page, x, y));
      report[first + at.page].images++;
      report[first + at.page].inkedArea += s.shape.trim.area();
    }
    for (size_t p = 0; p < images.size(); ++p) {
      const std::string file = pageFile(g.name, int(p));
      if (!writeIfChanged(dir / file, encodePng(images[p]))) {
        *error = "cannot write " + (dir / file).string();
        return false;
      }
      written.insert(file);
    }
  }

  // Frames of a name follow page order, as the groups were packed in order.
  json index = {{"version", 1}, {"pages", pages}, {"frames", json::object()}, {"preload", plan.preload}};
  // The map is sorted by name, so the same plan and images give the same index text, and
  // writeIfChanged can leave the file alone.
  for (auto& [name, list] : frames) index["frames"][name] = list;
  if (!plan.singleGroups.empty()) index["single_groups"] = plan.singleGroups;
  if (!writeIfChanged(dir / "atlases.json", index.dump(1) + "\n")) {
    *error = "cannot write " + (dir / "atlases.json").string();
    return false;
  }

  // A page an earlier run made for a group that now needs fewer is stale.
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Only this folder's own level is searched. Any PNG there that starts with "atlas_" and was
    // not made by this run is deleted, so other images must not use that prefix; "atlases.json"
    // does not match it.
    const std::string name = entry.path().filename().string();
    if (name.rfind("atlas_", 0) == 0 && entry.path().extension() == ".png" && !written.count(name))
      fs::remove(entry.path());
  }
  return true;
}

}  // namespace atlas
