/*
 * Checks what eng::log hands to the installed sink and how sinks are swapped. The fixture installs
 * a sink that gathers lines in a vector and keeps the one it replaced, which TearDown moves back.
 * Tests that install another sink must return the fixture's own before they end.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  // The fixture's sink captures `this`, so it must be replaced before the fixture is destroyed.
  void TearDown() override { eng::setLogSink(std::move(previous_)); }

  std::vector<std::string> lines;

 private:
  eng::LogSink previous_;
};

TEST_F(LogTest, SinkGetsEachFormattedLine) {
  eng::log("which_hand %d", 3);
  eng::log("map[%s] = %d", "Eyes", 2);
  eng::log("Hidden_CNT %d", -1);
  eng::log("%s", "");
  EXPECT_EQ(lines, (std::vector<std::string>{"which_hand 3", "map[Eyes] = 2", "Hidden_CNT -1", ""}));
}

TEST_F(LogTest, LongLinesAreNotCut) {
  const std::string word(5000, 'x');
  // The result is 10003 characters long: two words of 5000 and three marks.
  eng::log("<%s|%s>", word.c_str(), word.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "<" + word + "|" + word + ">");
}

TEST_F(LogTest, SetLogSinkHandsBackTheSinkItReplaces) {
  std::vector<std::string> other;
  eng::LogSink mine = eng::setLogSink([&](const std::string& line) { other.push_back(line); });
  eng::log("to the other %d", 1);
  // The second sink writes into the local `other`, so it has to go before that vector does.
  eng::setLogSink(std::move(mine));
  eng::log("back to mine %d", 2);
  EXPECT_EQ(other, (std::vector<std::string>{"to the other 1"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"back to mine 2"}));
}

TEST_F(LogTest, EmptySinkWritesToThePlatformLog) {
  eng::LogSink mine = eng::setLogSink(nullptr);
  ::testing::internal::CaptureStderr();
  eng::log("platform %d", 7);
  const std::string err = ::testing::internal::GetCapturedStderr();
  eng::setLogSink(std::move(mine));
  EXPECT_EQ(err, "platform 7\n");
  EXPECT_TRUE(lines.empty());
}

}  // namespace
