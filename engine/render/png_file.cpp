/*
 * Undoes the alpha premultiplication in its own copy of the pixels, then has stb_image_write
 * encode them.
 */
#include "engine/render/png_file.h"

#include <stb_image_write.h>

namespace eng {

bool savePremultipliedPng(const std::string& path, int width, int height, std::vector<uint8_t> rgba) {
  if (width < 1 || height < 1 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero; 255 changes nothing.
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128.
      const unsigned v = (rgba[i + c] * 255u + a / 2) / a;
      // A colour above its alpha would pass 255 and wrap in the cast.
      rgba[i + c] = uint8_t(v > 255 ? 255 : v);
    }
  }
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace eng
