#include "engine/store/user_default.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder, a path for the store's file and a log sink that records lines.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("core_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder from an interrupted earlier run may still be there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "UserDefault.json").string();
    // The sink captures this, so it must be taken out again before the fixture is destroyed;
    // TearDown does that first.
    oldSink_ = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    eng::setLogSink(std::move(oldSink_));
    // An observer may hold references to locals of the test body, which has already returned at
    // this point.
    eng::UserDefault::instance().setObserver(nullptr);
    // The instance outlives the test; without this its values would show up in the next one.
    eng::UserDefault::instance().clearForTests();
    fs::remove_all(dir);
  }
  static eng::UserDefault& store() { return eng::UserDefault::instance(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // store reads it. Binary mode keeps bytes such as the \r\n in the garbage case unchanged.
  void writeFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string readFile() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Names everything in the folder except the store's own file, such as a temporary file that was
  // not renamed.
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
  // The sink that was active before SetUp, handed back in TearDown.
  eng::LogSink oldSink_;
};

TEST_F(UserDefaultTest, MissingFileGivesDefaultsAndOneLogLine) {
  store().setFilePath(file);
  // A missing file is reported once, on loading; the count at the end shows that the reads add
  // nothing.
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
  // This is the smallest int. It is written as a subtraction because 2147483648 alone does not fit
  // an int.
  store().setIntegerForKey("Negative", -2147483647 - 1);
  store().setIntegerForKey("LevelNo", 4);  // overwritten
  EXPECT_TRUE(store().flush());

  // Empties the memory, as the next line confirms, so the values read after the reload can only
  // come from the file.
  store().clearForTests();
  EXPECT_EQ(store().getIntegerForKey("LevelNo", -1), -1);
  store().setFilePath(file);
  EXPECT_TRUE(store().getBoolForKey("FirstTime", false));
  // The default is the opposite of the stored value, so a lost key could not pass for a kept one.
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
  // The last two numbers do not fit an int. 99999999999 is above 2147483647, and
  // 18446744073709551615 is the largest unsigned 64-bit value, which would turn into -1 if it were
  // simply cast to a signed type.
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
    // Loading must also drop the old values: the previous round left LevelNo at 3, yet the default
    // 1 is expected below.
    store().setFilePath(file);
    EXPECT_TRUE(store().getBoolForKey("FirstTime", true));
    EXPECT_FALSE(store().getBoolForKey("FirstInstall", false));
    EXPECT_EQ(store().getIntegerForKey("LevelNo", 1), 1);
    // One line per load, even when three keys in the file have wrong types.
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
  // Only the bool getter is this lenient; the text "six" above is not converted to a number.
  EXPECT_TRUE(store().getBoolForKey("FirstInstall"));  // an integer read as a bool
  EXPECT_EQ(logLines.size(), 1u);
}

// One bad value, or a file cut off by a crash of some other writer, must
// not reset the keys that still read.
TEST_F(UserDefaultTest, DamagedFilesKeepEveryKeyThatStillReads) {
  struct Case {
    const char* name;
    std::string text;
    bool firstTime;  // read back with default false
    int levelNo;     // read back with default -7
    bool firstInstall;
  };
  const Case cases[] = {
      {"number too large for a double", R"({"FirstTime": true, "LevelNo": 1e999, "FirstInstall": true})",
       true, -7, true},
      {"number beyond 64 bits", R"({"LevelNo": 123456789012345678901234567890, "FirstTime": true})", true, -7,
       false},
      {"fraction", R"({"FirstInstall": true, "LevelNo": 4.0})", false, -7, true},
      {"nested values walked over", R"({"x": [1, {"y": [true, "a\"]"]}], "LevelNo": 5, "FirstTime": true})",
       true, 5, false},
      {"cut in a value", R"({"FirstTime": true, "LevelNo": 3, "FirstInstall": tr)", true, 3, false},
      {"cut in a key", R"({"FirstTime": true, "Lev)", true, -7, false},
      {"trailing garbage", R"({"LevelNo": 2} junk)", false, 2, false},
      {"escaped keys", R"({"Level\u004eo": 6, "First\u0054ime": true, "Other": "x"})", true, 6, false},
      {"deep brackets", "{\"LevelNo\": 1, \"x\": " + std::string(50000, '['), false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLines.clear();
    writeFile(c.text);
    store().setFilePath(file);
    EXPECT_EQ(store().getBoolForKey("FirstTime", false), c.firstTime);
    EXPECT_EQ(store().getIntegerForKey("LevelNo", -7), c.levelNo);
    EXPECT_EQ(store().getBoolForKey("FirstInstall", false), c.firstInstall);
    EXPECT_EQ(logLines.size(), 1u);
  }
}

// What sits at the store's path may not be a file of ours; opening a FIFO
// would block, a device may never end, and a rename would replace it.
TEST_F(UserDefaultTest, AnythingButARegularFileIsLeftAloneAndTheStoreRunsInMemory) {
  const std::string target = (dir / "target.json").string();
  std::ofstream(target) << R"({"LevelNo": 4})";
  struct Case {
    const char* name;
    // Puts the object at the store's path; unchanged then checks that the same kind of object,
    // with the same link target, is still there.
    std::function<void()> make;
    std::function<bool()> unchanged;
  };
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, [&] { return fs::is_fifo(file); }},
      {"folder", [&] { fs::create_directory(file); }, [&] { return fs::is_directory(file); }},
      {"link to a file", [&] { fs::create_symlink(target, file); },
       [&] { return fs::is_symlink(file) && fs::read_symlink(file) == target; }},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", file); },
       [&] { return fs::is_symlink(file) && fs::read_symlink(file) == "/dev/zero"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the object of the previous round; for a link this deletes the link and not what it
    // points to.
    fs::remove_all(file);
    c.make();
    logLines.clear();
    store().setFilePath(file);
    // The linked target holds LevelNo 4, so getting -1 shows that the link was not followed.
    EXPECT_EQ(store().getIntegerForKey("LevelNo", -1), -1);
    store().setBoolForKey("FirstTime", true);
    store().setIntegerForKey("LevelNo", 2);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(store().getBoolForKey("FirstTime"));  // answered from memory
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 2);
    EXPECT_TRUE(c.unchanged());
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    // One line covers the load, both setters and the flush: repeated writes to such a path do not
    // fill the log.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("not a regular file"), std::string::npos) << logLines[0];
  }
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(target))["LevelNo"], 4);  // the link's target is untouched
  fs::remove_all(file);
}

