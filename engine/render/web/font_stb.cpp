// Fonts for the browser build, through stb_truetype: FreeType has no
// emscripten build here. stb_truetype trusts the file it reads, which is
// acceptable only because the browser build reads nothing but the assets
// packed into it at build time: no outside file reaches it. The native
// builds read fonts with FreeType (engine/render/native/font_freetype.cpp).
#include "engine/render/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {

namespace {

// Glyphs past this many pixels a side are skipped, as in the native build.
constexpr int kMaxGlyphPixels = 2048;

}  // namespace

struct Font::Face {
  std::vector<unsigned char> bytes;  // stb_truetype reads from it for the face's life
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units, descent negative
  float unitsPerEm = 1;
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, const std::string& name) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    log("broken font %s", name.c_str());
    return nullptr;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  if (!(scale > 0)) {
    log("broken font %s", name.c_str());
    return nullptr;
  }
  face->unitsPerEm = 1.0f / scale;
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(face)));
}

float Font::ascent(float size) const { return float(face_->ascent) * size / face_->unitsPerEm; }

float Font::descent(float size) const { return float(-face_->descent) * size / face_->unitsPerEm; }

float Font::lineHeight(float size) const {
  return float(face_->ascent - face_->descent + face_->lineGap) * size / face_->unitsPerEm;
}

bool Font::hasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&face_->info, int(c)) != 0; }

float Font::advance(char32_t previous, char32_t c) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&face_->info, int(c), &adv, &lsb);
  const int kern = previous ? stbtt_GetCodepointKernAdvance(&face_->info, int(previous), int(c)) : 0;
  return float(adv + kern);
}

float Font::unitsPerEm() const { return face_->unitsPerEm; }

void Font::drawLine(const std::u32string& line, float size, float density, float x, float baseline,
                    uint8_t* bitmap, int width, int height) const {
  const float pixelsPerEm = size * density;
  if (!(pixelsPerEm > 0) || pixelsPerEm > kMaxGlyphPixels) return;
  const float scale = pixelsPerEm / face_->unitsPerEm;
  const int top0 = int(std::lround(baseline));
  float pen = x;
  char32_t previous = 0;
  for (char32_t c : line) {
    // The pen moves by the unscaled advance, as `measure` counts it; the
    // kerning part goes before the glyph and the rest after it.
    const float withKern = advance(previous, c);
    const float plain = advance(0, c);
    pen += (withKern - plain) * scale;
    // Sub-pixel placement keeps the spacing even at small sizes.
    const float whole = std::floor(pen);
    int gw = 0, gh = 0, ox = 0, oy = 0;
    unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&face_->info, scale, scale, pen - whole, 0.0f,
                                                            int(c), &gw, &gh, &ox, &oy);
    if (glyph) {
      const int left = int(whole) + ox, top = top0 + oy;
      if (gw <= kMaxGlyphPixels && gh <= kMaxGlyphPixels)
        blendGlyph(bitmap, width, height, left, top, glyph, gw, gw, gh);
      stbtt_FreeBitmap(glyph, nullptr);
    }
    pen += plain * scale;
    previous = c;
  }
}

}  // namespace eng
