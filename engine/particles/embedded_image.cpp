/*
 * Turns base64 text into image bytes, inflating them when they start with a gzip or zlib header
 * and passing them on unchanged otherwise. Failures return no value, plus a reason if the caller
 * gave an error string.
 */
#include "engine/particles/embedded_image.h"

#include <array>

namespace eng {

namespace {

constexpr std::array<int8_t, 256> makeBase64Table() {
  std::array<int8_t, 256> t{};
  // -1 marks characters outside the alphabet, which decodeBase64 rejects.
  for (auto& v : t) v = -1;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kBase64 = makeBase64Table();

bool isGzip(const std::vector<unsigned char>& b) { return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b; }

// zlib header: deflate method, 32K window or less, check bits right.
bool isZlib(const std::vector<unsigned char>& b) {
  // For example 0x78 0x9c passes: the low nibble is 8, the high one 7, and 0x789c is 30876, or 31
  // * 996.
  return b.size() >= 2 && (b[0] & 0x0f) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
}

}  // namespace

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (ch == '=') {
      padding = true;
      continue;
    }
    const int v = kBase64[static_cast<unsigned char>(ch)];
    if (v < 0 || padding) return std::nullopt;  // data after padding is not base64 either
    // Old bits fall off the top harmlessly, as only the newest are read. "TWFu" leaves 6, 4, 2 and
    // 0 bits after each character and yields three bytes.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((acc >> bits) & 0xff));
    }
  }
  // Two or three leftover characters leave 4 or 2 bits, which are ignored, so missing padding is
  // accepted.
  if (bits >= 6) return std::nullopt;  // one leftover character carries no whole byte
  return out;
}

std::optional<std::vector<unsigned char>> decodeEmbeddedImage(std::string_view base64, size_t maxBytes,
                                                              std::string* error) {
  auto fail = [&](const char* why) -> std::optional<std::vector<unsigned char>> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto raw = decodeBase64(base64);
  if (!raw) return fail("textureImageData is not base64");
  // Text of only whitespace or padding also ends here.
  if (raw->empty()) return fail("textureImageData is empty");
  if (isGzip(*raw) || isZlib(*raw)) {
    auto inflated = inflateBytes(*raw, maxBytes);
    if (!inflated) return fail("textureImageData does not inflate");
    return inflated;
  }
  if (raw->size() > maxBytes) return fail("textureImageData is too large");
  return raw;  // an uncompressed image file; the image decoder judges it
}

}  // namespace eng
