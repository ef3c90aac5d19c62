/*
 * Checks the parser that turns a headless run's script text into a list of commands, and the
 * conversion of seconds into frames. Each parsing test passes a whole script to parseRunnerScript
 * and looks first at ok(), then at either the commands or the error. The result is all or nothing:
 * one bad line leaves an error that names it and no commands. The tests share no state, so their
 * order does not matter.
 */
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
  // Comment lines and blank lines yield no command, so 13 lines of text give 11 entries.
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
    // Matched as a substring, so the rest of the message may change freely. NaN and 1e300 fail as
    // numbers, while 100000000 is read and then refused by the hour limit.
    const char* mention;
  } cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command"},
      {"tap 10\n", "line 1: expected 2 numbers"},
      {"tap 10 x\n", "line 1: expected 2 numbers"},
      {"wait -1\n", "line 1: negative wait"},
      {"wait nan\n", "line 1: expected 1 numbers"},
      {"wait 1e300\n", "line 1: expected 1 numbers"},
      {"back now\n", "line 1: unexpected text"},
      {"\n\ndump\n", "line 3: expected a file name"},
      {"drag 1 2 3 4\n", "line 1: expected 5 numbers"},
      {"WAIT 1\n", "line 1: unknown command"},
      {"wait 3601\n", "line 1: a wait of more than an hour"},
      {"wait 100000000\n", "line 1: a wait of more than an hour"},
      {"drag 1 2 3 4 3600.5\n", "line 1: a drag of more than an hour"},
      {"up 1 2 -1\n", "line 1: the finger is a whole number 0..2147483647"},
      {"tap 1 2 1.5\n", "line 1: the finger is a whole number 0..2147483647"},
      {"down 1 2 2147483648\n", "line 1: the finger is a whole number 0..2147483647"},
      {"cancel 1\n", "line 1: expected 2 numbers"},
      {"move 1 2 1 2\n", "line 1: unexpected text"},
      {"back 1\n", "line 1: unexpected text"},
  };
  for (const auto& c : cases) {
    const auto r = parseRunnerScript(c.text);
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find(c.mention), std::string::npos) << c.text << " gave: " << r.error;
    // In the first case "wait 1" is valid, yet it is dropped along with the bad line after it.
    EXPECT_TRUE(r.commands.empty()) << "a bad script runs nothing";
  }
}

TEST(RunnerScript, FingerCommandsNameTheirFinger) {
  // Ids grow without end in a browser, so any id an int holds is a finger.
  const auto r = parseRunnerScript(
      "down 1 2 1\nmove 3 4 2\nup 5 6\ntap 7 8 9\ndrag 0 0 1 1 3600 3\ncancel 5 6 2147483647\ntap 1 1 10\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 7u);
  // The finger is the optional last number; "up 5 6" has none and gets 0.
  const int fingers[] = {1, 2, 0, 9, 3, 2147483647, 10};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(r.commands[i].finger, fingers[i]) << i;
  // Exactly an hour is still accepted; the limit refuses only what exceeds it.
  EXPECT_DOUBLE_EQ(r.commands[4].seconds, 3600);
  EXPECT_EQ(r.commands[5].kind, K::kCancel);
  EXPECT_EQ(r.commands[5].from, Vec2(5, 6));
}

// A rejected line is quoted, but never a whole megabyte of it.
TEST(RunnerScript, LongTextsAreRefusedAndQuotedShort) {
  const auto longLine = parseRunnerScript("fly " + std::string(5000, 'x') + "\n");
  ASSERT_FALSE(longLine.ok());
  EXPECT_LT(longLine.error.size(), 200u) << longLine.error;
  // 4 for "fly " plus 5000, without the newline.
  EXPECT_NE(longLine.error.find("(5004 characters)"), std::string::npos) << longLine.error;
  // As one long comment this would parse to nothing, so only its size can cause the refusal.
  const auto huge = parseRunnerScript(std::string(kMaxScriptBytes + 1, '#'));
  ASSERT_FALSE(huge.ok());
  EXPECT_NE(huge.error.find("longer than"), std::string::npos) << huge.error;
}

TEST(RunnerScript, FramesRoundToNearest) {
  EXPECT_EQ(framesFor(7.0), 420u);
  EXPECT_EQ(framesFor(0.5), 30u);
  EXPECT_EQ(framesFor(1.0 / 60.0), 1u);
  EXPECT_EQ(framesFor(0), 0u);
  // At 60 frames a second this is 0.24 of a frame, which rounds down to none.
  EXPECT_EQ(framesFor(0.004), 0u);
}

}  // namespace
}  // namespace eng
