#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace eng {

const Font* Font::get(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Font>> fonts;  // null entries remember failures
  if (auto it = fonts.find(file); it != fonts.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (auto bytes = FileUtils::instance().readBytes(file)) {
    font.reset(new Font());
    font->bytes_ = std::move(*bytes);
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset)) {
      log("broken font %s", file.c_str());
      font.reset();
    }
  } else {
    log("missing font %s", file.c_str());
  }
  return fonts.emplace(file, std::move(font)).first->second.get();
}

Font::~Font() = default;

float Font::ascent(float size) const {
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &a, &d, &gap);
  return float(a) * stbtt_ScaleForMappingEmToPixels(info_.get(), size);
}

float Font::descent(float size) const {
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &a, &d, &gap);
  return float(-d) * stbtt_ScaleForMappingEmToPixels(info_.get(), size);
}

float Font::lineHeight(float size) const {
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &a, &d, &gap);
  return float(a - d + gap) * stbtt_ScaleForMappingEmToPixels(info_.get(), size);
}

float Font::advance(char32_t previous, char32_t c, float scale) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(info_.get(), int(c), &adv, &lsb);
  const int kern = previous ? stbtt_GetCodepointKernAdvance(info_.get(), int(previous), int(c)) : 0;
  return float(adv + kern) * scale;
}

float Font::measure(const std::u32string& line, float size) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), size);
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    width += advance(previous, c, scale);
    previous = c;
  }
  return width;
}

void Font::drawLine(const std::u32string& line, float size, float density, float x, float baseline,
                    uint8_t* bitmap, int width, int height) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), size * density);
  float pen = x;
  char32_t previous = 0;
  for (char32_t c : line) {
    pen += previous ? float(stbtt_GetCodepointKernAdvance(info_.get(), int(previous), int(c))) * scale : 0.0f;
    // Sub-pixel placement keeps the spacing even at small sizes.
    const float whole = std::floor(pen);
    int gw = 0, gh = 0, ox = 0, oy = 0;
    unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(info_.get(), scale, scale, pen - whole, 0, int(c),
                                                            &gw, &gh, &ox, &oy);
    if (glyph) {
      const int left = int(whole) + ox, top = int(std::lround(baseline)) + oy;
      for (int gy = 0; gy < gh; ++gy) {
        const int by = top + gy;
        if (by < 0 || by >= height) continue;
        for (int gx = 0; gx < gw; ++gx) {
          const int bx = left + gx;
          if (bx < 0 || bx >= width) continue;
          uint8_t& dst = bitmap[size_t(by) * size_t(width) + size_t(bx)];
          dst = std::max(dst, glyph[gy * gw + gx]);
        }
      }
      stbtt_FreeBitmap(glyph, nullptr);
    }
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info_.get(), int(c), &adv, &lsb);
    pen += float(adv) * scale;
    previous = c;
  }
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
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = uint8_t(text[i + size_t(k)]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace eng
