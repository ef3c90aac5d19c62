#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

// A TrueType font file, read once through FileUtils and kept for the
// process. Sizes are em sizes in points; `density` is pixels per point.
class Font {
 public:
  // The cached font for `file`; nullptr when it is missing or not a font
  // (logged once per file name).
  static const Font* get(const std::string& file);
  ~Font();

  float ascent(float size) const;      // above the baseline, points
  float descent(float size) const;     // below the baseline, points (positive)
  float lineHeight(float size) const;  // baseline to baseline, points
  // Width of one line in points, with kerning.
  float measure(const std::u32string& line, float size) const;
  // Rasterises one line with its pen starting at pixel (x, baseline) of an
  // 8-bit coverage bitmap; glyphs are combined by maximum so overlapping
  // kerned pairs do not cut into each other. Parts outside the bitmap are clipped.
  void drawLine(const std::u32string& line, float size, float density, float x, float baseline,
                uint8_t* bitmap, int width, int height) const;

 private:
  Font() = default;
  float advance(char32_t previous, char32_t c, float scale) const;  // font units times scale

  std::vector<unsigned char> bytes_;  // stb_truetype reads from it for the font's life
  std::unique_ptr<stbtt_fontinfo> info_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace eng
