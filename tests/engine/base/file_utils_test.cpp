/*
 * Checks the file lookup and reading of the shared eng::FileUtils against a scratch folder made
 * for each test. SetUp points the process-wide asset root at that folder, and the tests write
 * small files into it and read them back through bare names or absolute paths. Since the instance
 * is shared, SetUp saves the root and writable path and TearDown puts them back, so one test's
 * paths don't leak into the next.
 */
#include "engine/base/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and the test name keeps tests of one run
    // apart.
    dir_ = fs::temp_directory_path() / ("core_file_utils_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    eng::FileUtils& f = eng::FileUtils::instance();
    oldRoot_ = f.assetRoot();
    oldWritable_ = f.writablePath();
    f.setAssetRoot(dir_.string());  // without the trailing slash on purpose
  }
  void TearDown() override {
    eng::FileUtils& f = eng::FileUtils::instance();
    // The observer a test sets captures that test's local vector by reference, and the vector is
    // gone by now.
    f.setRequestObserver(nullptr);
    f.setAssetRoot(oldRoot_);
    f.setWritablePath(oldWritable_);
    fs::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the test reads them.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::string oldRoot_, oldWritable_;
};

TEST_F(FileUtilsTest, NamesAreFoundBelowTheRootAndAbsolutePathsAsTheyAre) {
  eng::FileUtils& f = eng::FileUtils::instance();
  EXPECT_EQ(f.fullPath("tap button.mp3"), dir_.string() + "/tap button.mp3");
  EXPECT_EQ(f.fullPath("/etc/hostname"), "/etc/hostname");
  // The length 6 is needed because the literal holds a zero byte, and without it the string would
  // end after 4 bytes.
  write("Hand_1.png", std::string("\x89PNG\0\x01", 6));
  EXPECT_TRUE(f.exists("Hand_1.png"));
  EXPECT_FALSE(f.exists("Hand_2.png"));
  const auto bytes = f.readBytes("Hand_1.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0, 1}));  // binary-safe
  EXPECT_EQ(f.readText((dir_ / "Hand_1.png").string())->size(), 6u);
}

TEST_F(FileUtilsTest, MissingFileGivesNothingAndEveryRequestIsObserved) {
  eng::FileUtils& f = eng::FileUtils::instance();
  std::vector<std::string> asked;
  f.setRequestObserver([&](const std::string& name) { asked.push_back(name); });
  write("a.plist", "<plist/>");
  EXPECT_FALSE(f.readBytes("missing.png"));
  EXPECT_FALSE(f.readText("missing.json"));
  EXPECT_EQ(f.readText("a.plist"), "<plist/>");
  EXPECT_EQ(asked, (std::vector<std::string>{"missing.png", "missing.json", "a.plist"}));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
  eng::FileUtils& f = eng::FileUtils::instance();
  const fs::path w = dir_ / "deep" / "writable";
  f.setWritablePath(w.string());
  EXPECT_EQ(f.writablePath(), w.string() + "/");
  EXPECT_TRUE(fs::is_directory(w));
}

}  // namespace
