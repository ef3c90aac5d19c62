// Feeds arbitrary bytes to the image decoder, PNG and JPEG alike, with the
// size limit in force: a header may claim any size. Whatever decodes must
// have the size that readImageSize reads from the header alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  int w = 0, h = 0;
  const bool sized = eng::readImageSize(bytes, w, h);
  eng::DecodedImage image;
  std::string error;
  if (eng::decodeImage(bytes, image, &error) &&
      (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4 || !sized || w != image.width ||
       h != image.height))
    __builtin_trap();
  return 0;
}
