#include "engine/particles/embedded_image.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace eng {

namespace {

constexpr std::array<int8_t, 256> makeBase64Table() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kBase64 = makeBase64Table();

bool isGzip(const std::vector<unsigned char>& b) { return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b; }

// zlib header: deflate method, 32K window or less, check bits right.
bool isZlib(const std::vector<unsigned char>& b) {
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
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((acc >> bits) & 0xff));
    }
  }
  if (bits >= 6) return std::nullopt;  // one leftover character carries no whole byte
  return out;
}

std::optional<std::vector<unsigned char>> inflateBytes(const std::vector<unsigned char>& in,
                                                       size_t maxBytes) {
  if (in.empty() || in.size() > UINT_MAX) return std::nullopt;
  z_stream zs{};
  // 15 + 32: accept both zlib and gzip headers.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  std::vector<unsigned char> out;
  std::array<unsigned char, 16384> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const size_t got = chunk.size() - zs.avail_out;
    if (out.size() + got > maxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);
    // No progress with input left means a truncated stream.
    if (rc == Z_OK && got == 0 && zs.avail_in == 0) rc = Z_BUF_ERROR;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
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
