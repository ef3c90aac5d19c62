// Feeds arbitrary bytes to the font reader as a font file, then measures and
// draws a line at a few sizes, so glyph loading, kerning and rasterising all
// see the broken tables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/font.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto font = eng::Font::fromBytes(std::vector<unsigned char>(data, data + size), "fuzz.ttf");
  if (!font) return 0;
  static const std::u32string kLine = U"ABAB Loading... 0123 \u00e9\uFFFD";
  std::vector<uint8_t> bitmap(64 * 32);
  for (float size : {1.0f, 12.0f, 40.0f}) {
    (void)font->ascent(size);
    (void)font->lineHeight(size);
    (void)font->measure(kLine, size);
    font->drawLine(kLine, size, 1.5f, -3, 24, bitmap.data(), 64, 32);
  }
  (void)font->hasGlyph(U'A');
  return 0;
}
