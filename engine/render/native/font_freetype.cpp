// Fonts for the native builds, through FreeType: it stands up to damaged or
// hostile font files (the browser build has its own, engine/render/web/).
#include <ft2build.h>

#include "engine/render/font.h"
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {

namespace {

// One FreeType library for the process: faces made from it live as long as
// the fonts cache, which is the process.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      log("fonts: FreeType did not start");
      return FT_Library(nullptr);
    }
    return l;
  }();
  return lib;
}

// Glyphs past this many pixels a side are skipped: no label needs them, and
// a broken font's bounding box must not turn into a huge allocation.
constexpr int kMaxGlyphPixels = 2048;

}  // namespace

struct Font::Face {
  std::vector<unsigned char> bytes;  // FreeType reads from it for the face's life
  FT_Face face = nullptr;
  float unitsPerEm = 1;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, const std::string& name) {
  FT_Library lib = library();
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  if (!lib || face->bytes.empty() ||
      FT_New_Memory_Face(lib, face->bytes.data(), FT_Long(face->bytes.size()), 0, &face->face) != 0) {
    face->face = nullptr;
    log("broken font %s", name.c_str());
    return nullptr;
  }
  // Bitmap-only fonts have no em to scale by.
  if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
    log("broken font %s", name.c_str());
    return nullptr;
  }
  face->unitsPerEm = float(face->face->units_per_EM);
  return std::unique_ptr<Font>(new Font(std::move(face)));
}

float Font::ascent(float size) const { return float(face_->face->ascender) * size / face_->unitsPerEm; }

float Font::descent(float size) const { return float(-face_->face->descender) * size / face_->unitsPerEm; }

float Font::lineHeight(float size) const {
  // Some fonts leave the line height at zero; fall back to ascent + descent.
  const float height = face_->face->height > 0 ? float(face_->face->height)
                                               : float(face_->face->ascender - face_->face->descender);
  return height * size / face_->unitsPerEm;
}

bool Font::hasGlyph(char32_t c) const { return FT_Get_Char_Index(face_->face, FT_ULong(c)) != 0; }

float Font::advance(char32_t previous, char32_t c) const {
  FT_Face face = face_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(c));
  FT_Fixed adv = 0;
  if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &adv) != 0) adv = 0;
  float units = float(adv);
  if (previous && FT_HAS_KERNING(face)) {
    FT_Vector kern{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(previous)), glyph, FT_KERNING_UNSCALED,
                       &kern) == 0)
      units += float(kern.x);
  }
  return units;
}

float Font::unitsPerEm() const { return face_->unitsPerEm; }

void Font::drawLine(const std::u32string& line, float size, float density, float x, float baseline,
                    uint8_t* bitmap, int width, int height) const {
  FT_Face face = face_->face;
  const float pixelsPerEm = size * density;
  if (!(pixelsPerEm > 0) || pixelsPerEm > kMaxGlyphPixels) return;
  // 26.6 fixed point at 72 dpi: one point of size is one pixel.
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64)), 72, 72) != 0) return;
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
    FT_Vector shift{FT_Pos(std::lround((pen - whole) * 64)), 0};
    FT_Set_Transform(face, nullptr, &shift);
    if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const FT_Bitmap& g = face->glyph->bitmap;
      const int gw = int(g.width), gh = int(g.rows);
      const int left = int(whole) + face->glyph->bitmap_left, top = top0 - face->glyph->bitmap_top;
      if (gw <= kMaxGlyphPixels && gh <= kMaxGlyphPixels && g.buffer) {
        // A negative pitch means the rows are stored bottom up.
        const unsigned char* topRow = g.pitch >= 0 ? g.buffer : g.buffer + ptrdiff_t(gh - 1) * -g.pitch;
        blendGlyph(bitmap, width, height, left, top, topRow, g.pitch, gw, gh);
      }
    }
    pen += plain * scale;
    previous = c;
  }
  FT_Set_Transform(face, nullptr, nullptr);
}

}  // namespace eng
