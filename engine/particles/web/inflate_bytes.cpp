// Inflating in the browser build, which has no zlib: stb_image's inflater
// (compiled into the render layer for PNGs) does the work. It takes zlib
// streams and raw deflate, so a gzip header is read and skipped here.
#include <stb_image.h>

#include <climits>
#include <cstdlib>

#include "engine/particles/embedded_image.h"

namespace eng {

namespace {

// The offset of the deflate data after a gzip header (RFC 1952), or 0 when
// the header is malformed.
size_t gzipPayloadOffset(const std::vector<unsigned char>& b) {
  if (b.size() < 18 || b[0] != 0x1f || b[1] != 0x8b || b[2] != 8) return 0;
  const unsigned flags = b[3];
  size_t at = 10;
  if (flags & 4) {  // FEXTRA
    if (at + 2 > b.size()) return 0;
    at += 2 + (b[at] | (b[at + 1] << 8));
  }
  for (unsigned bit : {8u, 16u}) {  // FNAME, FCOMMENT: zero-terminated
    if (!(flags & bit)) continue;
    while (at < b.size() && b[at] != 0) ++at;
    ++at;
  }
  if (flags & 2) at += 2;              // FHCRC
  return at + 8 <= b.size() ? at : 0;  // the trailer (CRC, size) must follow
}

}  // namespace

std::optional<std::vector<unsigned char>> inflateBytes(const std::vector<unsigned char>& in,
                                                       size_t maxBytes) {
  if (in.empty() || in.size() > INT_MAX) return std::nullopt;
  const bool gzip = in.size() >= 2 && in[0] == 0x1f && in[1] == 0x8b;
  const size_t start = gzip ? gzipPayloadOffset(in) : 0;
  if (gzip && start == 0) return std::nullopt;
  int length = 0;
  char* raw = stbi_zlib_decode_malloc_guesssize_headerflag(
      reinterpret_cast<const char*>(in.data()) + start, int(in.size() - start), 16384, &length, gzip ? 0 : 1);
  if (!raw) return std::nullopt;
  std::optional<std::vector<unsigned char>> out;
  if (length >= 0 && size_t(length) <= maxBytes) out.emplace(raw, raw + length);
  std::free(raw);
  return out;
}

}  // namespace eng
