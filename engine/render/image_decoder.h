#pragma once

#include <algorithm>
#include <cstddef>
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
  bool opaque = false;        // every alpha is 255 (found when premultiplying)
};

// Decodes PNG (stb_image) or JPEG (libjpeg-turbo; stb_image in the browser build) bytes into RGBA. The size
// is read from the header first, so an image over kMaxImageSide a side is refused before any pixel memory is
// taken. False, with the reason in `error`, when refused or broken.
bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error);
// The reason decodeImage gives for an image of w x h over kMaxImageSide.
std::string overLimit(int w, int h);

// Reads the width and height of PNG or JPEG bytes from the header alone, without decoding any pixels (for
// runs that lay out images but never draw them). False when the bytes are neither or the header is cut short
// or broken; true does not promise that the pixels decode.
inline bool readImageSize(const std::vector<unsigned char>& bytes, int& w, int& h) {
  const auto be16 = [&](size_t at) { return int(bytes[at]) << 8 | int(bytes[at + 1]); };
  const auto be32 = [&](size_t at) { return uint32_t(be16(at)) << 16 | uint32_t(be16(at + 2)); };
  static const unsigned char kPng[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  if (bytes.size() >= 24 && std::equal(kPng, kPng + 16, bytes.begin())) {
    const uint32_t pw = be32(16), ph = be32(20);
    // PNG sides are 1 to 2^31 - 1.
    if (pw < 1 || ph < 1 || pw > 0x7FFFFFFFu || ph > 0x7FFFFFFFu) return false;
    w = int(pw);
    h = int(ph);
    return true;
  }
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  // JPEG: walk the marker segments up to the first start of frame, which holds the size.
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    const unsigned char marker = bytes[at + 1];
    // Stray bytes (FF 00 among them) and fill bytes before a marker, which decoders skip too.
    if (bytes[at] != 0xFF || marker == 0x00 || marker == 0xFF) {
      at += bytes[at] == 0xFF && marker == 0x00 ? 2 : 1;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;           // markers without a length
    if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) return false;  // image data before a frame
    const size_t length = size_t(be16(at));
    if (length > bytes.size() - at) return false;
    // Start of frame: C0 to CF but for DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 7) return false;
      const int jh = be16(at + 3), jw = be16(at + 5);
      if (jw < 1 || jh < 1) return false;  // a height of 0 comes later in a DNL segment: not worth reading
      w = jw;
      h = jh;
      return true;
    }
    at += std::max<size_t>(length, 2);  // a length under 2 still has its own two bytes, as decoders read it
  }
  return false;
}

}  // namespace eng
