// The PNG reader of this build against stb_image as the reference, on every
// kind of PNG a tool might write (colour types, bit depths, palettes with
// transparency, interlacing) and on the game's own built images.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace eng {
namespace {

using Bytes = std::vector<unsigned char>;

// PNG stores numbers high byte first: 0x01020304 is written as 01 02 03 04.
void put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (24 - 8 * i)));
}

// The length counts the data alone, but the checksum covers the type and the data, hence start is
// taken after the length is written. Exactly four characters of type are copied, without the
// terminator.
void chunk(Bytes& png, const char* type, const Bytes& data) {
  put32(png, uint32_t(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// The colour type and bit depth go into the header as given, so a spec has to use a pair that PNG
// allows.
struct PngSpec {
  const char* name;
  int colorType;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int bitDepth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

// A palette pixel is a single index, so type 3 counts as one channel, like grey.
int channels(int colorType) { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }

// Writes a w x h PNG of the given kind, every sample a different-looking
// value, each scanline unfiltered; Adam7 passes when interlaced.
Bytes makePng(const PngSpec& s, int w, int h) {
  // A palette has at most one entry per value the bit depth can hold.
  const unsigned paletteSize = std::min(16u, 1u << s.bitDepth);
  // Values are cut to the range of the bit depth, or to existing palette entries. Pixel (1, 0)
  // gives 37 + 7 = 44, which is 44 at 8 bits and 44 & 15 = 12 at 4 bits.
  auto sample = [&](int x, int y, int c) {
    const unsigned v = unsigned(x * 37 + y * 91 + c * 53 + (x ^ y) * 7);
    return s.colorType == 3 ? v % paletteSize : v & ((1u << s.bitDepth) - 1);
  };
  // Packs the samples high bits first, across byte borders. At 1 bit, 13 pixels fill one byte and
  // leave 5 bits, which are shifted left by 3 to fill out the last byte. Fewer than 8 bits wait in
  // acc before each sample, so at most 23 are in use, and the cast drops older ones.
  auto rowBytes = [&](int x0, int dx, int y) {
    Bytes row(1, 0);  // filter: none
    unsigned acc = 0;
    int bits = 0;
    for (int x = x0; x < w; x += dx)
      for (int c = 0; c < channels(s.colorType); ++c) {
        acc = acc << s.bitDepth | sample(x, y, c);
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
    // Start and step of each Adam7 pass, by column and by row.
    const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int p = 0; p < 7; ++p) {
      // rowBytes would still return a filter byte for such a pass and shift all the data after it.
      // Passes without rows need no check, as the loop below doesn't run; a 1 x 1 image gets data
      // from the first pass alone.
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
  // After depth and colour type come the compression and filter methods, both 0, then the
  // interlace flag, where 1 means Adam7.
  ihdr.insert(ihdr.end(), {uint8_t(s.bitDepth), uint8_t(s.colorType), 0, 0, uint8_t(s.interlaced)});
  chunk(png, "IHDR", ihdr);
  if (s.colorType == 3) {
    Bytes plte;
    for (unsigned i = 0; i < paletteSize; ++i)
      plte.insert(plte.end(), {uint8_t(i * 16), uint8_t(255 - i * 9), uint8_t(i * i)});
    chunk(png, "PLTE", plte);
  }
  // PNG wants tRNS after PLTE and before the image data. It may not have more entries than the
  // palette, so a transparent palette needs at least 2 bits here.
  if (s.transparency) {
    if (s.colorType == 3) chunk(png, "tRNS", {0, 60, 128});  // the first three entries
    // A grey key takes two bytes whatever the depth. It is the value of pixel (1, 0), so at 4 bits
    // the bytes are 0 and 12.
    if (s.colorType == 0) chunk(png, "tRNS", {uint8_t(sample(1, 0, 0) >> 8), uint8_t(sample(1, 0, 0))});
    if (s.colorType == 2) {
      Bytes key;
      // The key is the colour of pixel (2, 1), so at least one pixel matches it in the 13 x 11 and
      // 3 x 9 images.
      for (int c = 0; c < 3; ++c)
        key.insert(key.end(), {uint8_t(sample(2, 1, c) >> 8), uint8_t(sample(2, 1, c))});
      chunk(png, "tRNS", key);
    }
  }
  uLongf size = compressBound(uLong(raw.size()));
  Bytes z(size);
  compress(z.data(), &size, raw.data(), uLong(raw.size()));
  // compress has set size to the real length; the rest of the worst-case buffer must not reach the
  // file.
  z.resize(size);
  // Two data chunks, as most writers split them.
  chunk(png, "IDAT", Bytes(z.begin(), z.begin() + std::ptrdiff_t(z.size() / 2)));
  // The split ignores the structure of the compressed stream, so a reader has to treat both chunks
  // as one.
  chunk(png, "IDAT", Bytes(z.begin() + std::ptrdiff_t(z.size() / 2), z.end()));
  chunk(png, "IEND", {});
  return png;
}

// Asks stb_image for four channels whatever the file holds, to match the decoder's RGBA. A failed
// load gives an empty result.
Bytes stbPixels(const Bytes& png) {
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  Bytes out;
  if (px) out.assign(px, px + size_t(w) * size_t(h) * 4);
  stbi_image_free(px);
  return out;
}

TEST(PngReader, EveryKindOfPngDecodesAsStbImageDoes) {
  const PngSpec kinds[] = {
      {"grey 1-bit", 0, 1, false, false},
      {"grey 4-bit with a transparent value", 0, 4, false, true},
      {"grey 8-bit", 0, 8, false, false},
      {"grey 16-bit", 0, 16, false, false},
      {"RGB 8-bit", 2, 8, false, false},
      {"RGB 8-bit with a transparent colour", 2, 8, false, true},
      {"RGB 16-bit", 2, 16, false, false},
      {"palette 4-bit", 3, 4, false, false},
      {"palette 8-bit with alpha", 3, 8, false, true},
      {"grey + alpha 8-bit", 4, 8, false, false},
      {"RGBA 8-bit", 6, 8, false, false},
      {"RGBA 16-bit", 6, 16, false, false},
      {"RGBA 8-bit interlaced", 6, 8, true, false},
      {"palette 2-bit interlaced", 3, 2, true, true},
  };
  for (const auto& kind : kinds) {
    for (const auto& [w, h] :
         {std::pair{13, 11}, {1, 1}, {3, 9}}) {  // odd sizes leave interlace passes empty
      SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(w) + " x " + std::to_string(h));
      const Bytes png = makePng(kind, w, h);
      const Bytes expected = stbPixels(png);
      // Makes sure the reference itself could read the file before anything is compared with it.
      ASSERT_FALSE(expected.empty()) << stbi_failure_reason();
      DecodedImage image;
      std::string error;
      ASSERT_TRUE(decodeImage(png, image, &error)) << error;
      EXPECT_EQ(image.width, w);
      EXPECT_EQ(image.height, h);
      EXPECT_EQ(image.rgba, expected);
    }
  }
}

TEST(PngReader, DamageInsideTheImageDataIsAnError) {
  const Bytes good = makePng({"RGBA", 6, 8, false, false}, 16, 16);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut in the image data", Bytes(good.begin(), good.begin() + 60)},
      {"no data chunk",
       [&] {
         Bytes png(good.begin(), good.begin() + 33);  // signature and IHDR
         chunk(png, "IEND", {});
         return png;
       }()},
      {"deflate stream of garbage",
       [&] {
         Bytes png(good.begin(), good.begin() + 33);
         chunk(png, "IDAT", Bytes(40, 0xEE));
         chunk(png, "IEND", {});
         return png;
       }()},
      {"bad colour type",
       [&] {
         Bytes png = good;
         // Byte 25 is the colour type, after the signature (8), length and type (8), both sides
         // (8) and the bit depth (1). PNG defines no type 5.
         png[25] = 5;
         return png;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeImage(c.bytes, image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST(PngReader, TheGamesImagesDecodeAsStbImageDoes) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(TAMBUREL_ASSET_DIR)) GTEST_SKIP() << "no built assets in " << TAMBUREL_ASSET_DIR;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(TAMBUREL_ASSET_DIR)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    const Bytes png{std::istreambuf_iterator<char>(in), {}};
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodeImage(png, image, &error)) << entry.path() << ": " << error;
    ASSERT_EQ(image.rgba, stbPixels(png)) << entry.path();
    ++compared;
  }
  // Without this, a folder holding no PNG would pass with nothing compared.
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace eng
