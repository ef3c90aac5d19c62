#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

// A straight-alpha RGBA image, rows top to bottom.
struct ImageRgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
  uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
  uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
};

// Decodes a PNG or JPEG file; false (with the reason in *error) when it cannot be read.
bool readImage(const std::string& path, ImageRgba& out, std::string* error);
// Encodes a PNG in memory.
std::string encodePng(const ImageRgba& image);

}  // namespace atlas
