#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One texture page of an atlas. width/height are 0 when the file does not
// say; the loader then fills them in from the image.
struct AtlasPage {
  std::string name;  // image file, relative to the atlas file's folder
  int width = 0, height = 0;
  bool premultipliedAlpha = false;  // "pma: true"
};

// A packed image on a page, in page pixels (origin top-left). width/height
// are the packed image's own, unrotated size; a rotated region occupies
// height x width on the page, turned 90 degrees clockwise.
struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  bool rotated = false;
  // Whitespace the packer trimmed: the untrimmed size and where the packed
  // part sits in it, from its left and bottom edges.
  int originalWidth = 0, originalHeight = 0;
  int offsetX = 0, offsetY = 0;
  int index = -1;
};

// The text atlas that skeleton editors export (engine/skeleton/FORMAT.md):
// page blocks (a file name line, then size:, format:, filter:, repeat:)
// each followed by region blocks (a name line, then rotate:, xy:, size:,
// orig:, offset:, index:, or the newer bounds:/offsets:).
class Atlas {
 public:
  static constexpr int kMaxPages = 64;
  static constexpr int kMaxRegions = 65536;
  static constexpr int kMaxPixels = 16384;  // per side, for pages and regions

  // Parses atlas text. Malformed text (a bad number, a region before any
  // page, sizes out of range, too many entries) gives an empty atlas and one
  // log line naming `sourceName`.
  static Atlas parse(std::string_view text, const std::string& sourceName);

  bool empty() const { return pages_.empty(); }
  const std::vector<AtlasPage>& pages() const { return pages_; }
  std::vector<AtlasPage>& pages() { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  // The first region of that name, or nullptr.
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace eng
