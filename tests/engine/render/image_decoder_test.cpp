#include "engine/render/image_decoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

std::vector<unsigned char> encodePng(int w, int h) {
  std::vector<unsigned char> out;
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 90);
  // The callback appends, so it does not matter in how many pieces the writer hands over the file.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &out, w, h, 4, px.data(), w * 4);
  return out;
}

// A real PNG whose header is rewritten to claim another size, with a good
// checksum, as a hostile or damaged file would.
std::vector<unsigned char> pngClaiming(uint32_t w, uint32_t h) {
  std::vector<unsigned char> png = encodePng(4, 4);
  const auto be32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
  };
  be32(16, w);  // after the signature (8), the chunk length (4) and "IHDR" (4)
  be32(20, h);
  // The checksum covers the chunk type and the 13 header bytes, 17 in all from offset 12, and is
  // stored right after them at 29. Without a new one a reader could refuse the file for its
  // checksum instead of its size.
  be32(29, uint32_t(crc32(0, png.data() + 12, 17)));
  return png;
}

// `noisy`: pixels of every value, so that most of the file is image data.
std::vector<unsigned char> encodeJpeg(int w, int h, bool noisy = false) {
  std::vector<unsigned char> out;
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 90);
  if (noisy)
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 2654435761u >> 13);
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &out, w, h, 4, px.data(), 90);
  return out;
}

// A JPEG with one marker segment's bytes changed: `marker` is the byte after
// FF, `at` counts from the segment's length field.
std::vector<unsigned char> jpegPatched(unsigned char marker, size_t at, std::vector<unsigned char> with) {
  std::vector<unsigned char> jpg = encodeJpeg(8, 8);
  // Starts after the two-byte start marker and patches the first match only; with no match the
  // JPEG comes back unchanged. An `at` of 3 skips the length (2) and one more byte: in C0 that is
  // the sample precision, so the patch lands on height then width, and in C4 the table id, so it
  // lands on the sixteen code counts. 0x2EE0 is 12000.
  for (size_t i = 2; i + 1 < jpg.size(); ++i) {
    if (jpg[i] == 0xFF && jpg[i + 1] == marker) {
      std::copy(with.begin(), with.end(), jpg.begin() + std::ptrdiff_t(i + 2 + at));
      break;
    }
  }
  return jpg;
}

