/*
 * Builds particle plist files in memory for the tests. plist wraps key and value pairs in the XML
 * frame, while deflateWith and base64 are chained to turn image bytes into text that can be
 * embedded as one of those values.
 */
#pragma once

#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace eng::test {

using PlistEntries = std::vector<std::pair<std::string, std::string>>;

// A particle plist; values starting with '<' are written as they are, others as <real>.
inline std::string plist(const PlistEntries& entries) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [k, v] : entries) {
    // Nothing is escaped, so keys and values must already be valid XML text.
    s += "  <key>" + k + "</key>\n  ";
    s += v.starts_with("<") ? v : "<real>" + v + "</real>";
    s += "\n";
  }
  return s + "</dict>\n</plist>\n";
}

inline std::string base64(const std::vector<unsigned char>& in) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < in.size(); i += 3) {
    // Three bytes become four 6-bit indices: 1, 2, 3 gives 0, 16, 8, 3, which is "AQID".
    const unsigned v = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
  }
  if (i + 1 == in.size()) {
    const unsigned v = in[i] << 16;
    out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    const unsigned v = in[i] << 16 | in[i + 1] << 8;
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
  }
  return out;
}

// windowBits 31 writes a gzip wrapper, 15 a zlib one.
// zlib (windowBits 15), gzip (31) or, with `namedGzip`, gzip with a file
// name, a comment and a header CRC.
inline std::vector<unsigned char> deflateWith(const std::vector<unsigned char>& in, int windowBits,
                                              bool namedGzip = false) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // zlib keeps a pointer to the header until deflate has written it, so header and both strings
  // must outlive the if block.
  gz_header header{};
  char name[] = "sparkle.png", comment[] = "made by a test";
  if (namedGzip) {
    header.name = reinterpret_cast<Bytef*>(name);
    header.comment = reinterpret_cast<Bytef*>(comment);
    header.hcrc = 1;
    deflateSetHeader(&zs, &header);
  }
  // Sized after the header is set so that the bound includes it; the single deflate call below
  // needs room for the whole output.
  std::vector<unsigned char> out(deflateBound(&zs, uLong(in.size())) + 64);
  zs.next_in = const_cast<unsigned char*>(in.data());
  zs.avail_in = unsigned(in.size());
  zs.next_out = out.data();
  zs.avail_out = unsigned(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace eng::test
