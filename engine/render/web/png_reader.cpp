// PNGs for the browser build, through stb_image: there is no libspng build
// for emscripten here, and the browser build reads only the assets packed
// into it. The native builds read PNGs with libspng (native/png_reader.cpp).
#include "engine/render/png_reader.h"

#include "engine/render/web/stb_image_reader.h"

namespace eng {

bool decodePng(const std::vector<unsigned char>& bytes, DecodedImage& out, ImageAlpha alpha,
               std::string* error, bool* tooLarge) {
  if (!decodeWithStbImage(bytes, out, error, tooLarge)) return false;
  if (alpha == ImageAlpha::Premultiplied) premultiplyAlpha(out.rgba.data(), out.rgba.size() / 4);
  return true;
}

}  // namespace eng
