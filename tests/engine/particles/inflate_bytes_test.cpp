// Both inflaters, zlib's (native) and stb's (the browser build, also built
// into tamburel_web_inflater_tests here), on the same cases.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/particles/embedded_image.h"
#include "tests/engine/particles/plist_fixture.h"

namespace eng {
namespace {

// Values step by 7 modulo 251 and so repeat every 251 bytes, which gives the compressor something
// to shorten over the 5000 bytes.
std::vector<unsigned char> sample() {
  std::vector<unsigned char> out;
  for (int i = 0; i < 5000; ++i) out.push_back(static_cast<unsigned char>((i * 7) % 251));
  return out;
}

TEST(InflateBytes, ZlibAndGzipStreamsComeBackWhole) {
  const auto data = sample();
  struct Case {
    const char* name;
    std::vector<unsigned char> stream;
  };
  // In zlib's windowBits, 15 asks for a zlib wrapper and 15 + 16 = 31 for a gzip one. The optional
  // gzip header fields have to be skipped before the data starts.
  const std::vector<Case> cases = {
      {"zlib", test::deflateWith(data, 15)},
      {"gzip", test::deflateWith(data, 31)},
      {"gzip with name, comment and header CRC", test::deflateWith(data, 31, true)}};
  for (const Case& c : cases) {
    // The limit equals the output size, so a result that just fits must pass.
    const auto out = inflateBytes(c.stream, data.size());
    ASSERT_TRUE(out.has_value()) << c.name;
    EXPECT_EQ(*out, data) << c.name;
  }
}

TEST(InflateBytes, BrokenStreamsGiveNothing) {
  const auto data = sample();
  auto truncated = test::deflateWith(data, 15);
  truncated.resize(truncated.size() / 2);
  auto corrupt = test::deflateWith(data, 15);
  // Starts at 2 to keep the two-byte zlib header intact, so the damage is in what follows it.
  for (size_t i = 2; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5a;
  const std::vector<unsigned char> gzipHeaderOnly = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
  struct Case {
    const char* name;
    std::vector<unsigned char> stream;
  };
  const std::vector<Case> cases = {
      {"empty", {}}, {"truncated", truncated}, {"corrupt", corrupt}, {"gzip header only", gzipHeaderOnly}};
  // The limit is far above the 5000 sample bytes, so it cannot be the reason for a failure.
  for (const Case& c : cases) EXPECT_FALSE(inflateBytes(c.stream, 1 << 20).has_value()) << c.name;
}

TEST(InflateBytes, StopsAtTheSizeLimit) {
  const std::vector<unsigned char> zeros(1 << 20, 0);
  for (int windowBits : {15, 31}) {
    const auto bomb = test::deflateWith(zeros, windowBits);
    EXPECT_TRUE(inflateBytes(bomb, zeros.size()).has_value()) << windowBits;
    // One byte too few gives no result at all, not a shortened one.
    EXPECT_FALSE(inflateBytes(bomb, zeros.size() - 1).has_value()) << windowBits;
  }
}

}  // namespace
}  // namespace eng
