/*
 * Turns PNG or JPEG bytes into RGBA pixels and refuses oversized input before decoding it.
 * decodeImage() picks the decoder from the leading bytes, and whatever is not JPEG passes
 * pngChunksFit() on its way to stb_image. Both decoders report a reason or a too-large flag, from
 * which decodeImage() makes one error text.
 */
#include "engine/render/image_decoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

#include "engine/render/jpeg_reader.h"
#include "engine/render/stb_image_reader.h"

namespace eng {

namespace {

bool isJpeg(const std::vector<unsigned char>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// stb_image grows its buffer to a data chunk's stated length before reading
// it, so a few hundred bytes could ask for gigabytes. No chunk can be longer
// than what is left of the file.
bool pngChunksFit(const std::vector<unsigned char>& b) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return true;  // not a PNG
  size_t at = 8;
  while (b.size() - at >= 8) {
    // Lengths are stored high byte first: 00 00 01 00 is 256.
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
    // The loop condition leaves at least 8 bytes, so this subtraction cannot wrap, whereas adding
    // `length` to `at` first could overflow a 32-bit size_t.
    if (length > b.size() - at - 8) return false;  // the data alone would run past the end
    at += 8 + length;
    if (b.size() - at < 4) break;
    at += 4;  // the checksum
  }
  return true;
}

}  // namespace

std::string overLimit(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
         std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
}

bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  // stb_image takes the length as an int.
  if (bytes.size() > size_t(INT_MAX)) return fail("file too large");
  const bool jpeg = isJpeg(bytes);
  if (!jpeg && !pngChunksFit(bytes)) return fail("a PNG chunk runs past the end of the file");
  std::string why;
  bool tooLarge = false;
  if (jpeg ? decodeJpeg(bytes, out, &why, &tooLarge) : decodeWithStbImage(bytes, out, &why, &tooLarge))
    return true;
  // Partial pixels are dropped, but width and height stay, since overLimit() reads them next.
  out.rgba.clear();
  return fail(tooLarge ? overLimit(out.width, out.height) : why);
}

bool decodeWithStbImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
                        bool* tooLarge) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
    *error = stbi_failure_reason();
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
    out.width = w;
    out.height = h;
    *tooLarge = true;
    return false;
  }
  // The last argument asks for four channels whatever the file holds, which the copy below relies
  // on.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    *error = stbi_failure_reason();
    return false;
  }
  out.width = w;
  out.height = h;
  // The largest copy is 4096 x 4096 x 4 = 67108864 bytes.
  out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
