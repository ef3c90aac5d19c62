/*
 * Turns image names into frames by looking them up in a JSON index of atlas pages, and falls back
 * to a whole-texture frame of the image's own file. The index is read lazily by whichever lookup
 * or file listing comes first, and is checked there, so later code can use an entry's page number
 * on pages_ without testing it. A request picks an entry, has the texture cache load that entry's
 * page, then makes or reuses the frame stored in the entry. Returned frames are borrowed: the
 * cache holds the reference, and a caller that keeps one must hold its own.
 */
#include "engine/render/sprite_frame_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

constexpr const char* kIndexFile = "atlases.json";
// Every frame of every page: a few hundred kilobytes; megabytes are not ours.
constexpr size_t kMaxIndexBytes = 16u << 20;
constexpr size_t kMaxMeshPoints = 65535;  // indices are 16-bit

using Json = nlohmann::json;

// `n` numbers from a JSON array of exactly that length; false otherwise.
bool numbers(const Json& j, size_t n, float* out) {
  // The length is tested before any element is read, but out is filled as the loop goes, so a
  // failure midway leaves the earlier elements written.
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
    // A valid JSON number can still be too big for a float, such as 1e300, and infinity would
    // upset the sums and comparisons done on these values.
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// Only s is lowered, so suffix must be given in lower case: "A.JPG" matches ".jpg", but nothing
// would match ".JPG".
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// JPEGs have no alpha channel, so every pixel of one is opaque.
bool isJpeg(const std::string& name) { return endsWithNoCase(name, ".jpg") || endsWithNoCase(name, ".jpeg"); }

// The mesh of a frame entry, or none (logged) when it is malformed: a bad
// mesh must not keep the image from showing as its rectangle.
SpriteFrame::Mesh readMesh(const Json& j, const std::string& name, const Rect& trimmed) {
  SpriteFrame::Mesh mesh;
  // operator[] on a const Json requires the key to exist, and contains() is false for anything but
  // an object. A missing list therefore becomes null and fails the is_array test below.
  const Json& points = j.contains("points") ? j["points"] : Json();
  const Json& triangles = j.contains("triangles") ? j["triangles"] : Json();
  auto bad = [&](const char* why) {
    log("atlases.json: mesh of %s ignored (%s)", name.c_str(), why);
    return SpriteFrame::Mesh();
  };
  // Points are a flat list x0, y0, x1, y1 and so on, so the count must be even, and six numbers
  // are the three corners of the smallest mesh.
  if (!points.is_array() || points.size() % 2 != 0 || points.size() / 2 > kMaxMeshPoints || points.size() < 6)
    return bad("points");
  if (!triangles.is_array() || triangles.empty() || triangles.size() % 3 != 0) return bad("triangles");
  const size_t n = points.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    if (!points[2 * i].is_number() || !points[2 * i + 1].is_number()) return bad("points");
    // These values skip the isfinite test of numbers(), but an infinite one fails the bounds
    // below. With a trimmed rectangle from x 10 to 50, x may run from 9 to 51.
    const Vec2 p(points[2 * i].get<float>(), points[2 * i + 1].get<float>());
    // Beyond the trimmed rectangle and the page's one-texel ring around it a
    // point would sample a neighbour's pixels.
    if (!(p.x >= trimmed.minX() - 1 && p.x <= trimmed.maxX() + 1 && p.y >= trimmed.minY() - 1 &&
          p.y <= trimmed.maxY() + 1))
      return bad("a point outside the image");
    mesh.points.push_back(p);
  }
  for (const Json& t : triangles) {
    // Negative and fractional numbers are not unsigned and fail here. The comparison is made in 64
    // bits before narrowing, so 65536 is refused instead of wrapping to 0.
    if (!t.is_number_unsigned() || t.get<uint64_t>() >= n) return bad("an index out of range");
    mesh.triangles.push_back(uint16_t(t.get<uint64_t>()));
  }
  // The list is optional: without it SpriteFrame::create looks for the rectangles in the points. A
  // list that is present but malformed discards the whole mesh.
  if (!j.contains("rects")) return mesh;
  const Json& rects = j["rects"];
  if (!rects.is_array() || rects.empty() || rects.size() % 4 != 0) return bad("rects");
  for (size_t i = 0; i < rects.size(); i += 4) {
    for (size_t k = 0; k < 4; ++k)
      if (!rects[i + k].is_number()) return bad("rects");
    const Rect r(rects[i].get<float>(), rects[i + 1].get<float>(), rects[i + 2].get<float>(),
                 rects[i + 3].get<float>());
    if (r.size.empty() || !(r.minX() >= trimmed.minX() - 1 && r.maxX() <= trimmed.maxX() + 1 &&
                            r.minY() >= trimmed.minY() - 1 && r.maxY() <= trimmed.maxY() + 1))
      return bad("a rect outside the image");
    mesh.rects.push_back(r);
  }
  return mesh;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::load() {
  // Set before reading, so a missing or broken index is not tried again on each lookup. The early
  // returns below leave the tables empty, which sends every name to its own file.
  loaded_ = true;
  const FileBytes read = FileUtils::instance().readAsset(kIndexFile, kMaxIndexBytes);
  if (read.status == FileRead::kMissing) return;  // no atlases: every image is its own file
  if (!read.ok()) {
    log("atlases.json: cannot read it (%s); images load from their own files", read.reason().c_str());
    return;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so ends in the branch below.
  const Json index = Json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
  if (!index.is_object()) {
    log("atlases.json: not readable JSON; images load from their own files");
    return;
  }
  if (!index.contains("version") || index["version"] != 1) {
    log("atlases.json: unknown version; images load from their own files");
    return;
  }
  if (index.contains("pages") && index["pages"].is_array()) {
    for (const Json& p : index["pages"]) {
      Page page;
      // Zero stands for an unknown size: the frame check further down then skips the page's right
      // or bottom edge.
      float size[2] = {0, 0};
      if (p.is_object() && p.contains("file") && p["file"].is_string())
        page.file = p["file"].get<std::string>();
      if (p.is_object() && p.contains("group") && p["group"].is_string())
        page.group = p["group"].get<std::string>();
      if (p.is_object() && p.contains("size")) numbers(p["size"], 2, size);
      if (p.is_object() && p.contains("preload") && p["preload"].is_boolean())
        page.preload = p["preload"].get<bool>();
      page.size = Size(size[0], size[1]);
      if (page.file.empty()) log("atlases.json: page %zu has no file", pages_.size());
      pages_.push_back(std::move(page));  // kept even when broken: frames index pages by position
    }
  }
  if (index.contains("frames") && index["frames"].is_object()) {
    for (const auto& [name, list] : index["frames"].items()) {
      if (!list.is_array()) continue;
      for (const Json& f : list) {
        Entry e;
        float rect[4], trim[2], size[2];
        // The order matters: each key is tested before it is read, and the three arrays are
        // uninitialised unless the whole chain succeeds, so they are used only when shaped is
        // true.
        const bool shaped = f.is_object() && f.contains("page") && f["page"].is_number_unsigned() &&
                            f.contains("rect") && numbers(f["rect"], 4, rect) && f.contains("trim") &&
                            numbers(f["trim"], 2, trim) && f.contains("size") && numbers(f["size"], 2, size);
        if (shaped) {
          e.page = f["page"].get<size_t>();
          e.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
          e.trim = Vec2(trim[0], trim[1]);
          e.size = Size(size[0], size[1]);
        }
        // Needs the pages read first. The range test must come before pages_ is indexed.
        const bool onPage = shaped && e.page < pages_.size() && !pages_[e.page].file.empty();
        const Size page = onPage ? pages_[e.page].size : Size();
        // The rectangle must lie on the page and, once moved by the trim, inside the logical
        // image. A 30 wide rectangle at x 1000 ends at 1030 and fails on a 1024 wide page; with
        // trim 5 it needs a logical width of at least 35.
        const bool fits = onPage && e.rect.size.width > 0 && e.rect.size.height > 0 && e.rect.minX() >= 0 &&
                          e.rect.minY() >= 0 && (page.width <= 0 || e.rect.maxX() <= page.width) &&
                          (page.height <= 0 || e.rect.maxY() <= page.height) && e.trim.x >= 0 &&
                          e.trim.y >= 0 && e.trim.x + e.rect.size.width <= e.size.width &&
                          e.trim.y + e.rect.size.height <= e.size.height;
        if (!fits) {
          log("atlases.json: a frame of %s is malformed; skipped", name.c_str());
          continue;
        }
        e.opaque = f.contains("opaque") && f["opaque"].is_boolean() && f["opaque"].get<bool>();
        float core[4];
        // A core equal to its intersection with the trimmed rectangle lies wholly inside it. For a
        // trimmed rectangle of 20 x 20 at (4, 4), a core of 24 x 24 at (0, 0) is cut to the
        // smaller one, differs, and is dropped.
        if (f.contains("core") && numbers(f["core"], 4, core)) {
          // Only inside the pixels the page holds; anything else is ignored.
          const Rect c(core[0], core[1], core[2], core[3]);
          if (c.size.width > 0 && c.size.height > 0 &&
              intersection(c, Rect(e.trim.x, e.trim.y, e.rect.size.width, e.rect.size.height)) == c)
            e.core = c;
        }
        if (f.contains("mesh"))
          e.mesh = readMesh(f["mesh"], name, Rect(e.trim.x, e.trim.y, e.rect.size.width, e.rect.size.height));
        // The list is created only when a frame passes, so a name whose frames were all skipped is
        // treated as being on no page. Index order is kept because the first entry is the default
        // choice.
        entries_[name].push_back(std::move(e));
      }
    }
  }
  if (index.contains("preload") && index["preload"].is_array())
    for (const Json& p : index["preload"])
      if (p.is_string()) preload_.push_back(p.get<std::string>());
  if (index.contains("single_groups") && index["single_groups"].is_object())
    for (const auto& [name, groups] : index["single_groups"].items())
      if (groups.is_array())
        for (const Json& g : groups)
          if (g.is_string()) singleGroups_[name].push_back(g.get<std::string>());
}

// Tries the preferred page, then the preferred group, then the first entry listed. The pointer
// leads into a vector owned by entries_, so it must not be kept across removeAll().
SpriteFrameCache::Entry* SpriteFrameCache::chooseEntry(const std::string& name,
                                                       const Texture2D* preferredPage) {
  if (!loaded_) load();
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.empty()) return nullptr;
  std::vector<Entry>& list = it->second;
  TextureCache& textures = TextureCache::instance();
  if (preferredPage)
    for (Entry& e : list)
      if (textures.getTextureForKey(pages_[e.page].file) == preferredPage) return &e;
  // Without the test for an empty name, an unset preference would match the first page that has no
  // group instead of falling through to the first entry.
  if (!preferredGroup_.empty())
    for (Entry& e : list)
      if (pages_[e.page].group == preferredGroup_) return &e;
  return &list.front();
}

SpriteFrame* SpriteFrameCache::frameFor(const std::string& name, const Texture2D* preferredPage) {
  Entry* chosen = chooseEntry(name, preferredPage);
  if (!chosen) return standaloneFrame(name);
  FileUtils::instance().noteRequest(name);  // still a request for the image, wherever it lives
  SpriteFrame* frame = frameOnPage(name, *chosen);
  return frame ? frame : standaloneFrame(name);
}

std::string SpriteFrameCache::fileFor(const std::string& name) {
  // Passing no preferred page makes the choice agree with the one-argument frameFor.
  const Entry* chosen = chooseEntry(name, nullptr);
  return chosen ? pages_[chosen->page].file : name;
}

SpriteFrame* SpriteFrameCache::frameOnPage(const std::string& name, Entry& e) {
  const std::string& file = pages_[e.page].file;
  Texture2D* page = TextureCache::instance().addImage(file);
  if (!page) {
    // insert() reports true only for a new name, so the message appears once per page file until
    // removeAll(), though the load is attempted on each request.
    if (missingPages_.insert(file).second)
      log("atlas page %s missing; its images load from their own files", file.c_str());
    return nullptr;
  }
  // The texture cache may have been emptied (and the page read again) since
  // the frame was made: a frame always points at the cached page.
  if (!e.frame || e.frame->texture() != page) {
    // The old frame holds its texture, so a new texture cannot have the same address and comparing
    // pointers is enough. The mesh is copied, leaving the entry able to make the frame again.
    e.frame = SpriteFrame::create(page, name, e.rect, e.trim, e.size, e.opaque, e.mesh);
    e.frame->setOpaqueCore(e.core);
  }
  return e.frame.get();
}

SpriteFrame* SpriteFrameCache::standaloneFrame(const std::string& name) {
  Texture2D* texture = TextureCache::instance().addImage(name);  // logs a missing name once
  // Returning before standalone_ is indexed keeps null frames out of the map; releaseUnused reads
  // the count of each one without a null test.
  if (!texture) return nullptr;
  RefPtr<SpriteFrame>& frame = standalone_[name];
  if (!frame || frame->texture() != texture)
    frame = SpriteFrame::createWithTexture(texture, isJpeg(name) || texture->isOpaque());
  return frame.get();
}

std::vector<std::string> SpriteFrameCache::imageFiles() {
  if (!loaded_) load();
  std::vector<std::string> files;
  // Pages without a file are kept only to hold their position, so they are left out here.
  for (const Page& p : pages_)
    if (!p.file.empty() && p.preload) files.push_back(p.file);
  files.insert(files.end(), preload_.begin(), preload_.end());
  return files;
}

std::vector<std::string> SpriteFrameCache::groupFiles(const std::string& group) {
  if (!loaded_) load();
  std::vector<std::string> files;
  for (const Page& p : pages_)
    if (!p.file.empty() && p.preload && p.group == group) files.push_back(p.file);
  for (const std::string& name : preload_) {
    // A preloaded image with no recorded group goes to every group, and an empty list in the index
    // counts as none. One listed only under "menu" is left out for "play".
    auto it = singleGroups_.find(name);
    if (it == singleGroups_.end() ||
        std::find(it->second.begin(), it->second.end(), group) != it->second.end())
      files.push_back(name);
  }
  return files;
}

void SpriteFrameCache::releaseUnused(const std::unordered_set<std::string>& keep) {
  // A frame only this cache holds draws nothing; it is made again on demand.
  for (auto& [name, list] : entries_)
    for (Entry& e : list)
      if (e.frame && e.frame->referenceCount() == 1) e.frame.reset();
  // erase() returns the next iterator, so the loop advances in its body; stepping from an erased
  // element would be invalid.
  for (auto it = standalone_.begin(); it != standalone_.end();)
    it = it->second->referenceCount() == 1 ? standalone_.erase(it) : std::next(it);
  // Must come last: a frame keeps a reference on its texture, so textures become unused only after
  // their frames are dropped.
  TextureCache::instance().releaseUnused(keep);
}

void SpriteFrameCache::removeAll() {
  // Makes the next lookup read the index again. All tables go together because entries refer to
  // pages by position; the preferred group is a caller's setting and stays.
  loaded_ = false;
  pages_.clear();
  entries_.clear();
  preload_.clear();
  singleGroups_.clear();
  standalone_.clear();
  missingPages_.clear();
}

}  // namespace eng
