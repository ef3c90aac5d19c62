#pragma once

// A runner shot read back as RGBA bytes, for tests that compare frames.
#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

struct ShotPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // empty when the file could not be read
};

inline ShotPicture readShot(const std::filesystem::path& png) {
  ShotPicture p;
  int channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return {};
  p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
  stbi_image_free(data);
  return p;
}
