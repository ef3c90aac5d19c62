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
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
    if (length > b.size() - at - 8) return false;  // the data alone would run past the end
    at += 8 + length;
    if (b.size() - at < 4) break;
    at += 4;  // the checksum
  }
  return true;
}

std::string overLimit(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
         std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
}

uint32_t bigEndian(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + size_t(i)];
  return v;
}

bool pngSize(const std::vector<unsigned char>& b, uint32_t& w, uint32_t& h) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const unsigned char kIhdr[4] = {'I', 'H', 'D', 'R'};
  // The signature, then IHDR first: length 13, type, width, height.
  if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin()) || bigEndian(b, 8, 4) != 13 ||
      !std::equal(kIhdr, kIhdr + 4, b.begin() + 12))
    return false;
  w = bigEndian(b, 16, 4);
  h = bigEndian(b, 20, 4);
  return true;
}

// Walks the markers up to the first start of frame, which holds the size.
bool jpegSize(const std::vector<unsigned char>& b, uint32_t& w, uint32_t& h) {
  size_t at = 2;
  while (at + 1 < b.size()) {
    if (b[at] != 0xFF) return false;
    const unsigned marker = b[at + 1];
    at += 2;
    if (marker == 0xFF) {  // fill byte
      --at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;       // no length follows
    if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size()) return false;  // image data before any frame
    const size_t length = bigEndian(b, at, 2);
    if (length < 2 || at + length > b.size()) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return false;
      h = bigEndian(b, at + 3, 2);
      w = bigEndian(b, at + 5, 2);
      return true;
    }
    at += length;
  }
  return false;
}

}  // namespace

bool readImageSize(const std::vector<unsigned char>& bytes, int& width, int& height, std::string* error) {
  uint32_t w = 0, h = 0;
  const bool read = isJpeg(bytes) ? jpegSize(bytes, w, h) : pngSize(bytes, w, h);
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!read) return fail(bytes.empty() ? "empty file" : "no PNG or JPEG header");
  if (w < 1 || h < 1) return fail("the header gives no size");
  if (w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide))
    return fail(overLimit(int(std::min(w, uint32_t(INT_MAX))), int(std::min(h, uint32_t(INT_MAX)))));
  width = int(w);
  height = int(h);
  return true;
}

bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > size_t(INT_MAX)) return fail("file too large");
  const bool jpeg = isJpeg(bytes);
  if (!jpeg && !pngChunksFit(bytes)) return fail("a PNG chunk runs past the end of the file");
  std::string why;
  bool tooLarge = false;
  if (jpeg ? decodeJpeg(bytes, out, &why, &tooLarge) : decodeWithStbImage(bytes, out, &why, &tooLarge))
    return true;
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
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    *error = stbi_failure_reason();
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
