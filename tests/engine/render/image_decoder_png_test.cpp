// decodeImage on every kind of PNG a tool might write (colour types, bit
// depths, palettes with transparency, interlacing): each file is written here
// from known samples, so the RGBA it must decode to is known too.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace eng {
namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (24 - 8 * i)));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
  put32(png, uint32_t(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

struct PngSpec {
  const char* name;
  int colorType;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int bitDepth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

int channels(int colorType) { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }

// A palette has at most one entry per value the bit depth can hold.
unsigned paletteSize(const PngSpec& s) { return std::min(16u, 1u << s.bitDepth); }

const uint8_t kPaletteAlpha[] = {0, 60, 128};  // the tRNS of a palette: its first three entries

uint8_t paletteColour(unsigned i, int c) { return uint8_t(c == 0 ? i * 16 : c == 1 ? 255 - i * 9 : i * i); }

// Channel c of pixel (x, y): every sample a different-looking value over the whole range.
unsigned sample(const PngSpec& s, int x, int y, int c) {
  const unsigned v = unsigned(x * 37 + y * 91 + c * 53 + (x ^ y) * 7) * 2654435761u >> 9;
  return s.colorType == 3 ? v % paletteSize(s) : v & ((1u << s.bitDepth) - 1);
}

// The colour key of a grey or RGB tRNS: the samples of one pixel in the image.
bool isKey(const PngSpec& s, int x, int y) {
  if (!s.transparency || (s.colorType != 0 && s.colorType != 2)) return false;
  for (int c = 0; c < channels(s.colorType); ++c)
    if (sample(s, x, y, c) != sample(s, 2, 1, c)) return false;
  return true;
}

// What a reader must make of the file: 8-bit RGBA, low depths scaled up to
// 0-255, 16 bits cut to their high byte, tRNS turned into alpha.
Bytes expectedRgba(const PngSpec& s, int w, int h) {
  const auto to8 = [&](unsigned v) {
    return uint8_t(s.bitDepth == 16 ? v >> 8 : v * 255 / ((1u << s.bitDepth) - 1));
  };
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t px[4] = {0, 0, 0, 255};
      if (s.colorType == 3) {
        const unsigned i = sample(s, x, y, 0);
        for (int c = 0; c < 3; ++c) px[c] = paletteColour(i, c);
        if (s.transparency && i < std::size(kPaletteAlpha)) px[3] = kPaletteAlpha[i];
      } else {
        const bool grey = s.colorType == 0 || s.colorType == 4;
        for (int c = 0; c < 3; ++c) px[c] = to8(sample(s, x, y, grey ? 0 : c));
        if (s.colorType == 4 || s.colorType == 6) px[3] = to8(sample(s, x, y, grey ? 1 : 3));
        if (isKey(s, x, y)) px[3] = 0;
      }
      out.insert(out.end(), px, px + 4);
    }
  return out;
}

// Writes a w x h PNG of the given kind, each scanline unfiltered; Adam7
// passes when interlaced.
Bytes makePng(const PngSpec& s, int w, int h) {
  auto rowBytes = [&](int x0, int dx, int y) {
    Bytes row(1, 0);  // filter: none
    unsigned acc = 0;
    int bits = 0;
    for (int x = x0; x < w; x += dx)
      for (int c = 0; c < channels(s.colorType); ++c) {
        acc = acc << s.bitDepth | sample(s, x, y, c);
        bits += s.bitDepth;
        while (bits >= 8) row.push_back(uint8_t(acc >> (bits -= 8)));
      }
    if (bits) row.push_back(uint8_t(acc << (8 - bits)));
    return row;
  };
  Bytes raw;
  if (!s.interlaced) {
    for (int y = 0; y < h; ++y) {
      const Bytes row = rowBytes(0, 1, y);
      raw.insert(raw.end(), row.begin(), row.end());
    }
  } else {
    const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int p = 0; p < 7; ++p) {
      if (x0[p] >= w) continue;  // an empty pass has no rows at all
      for (int y = y0[p]; y < h; y += dy[p]) {
        const Bytes row = rowBytes(x0[p], dx[p], y);
        raw.insert(raw.end(), row.begin(), row.end());
      }
    }
  }
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32(ihdr, uint32_t(w));
  put32(ihdr, uint32_t(h));
  ihdr.insert(ihdr.end(), {uint8_t(s.bitDepth), uint8_t(s.colorType), 0, 0, uint8_t(s.interlaced)});
  chunk(png, "IHDR", ihdr);
  if (s.colorType == 3) {
    Bytes plte;
    for (unsigned i = 0; i < paletteSize(s); ++i)
      for (int c = 0; c < 3; ++c) plte.push_back(paletteColour(i, c));
    chunk(png, "PLTE", plte);
  }
  if (s.transparency) {
    if (s.colorType == 3) chunk(png, "tRNS", Bytes(std::begin(kPaletteAlpha), std::end(kPaletteAlpha)));
    if (s.colorType == 0 || s.colorType == 2) {
      Bytes key;  // two bytes a channel, whatever the depth
      for (int c = 0; c < channels(s.colorType); ++c)
        key.insert(key.end(), {uint8_t(sample(s, 2, 1, c) >> 8), uint8_t(sample(s, 2, 1, c))});
      chunk(png, "tRNS", key);
    }
  }
  uLongf size = compressBound(uLong(raw.size()));
  Bytes z(size);
  compress(z.data(), &size, raw.data(), uLong(raw.size()));
  z.resize(size);
  // Two data chunks, as most writers split them.
  chunk(png, "IDAT", Bytes(z.begin(), z.begin() + std::ptrdiff_t(z.size() / 2)));
  chunk(png, "IDAT", Bytes(z.begin() + std::ptrdiff_t(z.size() / 2), z.end()));
  chunk(png, "IEND", {});
  return png;
}

TEST(ImageDecoderPng, EveryKindOfPngDecodesToItsKnownPixels) {
  const PngSpec kinds[] = {
      {"grey 1-bit", 0, 1, false, false},
      {"grey 4-bit with a transparent value", 0, 4, false, true},
      {"grey 8-bit", 0, 8, false, false},
      {"grey 16-bit", 0, 16, false, false},
      {"RGB 8-bit", 2, 8, false, false},
      {"RGB 8-bit with a transparent colour", 2, 8, false, true},
      {"RGB 16-bit", 2, 16, false, false},
      {"RGB 16-bit with a transparent colour", 2, 16, false, true},
      {"palette 4-bit", 3, 4, false, false},
      {"palette 8-bit with alpha", 3, 8, false, true},
      {"grey + alpha 8-bit", 4, 8, false, false},
      {"RGBA 8-bit", 6, 8, false, false},
      {"RGBA 16-bit", 6, 16, false, false},
      {"RGBA 8-bit interlaced", 6, 8, true, false},
      {"palette 2-bit interlaced", 3, 2, true, true},
  };
  for (const auto& kind : kinds) {
    // Odd sizes leave interlace passes empty.
    for (const auto& [w, h] : {std::pair{13, 11}, {1, 1}, {3, 9}}) {
      SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(w) + " x " + std::to_string(h));
      const Bytes png = makePng(kind, w, h);
      const Bytes expected = expectedRgba(kind, w, h);
      DecodedImage image;
      std::string error;
      ASSERT_TRUE(decodeImage(png, image, &error)) << error;
      EXPECT_EQ(image.width, w);
      EXPECT_EQ(image.height, h);
      EXPECT_EQ(image.rgba, expected);
    }
  }
}

}  // namespace
}  // namespace eng
