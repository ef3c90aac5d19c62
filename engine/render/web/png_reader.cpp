// PNGs for the browser build, through stb_image: there is no libspng build
// for emscripten here, and the browser build reads only the assets packed
// into it. The native builds read PNGs with libspng (native/png_reader.cpp).
#include "engine/render/png_reader.h"

#include "engine/render/web/stb_image_reader.h"

namespace eng {

bool decodePng(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
               bool* tooLarge) {
  return decodeWithStbImage(bytes, out, error, tooLarge);
}

}  // namespace eng