TEST_F(UserDefaultTest, OversizedFileIsNotReadWhole) {
  // The padding alone is 1 << 20, or 1048576, spaces. LevelNo stands before it, yet is not picked
  // up: a file over the limit is ignored as a whole, not read up to the limit.
  writeFile(R"({"LevelNo": 3,)" + std::string(1 << 20, ' ') + R"("FirstTime": true})");
  store().setFilePath(file);
  EXPECT_EQ(store().getIntegerForKey("LevelNo", -1), -1);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("larger than"), std::string::npos) << logLines[0];
  store().setIntegerForKey("LevelNo", 5);  // a regular file: replaced by a good one
  store().setFilePath(file);
  EXPECT_EQ(store().getIntegerForKey("LevelNo"), 5);
}

// A file that is there but cannot be read still holds the player's keys: the
// game plays on defaults and never writes over it.
TEST_F(UserDefaultTest, UnreadableFileIsLeftAlone) {
  writeFile(R"({"LevelNo": 3, "FirstTime": true})");
  fs::permissions(file, fs::perms::none);
  fs::permissions(dir, fs::perms::all);  // the ordinary user could replace it
  expectAsOrdinaryUser([&] {
    store().setFilePath(file);
    EXPECT_EQ(store().getIntegerForKey("LevelNo", -1), -1);
    store().setIntegerForKey("LevelNo", 5);
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 5);  // in memory
    EXPECT_FALSE(store().flush());
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find("Permission denied"), std::string::npos) << logLines[0];
    EXPECT_EQ(logLines.size(), 1u) << "said once, when found";
  });
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(), R"({"LevelNo": 3, "FirstTime": true})");
  EXPECT_TRUE(leftovers().empty());
}

// Keys set together go in one write: a kill can never keep one without the other.
TEST_F(UserDefaultTest, SetValuesWritesTheKeysTogether) {
  store().setFilePath(file);
  std::vector<std::string> seen;
  store().setObserver([&](const std::string& key, const eng::UserDefault::Value&) {
    seen.push_back(key);
    // Each observer call sees the file already holding every key of the batch.
    const auto json = nlohmann::json::parse(readFile());
    EXPECT_EQ(json["FirstTime"], true);
    EXPECT_EQ(json["LevelNo"], -1);
  });
  store().setValues({{"FirstTime", true}, {"LevelNo", -1}});
  EXPECT_EQ(seen, (std::vector<std::string>{"FirstTime", "LevelNo"}));
}

TEST_F(UserDefaultTest, WritesReplaceTheFileWithNothingLeftBehind) {
  store().setFilePath(file);
  for (int i = 0; i < 20; ++i) store().setIntegerForKey("LevelNo", i);
  // No flush comes before this read, so the last setter, with 19, has itself written the file.
  EXPECT_EQ(nlohmann::json::parse(readFile())["LevelNo"], 19);
  EXPECT_TRUE(leftovers().empty());
}

// The write goes to a temporary file that is renamed over the old one; when
// the temporary cannot be written, the old file stays as it was.
TEST_F(UserDefaultTest, FailedWriteLeavesTheOldFileIntact) {
  store().setFilePath(file);
  store().setBoolForKey("FirstTime", true);
  const std::string before = readFile();
  // The inner folder makes the obstacle non-empty, so it can be neither opened as a file nor
  // deleted by a plain remove.
  fs::create_directories(file + ".tmp/blocker");  // a directory where the temporary file would go
  logLines.clear();
  // The write fails but the new value stays in memory, which is what lets the later flush succeed.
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
  // Drops the line about the missing file, so that the count at the end covers the failed writes
  // only.
  logLines.clear();
  store().setBoolForKey("FirstInstall", true);
  EXPECT_FALSE(store().flush());
  EXPECT_TRUE(store().getBoolForKey("FirstInstall"));  // still answered from memory
  // Missing parent folders are not created on the store's behalf.
  EXPECT_FALSE(fs::exists(dir / "no"));
  EXPECT_GE(logLines.size(), 2u);  // the set and the flush each failed
}

TEST_F(UserDefaultTest, ObserverSeesEveryWrite) {
  store().setFilePath(file);
  std::vector<std::string> seen;
  store().setObserver([&](const std::string& key, const eng::UserDefault::Value& v) {
    // A value is either a bool or an int. The type is tested first because std::get throws when
    // asked for the alternative that is not held.
    seen.push_back(key + "=" +
                   (std::holds_alternative<bool>(v) ? (std::get<bool>(v) ? "true" : "false")
                                                    : std::to_string(std::get<int>(v))));
  });
  store().setBoolForKey("FirstInstall", true);
  store().setIntegerForKey("LevelNo", 2);
  // One call per setter, in order, with the key and the new value.
  EXPECT_EQ(seen, (std::vector<std::string>{"FirstInstall=true", "LevelNo=2"}));
}

}  // namespace
