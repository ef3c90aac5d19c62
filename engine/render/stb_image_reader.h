#pragma once

#include <string>
#include <vector>

#include "engine/render/image_decoder.h"

namespace eng {

// Decodes image bytes into RGBA through stb_image, after reading the size
// from the header: an image over kMaxImageSide a side is refused before any
// pixel memory is taken, with `tooLarge` set and its size left in `out`.
// False, with the reason in `error`, when refused or broken. The PNG path of
// every build, and the browser build's JPEGs.
bool decodeWithStbImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
                        bool* tooLarge);

}  // namespace eng
