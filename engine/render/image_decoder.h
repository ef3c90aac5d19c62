#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The largest image side the game decodes. A PNG or JPEG header can claim
// any size; 4096 x 4096 RGBA is already 64 MB, and no asset comes near it.
constexpr int kMaxImageSide = 4096;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, top row first
};

// Decodes PNG (stb_image) or JPEG (libjpeg-turbo; stb_image in the browser build) bytes into RGBA. The size
// is read from the header first, so an image over kMaxImageSide a side is refused before any pixel memory is
// taken. False, with the reason in `error`, when refused or broken.
bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error);

// The size of a PNG (IHDR) or JPEG (start of frame) from its header alone, without decoding. False, with the
// reason in `error`, when the header is unreadable or the size is over kMaxImageSide; a broken body is only
// found by decodeImage.
bool readImageSize(const std::vector<unsigned char>& bytes, int& width, int& height, std::string* error);

}  // namespace eng
