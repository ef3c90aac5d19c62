#include "engine/platform/headless/runner_script.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using K = ScriptCommand::Kind;

TEST(RunnerScript, ParsesEveryCommand) {
  const auto r = parseRunnerScript(
      "# a comment line\n"
      "wait 1.5\n"
      "tap 10 20   # trailing comment\n"
      "down 1 2\nmove 3 4\nup 5 6\n"
      "drag 0 0 100 50 0.5\n"
      "back\nbackground\nforeground\n"
      "dump out/tree.json\n"
      "shot my shot.png\n"
      "\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 11u);
  EXPECT_EQ(r.commands[0].kind, K::kWait);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
  EXPECT_EQ(r.commands[1].kind, K::kTap);
  EXPECT_EQ(r.commands[1].from, Vec2(10, 20));
  EXPECT_EQ(r.commands[1].line, 3);
  EXPECT_EQ(r.commands[5].kind, K::kDrag);
  EXPECT_EQ(r.commands[5].to, Vec2(100, 50));
  EXPECT_DOUBLE_EQ(r.commands[5].seconds, 0.5);
  EXPECT_EQ(r.commands[9].file, "out/tree.json");
  EXPECT_EQ(r.commands[10].file, "my shot.png");  // names may hold spaces
}

TEST(RunnerScript, RejectsMalformedLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* mention;
  } cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command"},  {"tap 10\n", "line 1: expected 2 numbers"},
      {"tap 10 x\n", "line 1: expected 2 numbers"},     {"wait -1\n", "line 1: negative wait"},
      {"wait nan\n", "line 1: expected 1 numbers"},     {"wait 1e300\n", "line 1: expected 1 numbers"},
      {"back now\n", "line 1: unexpected text"},        {"\n\ndump\n", "line 3: expected a file name"},
      {"drag 1 2 3 4\n", "line 1: expected 5 numbers"}, {"WAIT 1\n", "line 1: unknown command"},
  };
  for (const auto& c : cases) {
    const auto r = parseRunnerScript(c.text);
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find(c.mention), std::string::npos) << c.text << " gave: " << r.error;
    EXPECT_TRUE(r.commands.empty()) << "a bad script runs nothing";
  }
}

TEST(RunnerScript, FramesRoundToNearest) {
  EXPECT_EQ(framesFor(7.0), 420u);
  EXPECT_EQ(framesFor(0.5), 30u);
  EXPECT_EQ(framesFor(1.0 / 60.0), 1u);
  EXPECT_EQ(framesFor(0), 0u);
  EXPECT_EQ(framesFor(0.004), 0u);
}

}  // namespace
}  // namespace eng
