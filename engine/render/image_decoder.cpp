#include "engine/render/image_decoder.h"

#include <climits>

#include "engine/render/jpeg_reader.h"
#include "engine/render/png_reader.h"

namespace eng {

namespace {

bool isJpeg(const std::vector<unsigned char>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

std::string overLimit(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
         std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
}

}  // namespace

bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > size_t(INT_MAX)) return fail("file too large");
  std::string why;
  bool tooLarge = false;
  if (isJpeg(bytes) ? decodeJpeg(bytes, out, &why, &tooLarge) : decodePng(bytes, out, &why, &tooLarge))
    return true;
  out.rgba.clear();
  return fail(tooLarge ? overLimit(out.width, out.height) : why);
}

}  // namespace eng
