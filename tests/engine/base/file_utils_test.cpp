/*
 * Exercises file lookup, reading and replacement on real files, along with the check that names
 * what is wrong with an asset folder. The fixture makes a temporary folder the asset root of the
 * shared FileUtils instance, so bare names in the tests resolve into it, and TearDown restores the
 * global settings. Failures are expected as returned values with a reason text, not as exceptions.
 * Checks that depend on denied permissions or a process-wide limit run inside callbacks handed to
 * helper functions.
 */
#include "engine/base/file_utils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/asset_folder.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test a folder of its own, even when test
    // processes run in parallel.
    dir_ = fs::temp_directory_path() / ("core_file_utils_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an aborted run that happened to have the same process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    eng::FileUtils& f = eng::FileUtils::instance();
    oldRoot_ = f.assetRoot();
    oldWritable_ = f.writablePath();
    f.setAssetRoot(dir_.string());  // without the trailing slash on purpose
  }
  void TearDown() override {
    eng::FileUtils& f = eng::FileUtils::instance();
    // An observer may hold references to a test's local variables, which are gone by now, so it is
    // dropped before anything else.
    f.setRequestObserver(nullptr);
    f.setAssetRoot(oldRoot_);
    f.setWritablePath(oldWritable_);
    fs::remove_all(dir_);
  }
  // The name may lead into a subfolder, as in "good/a.png", but that folder must exist already:
  // ofstream does not create it, and a failed write goes unreported here.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::string oldRoot_, oldWritable_;
};

TEST_F(FileUtilsTest, NamesAreFoundBelowTheRootAndAbsolutePathsAsTheyAre) {
  eng::FileUtils& f = eng::FileUtils::instance();
  EXPECT_EQ(f.fullPath("tap button.mp3"), dir_.string() + "/tap button.mp3");
  // Only the path is computed, so this file need not exist.
  EXPECT_EQ(f.fullPath("/etc/hostname"), "/etc/hostname");
  // The explicit length of 6 keeps the zero byte and what follows; without it the string would end
  // after "PNG", at 4 bytes.
  write("Hand_1.png", std::string("\x89PNG\0\x01", 6));
  EXPECT_TRUE(f.exists("Hand_1.png"));
  EXPECT_FALSE(f.exists("Hand_2.png"));
  const auto bytes = f.readBytes("Hand_1.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0, 1}));  // binary-safe
  // Reads by absolute path, and as text: the zero byte must not cut the result short there either.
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
  // The observer gets the names as they were asked for, in order, and failed reads count too.
  EXPECT_EQ(asked, (std::vector<std::string>{"missing.png", "missing.json", "a.plist"}));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
  eng::FileUtils& f = eng::FileUtils::instance();
  const fs::path w = dir_ / "deep" / "writable";
  // Two levels are missing here, so the setter has to create the parent as well.
  f.setWritablePath(w.string());
  EXPECT_EQ(f.writablePath(), w.string() + "/");
  EXPECT_TRUE(fs::is_directory(w));
}

// Whatever stands at an asset's name, a read gives a value: the bytes, or
// why not. A folder used to throw out of the stream and end the game.
TEST_F(FileUtilsTest, EveryReadFailureIsAValueWithItsReason) {
  eng::FileUtils& f = eng::FileUtils::instance();
  write("ok.json", "{}");
  // Twice the limit of 1000 bytes that the loop below passes to readAsset.
  write("big.json", std::string(2000, ' '));
  write("empty.json", "");
  fs::create_directories(dir_ / "folder.json");
  // Opening a FIFO for reading normally blocks until a writer appears, so a read that did not look
  // at the file type first would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0644), 0);
  fs::create_symlink(dir_ / "ok.json", dir_ / "link.json");
  const struct {
    const char* name;
    eng::FileRead status;
    const char* reason;
    size_t size;
  } cases[] = {
      {"ok.json", eng::FileRead::kOk, "", 2},
      {"empty.json", eng::FileRead::kOk, "", 0},
      {"link.json", eng::FileRead::kOk, "", 2},  // a copied asset folder may hold links
      {"missing.json", eng::FileRead::kMissing, "file missing", 0},
      {"folder.json", eng::FileRead::kNotRegular, "not a regular file", 0},
      {"fifo.json", eng::FileRead::kNotRegular, "not a regular file", 0},  // never waits for a writer
      {"/dev/zero", eng::FileRead::kNotRegular, "not a regular file", 0},
      {"big.json", eng::FileRead::kTooLarge, "larger than 1000 bytes", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "/dev/zero" is absolute and so bypasses the asset root; it never ends, so it has to be
    // refused by type and not by reading up to the limit.
    const eng::FileBytes read = f.readAsset(c.name, 1000);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.reason(), c.reason);
    EXPECT_EQ(read.bytes.size(), c.size);
    if (c.status != eng::FileRead::kTooLarge) {  // readBytes has a limit of its own
      // An empty file still yields a value, so callers can tell it from a missing one.
      EXPECT_EQ(f.readBytes(c.name).has_value(), c.status == eng::FileRead::kOk);
    }
  }
}

TEST_F(FileUtilsTest, AFileThatCannotBeReadIsAValueToo) {
  write("locked.json", "{}");
  // The file is written first, as its mode then denies everyone. Root ignores these bits, hence
  // the check as an ordinary user.
  fs::permissions(dir_ / "locked.json", fs::perms::none);
  // Opens the folder itself to other users, so that the denial comes from the file and not from
  // the way to it.
  fs::permissions(dir_, fs::perms::all);
  expectAsOrdinaryUser([&] {
    const eng::FileBytes read = eng::FileUtils::instance().readAsset("locked.json", 1000);
    EXPECT_EQ(read.status, eng::FileRead::kError);
    EXPECT_EQ(read.reason(), "Permission denied");
    EXPECT_TRUE(read.bytes.empty());
  });
}

TEST_F(FileUtilsTest, AssetFolderProblemsAreNamed) {
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "good");
  write("good/a.png", "x");
  write("file", "x");
  EXPECT_EQ(eng::assetFolderProblem((dir_ / "good").string()), "");
  EXPECT_EQ(eng::assetFolderProblem((dir_ / "empty").string()), "is empty");
  EXPECT_EQ(eng::assetFolderProblem((dir_ / "file").string()), "is not a folder");
  EXPECT_EQ(eng::assetFolderProblem((dir_ / "nowhere").string()), "is not a folder");
  // Unlistable or listable but closed: both used to pass or be called empty.
  fs::create_directories(dir_ / "unlistable");
  write("unlistable/a.png", "x");
  fs::create_directories(dir_ / "closed");
  write("closed/a.png", "x");
  // Execute without read: files inside can be reached by name, but the folder cannot be listed.
  // The bits for others matter because the check may run as a user who does not own the folder.
  fs::permissions(dir_ / "unlistable", fs::perms::owner_exec | fs::perms::others_exec);
  // Read without execute is the reverse: the names can be listed, but nothing inside can be
  // opened.
  fs::permissions(dir_ / "closed", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::all);
  expectAsOrdinaryUser([&] {
    EXPECT_EQ(eng::assetFolderProblem((dir_ / "unlistable").string()), "cannot be read (Permission denied)");
    EXPECT_EQ(eng::assetFolderProblem((dir_ / "closed").string()), "cannot be entered (Permission denied)");
  });
  // Without its permissions back, an unprivileged run could not empty these folders in TearDown.
  fs::permissions(dir_ / "unlistable", fs::perms::owner_all);
  fs::permissions(dir_ / "closed", fs::perms::owner_all);
}