TEST(ImageDecoder, SizesOverTheLimitAreRefusedFromTheHeader) {
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    bool ok;
  } cases[] = {
      {"small", encodePng(3, 2), true},
      {"at the limit", encodePng(kMaxImageSide, 1), true},
      {"one over", encodePng(kMaxImageSide + 1, 1), false},
      {"claims 12000 x 12000", pngClaiming(12000, 12000), false},
      {"claims 1 x 4 billion", pngClaiming(1, 0xFFFFFFF0u), false},
      {"jpeg", encodeJpeg(5, 3), true},
      {"jpeg claims 12000 x 12000", jpegPatched(0xC0, 3, {0x2E, 0xE0, 0x2E, 0xE0}), false},
      // Sixteen code counts adding up to far more than 256 symbols.
      {"jpeg with a bad Huffman table", jpegPatched(0xC4, 3, std::vector<unsigned char>(16, 0xF0)), false},
      {"jpeg cut short",
       [] {
         auto jpg = encodeJpeg(8, 8);
         jpg.resize(40);
         return jpg;
       }(),
       false},
      // A file cut in its image data decodes with the rest grey: refused.
      {"jpeg cut in half",
       [] {
         auto jpg = encodeJpeg(64, 64, true);
         jpg.resize(jpg.size() / 2);
         return jpg;
       }(),
       false},
      {"jpeg with a stray marker in its image data",
       [] {
         auto jpg = encodeJpeg(64, 64, true);
         jpg[jpg.size() * 3 / 4] = 0xFF;
         jpg[jpg.size() * 3 / 4 + 1] = 0xD3;  // a restart marker where none is due
         return jpg;
       }(),
       false},
      {"png chunk longer than the file",
       [] {
         auto png = encodePng(4, 4);
         png[33] = 0x7F;  // the first chunk after IHDR claims about 2 GB
         return png;
       }(),
       false},
      {"png cut in its image data",
       [] {
         auto png = encodePng(16, 16);
         png.resize(48);
         return png;
       }(),
       false},
      {"png image data that is not deflate",
       [] {
         auto png = encodePng(16, 16);
         std::fill(png.begin() + 41, png.begin() + 49, 0xEE);  // past the first chunk's length and "IDAT"
         return png;
       }(),
       false},
      {"empty", {}, false},
      {"not an image", std::vector<unsigned char>(100, 'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image;
    std::string error;
    EXPECT_EQ(decodeImage(c.bytes, image, &error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(image.rgba.empty());
    }
  }
  std::string error;
  DecodedImage image;
  decodeImage(pngClaiming(12000, 12000), image, &error);
  EXPECT_EQ(error, "12000 x 12000 is over the limit of 4096 x 4096");
}

TEST(ImageDecoder, ReadImageSizeReadsOnlyTheHeader) {
  // A PNG's size ends at byte 24: signature 8, length 4, type 4, width 4, height 4. Cutting at 24
  // is therefore enough, and at 23 the height lacks its last byte.
  const auto cut = [](std::vector<unsigned char> b, size_t n) {
    b.resize(n);
    return b;
  };
  // A JPEG whose frame comes after a comment, fill bytes, a restart marker,
  // stray bytes and an APP1 segment claiming a length under 2, all of which
  // libjpeg reads past.
  const auto jpegWithExtras = [] {
    auto jpg = encodeJpeg(7, 5);
    // The comment's length of 5 counts its own two bytes and "hi!". A restart marker such as FF D0
    // has no length field, so a reader must not skip by one there.
    const std::vector<unsigned char> extras = {0xFF, 0xFE, 0,    5,    'h',  'i',  '!',  0xFF, 0xFF,
                                               0xD0, 'x',  0xFF, 0x00, 0xFF, 0xE1, 0x00, 0x01};
    jpg.insert(jpg.begin() + 2, extras.begin(), extras.end());
    return jpg;
  };
  // Here ok means that the size can be read, not that the image decodes: the 12000 x 9000 PNG is
  // true although decodeImage refuses sizes over its limit.
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {"png", encodePng(3, 2), true, 3, 2},
      {"png header alone", cut(encodePng(300, 200), 24), true, 300, 200},
      {"png over the decode limit", pngClaiming(12000, 9000), true, 12000, 9000},
      {"png claims a side past 2^31", pngClaiming(1, 0x80000000u), false, 0, 0},
      {"png claims a side of 0", pngClaiming(0, 5), false, 0, 0},
      {"png cut in the header", cut(encodePng(3, 2), 23), false, 0, 0},
      {"jpeg", encodeJpeg(5, 3), true, 5, 3},
      {"jpeg with markers before the frame", jpegWithExtras(), true, 7, 5},
      {"jpeg claims 12000 x 12000", jpegPatched(0xC0, 3, {0x2E, 0xE0, 0x2E, 0xE0}), true, 12000, 12000},
      {"jpeg cut before its frame", cut(encodeJpeg(8, 8), 30), false, 0, 0},
      {"jpeg segment longer than the file", jpegPatched(0xDB, 0, {0xFF, 0xF0}), false, 0, 0},
      {"jpeg with no frame before its scan", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}, false, 0, 0},
      {"jpeg height left to a later segment", jpegPatched(0xC0, 3, {0, 0}), false, 0, 0},
      {"empty", {}, false, 0, 0},
      {"not an image", std::vector<unsigned char>(100, 'x'), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No case has a side of -1, so a failed read that still wrote to w or h would show up below.
    int w = -1, h = -1;
    EXPECT_EQ(readImageSize(c.bytes, w, h), c.ok);
    DecodedImage image;
    if (decodeImage(c.bytes, image, nullptr)) {  // what decodes has the size read from its header
      EXPECT_TRUE(c.ok);
      EXPECT_EQ(image.width, w);
      EXPECT_EQ(image.height, h);
    }
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_EQ(w, -1);  // left alone
      EXPECT_EQ(h, -1);
    }
  }
}

TEST(ImageDecoder, AnOversizedAssetIsOneLogLineAndNoTexture) {
  const std::string path = render_test::scratchDir() + "claims_huge.png";
  const auto bytes = pngClaiming(12000, 12000);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // cache opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::vector<std::string> logs;
  // The sink holds a reference to logs, so the old one must be put back before logs goes out of
  // scope.
  LogSink old = setLogSink([&](const std::string& l) { logs.push_back(l); });
  EXPECT_EQ(TextureCache::instance().addImage(path), nullptr);
  // The second request for the same path must fail again without adding a second log line.
  EXPECT_EQ(TextureCache::instance().addImage(path), nullptr);
  setLogSink(old);
  EXPECT_EQ(logs, std::vector<std::string>{"broken image " + path +
                                           ": 12000 x 12000 is over the limit of 4096 x 4096"});
  TextureCache::instance().removeAll();
}

}  // namespace
}  // namespace eng
