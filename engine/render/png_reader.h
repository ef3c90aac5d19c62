#pragma once

#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace eng {

// Decodes PNG bytes into RGBA for decodeImage, which has already checked that
// they are not empty. An image over kMaxImageSide a side is refused from its
// header, before any pixel memory is taken, with `tooLarge` set and its size
// left in `out`. False, with the reason in `error`, when refused or broken.
// Native builds read with libspng straight into `out.rgba`
// (native/png_reader.cpp), the browser build with stb_image (web/).
bool decodePng(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
               bool* tooLarge);

}  // namespace eng
