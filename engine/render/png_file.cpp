#include "engine/render/png_file.h"

#include <stb_image_write.h>

#include "engine/base/regular_file.h"

namespace eng {

bool savePremultipliedPng(const std::string& path, int width, int height, std::vector<uint8_t> rgba,
                          std::string* why) {
  if (width < 1 || height < 1 || rgba.size() < size_t(width) * size_t(height) * 4) {
    if (why) *why = "no picture to write";
    return false;
  }
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      const unsigned v = (rgba[i + c] * 255u + a / 2) / a;
      rgba[i + c] = uint8_t(v > 255 ? 255 : v);
    }
  }
  // Encoded in memory and written whole through our own writer: stb's file
  // writer ignores a failed write (a full disk gave a cut file and "true").
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    if (why) *why = "the picture could not be encoded";
    return false;
  }
  return replaceFile(path, png.data(), png.size(), why);
}

}  // namespace eng
