// JPEGs for the browser build, through stb_image: libjpeg-turbo has no
// emscripten build here. stb_image's JPEG reader can read and write out of
// bounds on damaged Huffman tables, which is acceptable only because the
// browser build reads nothing but the assets packed into it at build time:
// no outside file reaches it. The native builds read JPEGs with
// libjpeg-turbo (engine/render/native/jpeg_reader.cpp).
#include "engine/render/jpeg_reader.h"

#include "engine/render/stb_image_reader.h"

namespace eng {

bool decodeJpeg(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
                bool* tooLarge) {
  return decodeWithStbImage(bytes, out, error, tooLarge);
}

}  // namespace eng