TEST_F(FileUtilsTest, ReplaceFileWritesWholeOrLeavesTheOldFile) {
  const std::string path = (dir_ / "out.png").string();
  std::string why;
  ASSERT_TRUE(eng::replaceFile(path, "new", 3, &why)) << why;
  EXPECT_EQ(eng::FileUtils::instance().readText(path), "new");
  // No temporary file may stay beside the target, neither after a success nor after the failed
  // write below.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // Nothing is written through a folder or into a folder that is not there.
  fs::create_directories(dir_ / "folder.png");
  EXPECT_FALSE(eng::replaceFile((dir_ / "folder.png").string(), "x", 1, &why));
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
  EXPECT_FALSE(eng::replaceFile((dir_ / "no" / "out.png").string(), "x", 1, &why));
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
  // A full disk (a file size limit stands in for one): false, and the old file as it was.
  const auto fullDisk = [&] {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When ignored, the
    // write fails with EFBIG instead, the "File too large" expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes, soft and hard: the 100-byte replacement cannot fit.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(100, 'x');
    std::string reason;
    EXPECT_FALSE(eng::replaceFile(path, big.data(), big.size(), &reason));
    EXPECT_NE(reason.find("File too large"), std::string::npos) << reason;
    EXPECT_EQ(eng::FileUtils::instance().readText(path), "new");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  };
  // The limit and the signal setting hold for a whole process, and an unprivileged one cannot
  // raise a lowered hard limit again, so the test's own process must not take them on.
  expectInChild(fullDisk);
}

}  // namespace
