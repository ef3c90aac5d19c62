/*
 * Moves images between files and tightly packed four-byte RGBA pixels using stb, whose function
 * bodies are compiled here with only the PNG and JPEG decoders.
 */
#include "tools/atlas/image_rgba.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace atlas {

bool readImage(const std::string& path, ImageRgba& out, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output whatever the file holds; `channels` receives the file's own
  // count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  out.width = w;
  out.height = h;
  // Copied before stb's buffer is freed; a 3x2 image takes 24 bytes.
  out.pixels.assign(data, data + size_t(w) * h * 4);
  stbi_image_free(data);
  return true;
}

std::string encodePng(const ImageRgba& image) {
  std::string out;
  // The result stays empty if stb fails to encode.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
      },
      &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
  return out;
}

}  // namespace atlas
