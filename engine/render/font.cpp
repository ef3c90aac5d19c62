// What every build's fonts share: the cache by file name and UTF-8 decoding.
// The faces themselves are read by native/font_freetype.cpp or, in the
// browser build, web/font_stb.cpp.
#include "engine/render/font.h"

#include <algorithm>
#include <map>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace eng {

// Adds up advances in font units and scales once at the end: 1500 units at size 20 with 1000 units
// per em give 30 points. The first character goes in with previous 0, as nothing stands before it.
float Font::measure(const std::u32string& line, float size) const {
  float units = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    units += advance(previous, c);
    previous = c;
  }
  return units * size / unitsPerEm();
}

void Font::blendGlyph(uint8_t* bitmap, int width, int height, int left, int top, const uint8_t* rows,
                      ptrdiff_t stride, int gw, int gh) {
  for (int gy = 0; gy < gh; ++gy) {
    const int by = top + gy;
    if (by < 0 || by >= height) continue;
    // The product is signed because stride may be negative: with -8, row 2 starts 16 bytes before
    // `rows`.
    const uint8_t* row = rows + ptrdiff_t(gy) * stride;
    for (int gx = 0; gx < gw; ++gx) {
      const int bx = left + gx;
      if (bx < 0 || bx >= width) continue;
      uint8_t& dst = bitmap[size_t(by) * size_t(width) + size_t(bx)];
      dst = std::max(dst, row[gx]);
    }
  }
}

const Font* Font::get(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Font>> fonts;  // null entries remember failures
  if (auto it = fonts.find(file); it != fonts.end()) return it->second.get();
  std::unique_ptr<Font> font;
  // Larger than any font with a few scripts in it; a typo'd path to a disk image is not one.
  constexpr size_t kMaxFontBytes = 32u << 20;
  if (FileBytes read = FileUtils::instance().readAsset(file, kMaxFontBytes); read.ok())
    font = fromBytes(std::move(read.bytes), file);
  else if (read.status == FileRead::kMissing)
    log("missing font %s", file.c_str());
  else
    log("cannot read font %s: %s", file.c_str(), read.reason().c_str());
  return fonts.emplace(file, std::move(font)).first->second.get();
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = uint8_t(text[i]);
    const int extra = b < 0x80             ? 0
                      : (b & 0xE0) == 0xC0 ? 1
                      : (b & 0xF0) == 0xE0 ? 2
                      : (b & 0xF8) == 0xF0 ? 3
                                           : -1;
    // The lead byte's payload bits; each following byte adds six more. E2 82 AC starts with 2,
    // becomes 0x82, then 0x20AC.
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // i + extra is the sequence's last byte, so one cut off by the end of the text fails before
    // anything past it is read.
    bool ok = extra >= 0 && i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = uint8_t(text[i + size_t(k)]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so decoding picks up again at the very next one: a text ending
      // in E2 82 gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(c);
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace eng
