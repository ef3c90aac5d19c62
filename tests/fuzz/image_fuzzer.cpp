// Feeds arbitrary bytes to the image decoder, PNG and JPEG alike, with the
// size limit in force: a header may claim any size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::DecodedImage image;
  std::string error;
  if (eng::decodeImage(std::vector<unsigned char>(data, data + size), image, &error) &&
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    __builtin_trap();
  return 0;
}
