// Inflating with zlib, on every platform that has it.
#include <zlib.h>

#include <array>
#include <climits>

#include "engine/particles/embedded_image.h"

namespace eng {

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

}  // namespace eng
