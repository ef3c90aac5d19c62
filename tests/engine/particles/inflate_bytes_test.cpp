// Both inflaters, zlib's (native) and stb's (the browser build, also built
// into tamburel_web_inflater_tests here), on the same cases.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/particles/embedded_image.h"

namespace eng {
namespace {

std::vector<unsigned char> sample() {
  std::vector<unsigned char> out;
  for (int i = 0; i < 5000; ++i) out.push_back(static_cast<unsigned char>((i * 7) % 251));
  return out;
}

// zlib (15), gzip (31) or gzip with a file name and comment in its header.
std::vector<unsigned char> compress(const std::vector<unsigned char>& in, int windowBits,
                                    bool namedGzip = false) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  gz_header header{};
  char name[] = "sparkle.png", comment[] = "made by a test";
  if (namedGzip) {
    header.name = reinterpret_cast<Bytef*>(name);
    header.comment = reinterpret_cast<Bytef*>(comment);
    header.hcrc = 1;
    deflateSetHeader(&zs, &header);
  }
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

TEST(InflateBytes, ZlibAndGzipStreamsComeBackWhole) {
  const auto data = sample();
  struct Case {
    const char* name;
    std::vector<unsigned char> stream;
  };
  const std::vector<Case> cases = {{"zlib", compress(data, 15)},
                                   {"gzip", compress(data, 31)},
                                   {"gzip with name, comment and header CRC", compress(data, 31, true)}};
  for (const Case& c : cases) {
    const auto out = inflateBytes(c.stream, data.size());
    ASSERT_TRUE(out.has_value()) << c.name;
    EXPECT_EQ(*out, data) << c.name;
  }
}

TEST(InflateBytes, BrokenStreamsGiveNothing) {
  const auto data = sample();
  auto truncated = compress(data, 15);
  truncated.resize(truncated.size() / 2);
  auto corrupt = compress(data, 15);
  for (size_t i = 2; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5a;
  const std::vector<unsigned char> gzipHeaderOnly = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
  struct Case {
    const char* name;
    std::vector<unsigned char> stream;
  };
  const std::vector<Case> cases = {
      {"empty", {}}, {"truncated", truncated}, {"corrupt", corrupt}, {"gzip header only", gzipHeaderOnly}};
  for (const Case& c : cases) EXPECT_FALSE(inflateBytes(c.stream, 1 << 20).has_value()) << c.name;
}

TEST(InflateBytes, StopsAtTheSizeLimit) {
  const std::vector<unsigned char> zeros(1 << 20, 0);
  for (int windowBits : {15, 31}) {
    const auto bomb = compress(zeros, windowBits);
    EXPECT_TRUE(inflateBytes(bomb, zeros.size()).has_value()) << windowBits;
    EXPECT_FALSE(inflateBytes(bomb, zeros.size() - 1).has_value()) << windowBits;
  }
}

}  // namespace
}  // namespace eng
