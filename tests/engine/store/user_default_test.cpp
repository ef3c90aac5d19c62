#include "engine/store/user_default.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("core_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "UserDefault.json").string();
    oldSink_ = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    eng::setLogSink(std::move(oldSink_));
    eng::UserDefault::instance().setObserver(nullptr);
    eng::UserDefault::instance().clearForTests();
    fs::remove_all(dir);
  }
  static eng::UserDefault& store() { return eng::UserDefault::instance(); }
  void writeFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string readFile() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "UserDefault.json") out.push_back(e.path().filename().string());
    return out;
  }

  fs::path dir;
  std::string file;
  std::vector<std::string> logLines;

 private:
  eng::LogSink oldSink_;
};

TEST_F(UserDefaultTest, MissingFileGivesDefaultsAndOneLogLine) {
  store().setFilePath(file);
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_FALSE(store().getBoolForKey("FirstTime"));
  EXPECT_TRUE(store().getBoolForKey("FirstTime", true));
  EXPECT_EQ(store().getIntegerForKey("LevelNo"), 0);
  EXPECT_EQ(store().getIntegerForKey("LevelNo", 7), 7);
  EXPECT_FALSE(fs::exists(file));  // reading creates nothing
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(UserDefaultTest, ValuesSurviveAReload) {
  store().setFilePath(file);
  store().setBoolForKey("FirstTime", true);
  store().setBoolForKey("FirstInstall", false);
  store().setIntegerForKey("LevelNo", 6);
  store().setIntegerForKey("Negative", -2147483647 - 1);
  store().setIntegerForKey("LevelNo", 4);  // overwritten
  EXPECT_TRUE(store().flush());

  store().clearForTests();
  EXPECT_EQ(store().getIntegerForKey("LevelNo", -1), -1);
  store().setFilePath(file);
  EXPECT_TRUE(store().getBoolForKey("FirstTime", false));
  EXPECT_FALSE(store().getBoolForKey("FirstInstall", true));
  EXPECT_EQ(store().getIntegerForKey("LevelNo"), 4);
  EXPECT_EQ(store().getIntegerForKey("Negative"), -2147483647 - 1);
  EXPECT_EQ(store().getIntegerForKey("Missing", 9), 9);
  // The file is plain JSON with the types kept.
  const auto json = nlohmann::json::parse(readFile());
  EXPECT_TRUE(json["FirstTime"].is_boolean());
  EXPECT_TRUE(json["LevelNo"].is_number_integer());
}

TEST_F(UserDefaultTest, CorruptFileGivesDefaultsALogLineAndNoCrash) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"garbage", "\x89PNG\r\n\x1a\n not settings"},
      {"truncated", R"({"FirstTime": true, "LevelNo": )"},
      {"empty", ""},
      {"array", R"([true, 3])"},
      {"bare number", "42"},
      {"wrong types", R"({"FirstTime": "yes", "LevelNo": 2.5, "FirstInstall": null})"},
      {"nested", R"({"FirstTime": {"value": true}, "LevelNo": [3]})"},
      {"out of range", R"({"LevelNo": 99999999999})"},
      {"wraps when signed", R"({"LevelNo": 18446744073709551615})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLines.clear();
    writeFile(c.text);
    store().setFilePath(file);
    EXPECT_TRUE(store().getBoolForKey("FirstTime", true));
    EXPECT_FALSE(store().getBoolForKey("FirstInstall", false));
    EXPECT_EQ(store().getIntegerForKey("LevelNo", 1), 1);
    EXPECT_EQ(logLines.size(), 1u);
    // And the store still works: the next write gives a good file.
    store().setIntegerForKey("LevelNo", 3);
    store().setFilePath(file);
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 3);
  }
}

TEST_F(UserDefaultTest, GoodKeysNextToBadOnesAreKept) {
  writeFile(R"({"FirstTime": true, "LevelNo": "six", "FirstInstall": 1, "Other": 3})");
  store().setFilePath(file);
  EXPECT_TRUE(store().getBoolForKey("FirstTime"));
  EXPECT_EQ(store().getIntegerForKey("LevelNo", 2), 2);
  EXPECT_EQ(store().getIntegerForKey("Other"), 3);
  EXPECT_TRUE(store().getBoolForKey("FirstInstall"));  // an integer read as a bool
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(UserDefaultTest, WritesReplaceTheFileWithNothingLeftBehind) {
  store().setFilePath(file);
  for (int i = 0; i < 20; ++i) store().setIntegerForKey("LevelNo", i);
  EXPECT_EQ(nlohmann::json::parse(readFile())["LevelNo"], 19);
  EXPECT_TRUE(leftovers().empty());
}

// The write goes to a temporary file that is renamed over the old one; when
// the temporary cannot be written, the old file stays as it was.
TEST_F(UserDefaultTest, FailedWriteLeavesTheOldFileIntact) {
  store().setFilePath(file);
  store().setBoolForKey("FirstTime", true);
  const std::string before = readFile();
  fs::create_directories(file + ".tmp/blocker");  // a directory where the temporary file would go
  logLines.clear();
  store().setIntegerForKey("LevelNo", 5);
  EXPECT_FALSE(store().flush());
  EXPECT_EQ(readFile(), before);
  EXPECT_GE(logLines.size(), 1u);
  fs::remove_all(file + ".tmp");
  EXPECT_TRUE(store().flush());  // the value was kept in memory and goes out now
  store().setFilePath(file);
  EXPECT_EQ(store().getIntegerForKey("LevelNo"), 5);
}

TEST_F(UserDefaultTest, UnwritablePlaceLogsAndNeverCrashes) {
  const std::string nowhere = (dir / "no" / "such" / "dir" / "UserDefault.json").string();
  store().setFilePath(nowhere);
  logLines.clear();
  store().setBoolForKey("FirstInstall", true);
  EXPECT_FALSE(store().flush());
  EXPECT_TRUE(store().getBoolForKey("FirstInstall"));  // still answered from memory
  EXPECT_FALSE(fs::exists(dir / "no"));
  EXPECT_GE(logLines.size(), 2u);  // the set and the flush each failed
}

TEST_F(UserDefaultTest, ObserverSeesEveryWrite) {
  store().setFilePath(file);
  std::vector<std::string> seen;
  store().setObserver([&](const std::string& key, const eng::UserDefault::Value& v) {
    seen.push_back(key + "=" +
                   (std::holds_alternative<bool>(v) ? (std::get<bool>(v) ? "true" : "false")
                                                    : std::to_string(std::get<int>(v))));
  });
  store().setBoolForKey("FirstInstall", true);
  store().setIntegerForKey("LevelNo", 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"FirstInstall=true", "LevelNo=2"}));
}

}  // namespace
