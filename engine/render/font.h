#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A TrueType or OpenType font, read once through FileUtils and kept for the
// process, drawn with FreeType (stb_truetype in the browser build). Sizes are em sizes in points; `density`
// is pixels per point. Glyphs are laid out unhinted so that measuring and drawing agree at every density.
class Font {
 public:
  // The cached font for `file`; nullptr when it is missing or not a font
  // (logged once per file name).
  static const Font* get(const std::string& file);
  // A font made from a file's bytes; nullptr when the font reader cannot read them
  // or the font has no outlines. `name` is for the log line.
  static std::unique_ptr<Font> fromBytes(std::vector<unsigned char> bytes, const std::string& name);
  ~Font();

  float ascent(float size) const;      // above the baseline, points
  float descent(float size) const;     // below the baseline, points (positive)
  float lineHeight(float size) const;  // baseline to baseline, points
  bool hasGlyph(char32_t c) const;     // false where the font would draw its missing-glyph box
  // Width of one line in points, with kerning.
  float measure(const std::u32string& line, float size) const;
  // Rasterises one line with its pen starting at pixel (x, baseline) of an
  // 8-bit coverage bitmap; glyphs are combined by maximum so overlapping
  // kerned pairs do not cut into each other. Parts outside the bitmap are clipped.
  void drawLine(const std::u32string& line, float size, float density, float x, float baseline,
                uint8_t* bitmap, int width, int height) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  float advance(char32_t previous, char32_t c) const;  // font units, kerning included
  float unitsPerEm() const;
  // Combines one glyph's 8-bit coverage into `bitmap` by maximum, clipped to
  // it. `rows` is the glyph's top row and `stride` the step from one row to
  // the next (negative for rows stored bottom up).
  static void blendGlyph(uint8_t* bitmap, int width, int height, int left, int top, const uint8_t* rows,
                         ptrdiff_t stride, int gw, int gh);

  std::unique_ptr<Face> face_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace eng
