/*
 * Reads a skeleton's text atlas into lists of pages and regions in one pass over the lines.
 * Atlas::parse lends its two lists to a Parser, which takes each line as a page name, a region
 * name or a "key: value" property. A property goes to the latest page until a region starts, then
 * to that region. The first step that returns a message ends the pass; parse then logs it and
 * returns an empty atlas, not a half-filled one.
 */
#include "engine/skeleton/atlas.h"

#include <array>
#include <charconv>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace eng {

namespace {

// Comma-separated integers ("2, 2" or "2,2,100,120"); nullopt unless the
// count matches and every entry is a whole number in range.
template <size_t N>
std::optional<std::array<int, N>> ints(std::string_view value, int lo, int hi) {
  std::array<int, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const size_t comma = value.find(',');
    // A comma must follow each number but the last. For N = 2, "5" fails in the first round, where
    // the comma is missing, and "5,6,7" in the second, where one is left over.
    if ((comma == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
    std::string_view item = trim(value.substr(0, comma));
    // std::from_chars accepts a minus sign but no plus, so a leading plus is cut off first.
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // Comparing end with the end of the item rejects trailing characters: "12px" and "1.5" both
    // yield a number but stop early.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || v < lo || v > hi)
      return std::nullopt;
    out[i] = v;
    if (comma != std::string_view::npos) value.remove_prefix(comma + 1);
  }
  return out;
}

class Parser {
 public:
  Parser(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions)
      : pages_(pages), regions_(regions) {}

  // Returns an error message, or empty on success.
  std::string run(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Starts true so that the first name needs no blank line before it. Only a name line clears
    // it, so a property after a blank line does not keep the next name from starting a page.
    bool newBlock = true;  // the next name line starts a page
    int lineNo = 0;
    while (!text.empty()) {
      const size_t nl = text.find('\n');
      const std::string_view raw = text.substr(0, nl);
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      // Blank lines count too, so the number in an error matches the file.
      ++lineNo;
      const std::string_view line = trim(raw);
      if (line.empty()) {
        newBlock = true;
        continue;
      }
      std::string err;
      const size_t colon = line.find(':');
      if (colon == std::string_view::npos) {
        err = newBlock ? startPage(line) : startRegion(line);
        newBlock = false;
      } else {
        err = property(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
      }
      if (!err.empty()) return "line " + std::to_string(lineNo) + ": " + err;
    }
    if (pages_.empty()) return "no page";
    return check();
  }

 private:
  std::string startPage(std::string_view name) {
    if (int(pages_.size()) >= Atlas::kMaxPages) return "too many pages";
    pages_.push_back({std::string(name)});
    region_ = nullptr;
    return {};
  }
  std::string startRegion(std::string_view name) {
    if (pages_.empty()) return "region before any page";
    if (int(regions_.size()) >= Atlas::kMaxRegions) return "too many regions";
    regions_.push_back({std::string(name), int(pages_.size()) - 1});
    // push_back may move the whole list and leave older pointers into it dangling, so region_ is
    // set again after each one.
    region_ = &regions_.back();
    return {};
  }

  std::string property(std::string_view key, std::string_view value) {
    constexpr int kMax = Atlas::kMaxPixels;
    if (pages_.empty()) return "property before any page";
    if (!region_) {
      AtlasPage& page = pages_.back();
      if (key == "size") {
        auto v = ints<2>(value, 0, kMax);
        if (!v) return "bad page size";
        page.width = (*v)[0];
        page.height = (*v)[1];
      } else if (key == "pma") {
        page.premultipliedAlpha = value == "true";
      }
      return {};  // format, filter, repeat, scale: the renderer decides these
    }
    AtlasRegion& r = *region_;
    if (key == "rotate") {
      // Any other turn, such as "180", fails the whole atlas.
      if (value == "true" || value == "90")
        r.rotated = true;
      else if (value == "false" || value == "0")
        r.rotated = false;
      else
        return "unsupported rotate";
    } else if (key == "xy") {
      auto v = ints<2>(value, 0, kMax);
      if (!v) return "bad xy";
      r.x = (*v)[0];
      r.y = (*v)[1];
    } else if (key == "size") {
      auto v = ints<2>(value, 0, kMax);
      if (!v) return "bad size";
      r.width = (*v)[0];
      r.height = (*v)[1];
    } else if (key == "bounds") {
      auto v = ints<4>(value, 0, kMax);
      if (!v) return "bad bounds";
      r.x = (*v)[0];
      r.y = (*v)[1];
      r.width = (*v)[2];
      r.height = (*v)[3];
    } else if (key == "orig") {
      auto v = ints<2>(value, 0, kMax);
      if (!v) return "bad orig";
      r.originalWidth = (*v)[0];
      r.originalHeight = (*v)[1];
    } else if (key == "offset") {
      auto v = ints<2>(value, -kMax, kMax);
      if (!v) return "bad offset";
      r.offsetX = (*v)[0];
      r.offsetY = (*v)[1];
    } else if (key == "offsets") {
      auto v = ints<4>(value, -kMax, kMax);
      // The shared range lets the offsets go negative, so the two sizes read with them need their
      // own check.
      if (!v || (*v)[2] < 0 || (*v)[3] < 0) return "bad offsets";
      r.offsetX = (*v)[0];
      r.offsetY = (*v)[1];
      r.originalWidth = (*v)[2];
      r.originalHeight = (*v)[3];
    } else if (key == "index") {
      auto v = ints<1>(value, -1, 1 << 30);
      if (!v) return "bad index";
      r.index = (*v)[0];
    }
    return {};  // split, pad and unknown keys do not change how a region is drawn
  }

  // Untrimmed regions omit orig/offset: the original is the packed size.
  std::string check() {
    // Waits for the last line because a region's properties may come in any order. A region with
    // only "bounds: 2,2,100,120" gets the original size 100 x 120.
    for (AtlasRegion& r : regions_) {
      if (r.originalWidth == 0 && r.originalHeight == 0) {
        r.originalWidth = r.width;
        r.originalHeight = r.height;
      }
    }
    return {};
  }

  std::vector<AtlasPage>& pages_;
  std::vector<AtlasRegion>& regions_;
  AtlasRegion* region_ = nullptr;
};

}  // namespace

Atlas Atlas::parse(std::string_view text, const std::string& sourceName) {
  Atlas atlas;
  Parser parser(atlas.pages_, atlas.regions_);
  const std::string err = parser.run(text);
  if (!err.empty()) {
    log("SkeletonAnimation: cannot read atlas \"%s\": %s", sourceName.c_str(), err.c_str());
    return {};
  }
  return atlas;
}

// Scans the list on each call. The result points into regions_, so it must not outlive the atlas.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& r : regions_)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace eng
