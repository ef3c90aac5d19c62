// Image sizes from the header alone, for logic-only runs.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace eng {
namespace {

// Callback for stb_image_write; context is the vector that collects the file, piece after piece.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<unsigned char> encoded(bool jpeg, int w, int h) {
  std::vector<unsigned char> px(size_t(w) * size_t(h) * 4, 90), out;
  if (jpeg)
    stbi_write_jpg_to_func(append, &out, w, h, 4, px.data(), 80);
  else
    stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

TEST(ImageSize, ReadFromPngAndJpegHeadersAndRefusedWhenUnreadableOrTooLarge) {
  std::vector<unsigned char> hugePng = encoded(false, 3, 2);
  hugePng[16] = 0;  // width 0x00010003 in the IHDR: over the limit
  // Byte 17 counts in units of 65536, so the width goes from 3 to 65539 while the height stays 2.
  hugePng[17] = 1;
  std::vector<unsigned char> headerOnlyJpeg = encoded(true, 7, 3);
  headerOnlyJpeg.resize(headerOnlyJpeg.size() / 2);  // the size is still there; the body is cut
  // The PNG cut to 20 bytes ends right after its width, so the height is missing. The JPEG without
  // a frame holds one short APP0 segment and then the end marker, so a reader runs out of segments
  // before it meets a size.
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {"png", encoded(false, 37, 21), true, 37, 21},
      {"jpeg", encoded(true, 45, 19), true, 45, 19},
      {"cut jpeg", headerOnlyJpeg, true, 7, 3},
      {"png over the limit", hugePng, false, 0, 0},
      {"cut png header", std::vector<unsigned char>(hugePng.begin(), hugePng.begin() + 20), false, 0, 0},
      {"jpeg without a frame", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9}, false, 0, 0},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
      {"empty", {}, false, 0, 0},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_EQ(readImageSize(c.bytes, w, h, &error), c.ok) << c.what << ": " << error;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.what;
      EXPECT_EQ(h, c.h) << c.what;
    } else {
      // Only the message is checked for a refused case; w and h are not compared, so the zeros in
      // those rows are filler.
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace eng
