// JPEGs for the browser build, through stb_image: libjpeg-turbo has no
// emscripten build here. stb_image's JPEG reader can read and write out of
// bounds on damaged Huffman tables, which is acceptable only because the
// browser build reads nothing but the assets packed into it at build time:
// no outside file reaches it. The native builds read JPEGs with
// libjpeg-turbo (engine/render/native/jpeg_reader.cpp).
#include "engine/render/jpeg_reader.h"

#include <stb_image.h>

namespace eng {

bool decodeJpeg(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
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
