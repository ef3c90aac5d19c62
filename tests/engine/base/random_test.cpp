#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Draws come from the one shared generator; each test seeds it so the
// outcome does not depend on the order the tests run in.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Random::shared().seed(12345u); }
  void TearDown() override { eng::Random::shared().seed(5489u); }
};

TEST_F(RandomTest, SameSeedGivesTheSameDraws) {
  eng::Random& r = eng::Random::shared();
  auto draw = [&] {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.uniformInt(0, 1000));
      out.push_back(r.uniformReal(-1.0f, 1.0f));
    }
    return out;
  };
  r.seed(2024u);
  const std::vector<double> first = draw();
  r.seed(2024u);
  EXPECT_EQ(draw(), first);
  r.seed(2025u);
  EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, UniformIntCoversBothEndsAndNothingOutside) {
  struct Case {
    int a, b;
  };
  // Ranges the game draws from: praise rules 0..6, 0..13, 1..7, the title wait 2..3.
  for (const Case c : {Case{0, 6}, Case{0, 13}, Case{1, 7}, Case{2, 3}, Case{-3, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
    std::map<int, int> seen;
    const int draws = 200 * (c.b - c.a + 1);
    for (int i = 0; i < draws; ++i) ++seen[eng::Random::shared().uniformInt(c.a, c.b)];
    EXPECT_EQ(seen.begin()->first, c.a);
    EXPECT_EQ(seen.rbegin()->first, c.b);
    EXPECT_EQ(int(seen.size()), c.b - c.a + 1);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 100) << value;  // roughly uniform
  }
}

TEST_F(RandomTest, UniformRealStaysInTheHalfOpenInterval) {
  eng::Random& r = eng::Random::shared();
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.uniformReal(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  // A tiny interval next to a float boundary still never yields its upper end.
  for (int i = 0; i < 20000; ++i) ASSERT_LT(r.uniformReal(1.0f, 1.0000002f), 1.0000002f);
}

TEST_F(RandomTest, EmptyRangesGiveTheLowerBound) {
  EXPECT_EQ(eng::Random::shared().uniformInt(5, 5), 5);
  EXPECT_EQ(eng::Random::shared().uniformInt(5, 2), 5);
  EXPECT_EQ(eng::Random::shared().uniformReal(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(eng::Random::shared().uniformReal(3.0f, 1.0f), 3.0f);
}

}  // namespace
