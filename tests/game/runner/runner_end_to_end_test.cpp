// Runs the real binary on scripts (the engine's demo) and reads what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;

class RunnerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    runner_.emplace("e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                    "");
    dir_ = runner_->dir();
  }
  void TearDown() override { runner_.reset(); }

  // Exit code of `tamburel --headless ... ARGS` on `script` (`shell` before it).
  int run(const std::string& script, const std::string& args = "", const std::string& shell = "") {
    return runner_->run(script, (demo_ ? "--demo " : "") + args, shell);
  }
  std::vector<nlohmann::json> events() const { return runner_->events(); }
  std::string stderrText() const { return runner_->errors(); }

  std::optional<RunnerProcess> runner_;
  fs::path dir_;
  bool demo_ = true;  // the engine's demo; false plays the game
};

TEST_F(RunnerEndToEnd, BadScriptStopsBeforeStartingAndNamesTheLine) {
  EXPECT_EQ(run("wait 1\nfly 2 3\n"), 2);
  EXPECT_NE(stderrText().find("line 2"), std::string::npos) << stderrText();
  EXPECT_FALSE(fs::exists(dir_ / "events.jsonl")) << "nothing may run";
}

TEST_F(RunnerEndToEnd, BadFlagIsRefused) {
  EXPECT_EQ(run("wait 1\n", "--frame 12by34"), 2);
  EXPECT_NE(stderrText().find("--frame"), std::string::npos);
}

// Every input is checked before the run starts: exit 2, a message naming the
// problem, and nothing run (no events file written).
TEST_F(RunnerEndToEnd, BadInputsStopBeforeTheRunWithExitTwo) {
  const std::string events = (dir_ / "events.jsonl").string();
  const std::string emptyDir = (dir_ / "empty").string();
  fs::create_directories(emptyDir);
  fs::create_directories(dir_ / "folder");
  const struct {
    const char* name;
    std::string args;  // after the usual flags: a later flag wins
    const char* message;
  } cases[] = {
      {"script is a folder", "--script '" + (dir_ / "folder").string() + "'", "not a regular file"},
      {"script is a device", "--script /dev/zero", "not a regular file"},
      {"script is missing", "--script '" + (dir_ / "nope.txt").string() + "'", "no such file"},
      {"events is a folder", "--events '" + (dir_ / "folder").string() + "'", "events"},
      {"assets missing", "--assets '" + (dir_ / "no-assets").string() + "'", "is not a folder"},
      {"assets empty", "--assets '" + emptyDir + "'", "is empty"},
      {"banner at the frame height", "--banner-height 1024", "less than half"},
      {"banner over half", "--banner-height 513", "less than half"},
      {"banner over half a custom frame", "--frame 400x600 --banner-height 301", "less than half"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(events);
    EXPECT_EQ(run("wait 1\n", c.args), 2);
    EXPECT_NE(stderrText().find(c.message), std::string::npos) << stderrText();
    EXPECT_FALSE(fs::exists(events)) << "nothing may run";
  }
  // Half the frame is still a playable, squeezed screen.
  EXPECT_EQ(run("wait 0.1\n", "--banner-height 512"), 0) << stderrText();
}

TEST_F(RunnerEndToEnd, EventsCarrySimulatedTimeAndTypes) {
  ASSERT_EQ(run("wait 2\ntap 384 512\nwait 1\n"), 0) << stderrText();
  const auto ev = events();
  ASSERT_FALSE(ev.empty());
  double last = 0;
  bool sawScene = false;
  for (const auto& e : ev) {
    ASSERT_TRUE(e.contains("t") && e.contains("type")) << e.dump();
    EXPECT_GE(e["t"].get<double>(), last) << "time never runs backwards";
    last = e["t"].get<double>();
    sawScene |= e["type"] == "scene" && e["t"] == 0.0;
  }
  EXPECT_TRUE(sawScene) << "the first scene starts at t = 0";
  EXPECT_LE(last, 3.1);
}

TEST_F(RunnerEndToEnd, DumpWritesTheNodeTree) {
  ASSERT_EQ(run("wait 0.5\ndump " + (dir_ / "tree.json").string() + "\n"), 0) << stderrText();
  std::ifstream in(dir_ / "tree.json");
  const auto tree = nlohmann::json::parse(in);
  for (const char* key : {"type", "name", "tag", "image", "position", "anchor", "size", "scale", "rotation",
                          "opacity", "visible", "z", "actions", "children"})
    EXPECT_TRUE(tree.contains(key)) << key;
  ASSERT_FALSE(tree["children"].empty()) << "the scene holds its layer";
}

TEST_F(RunnerEndToEnd, ShotHasTheFrameSize) {
  const fs::path png = dir_ / "shot.png";
  ASSERT_EQ(run("wait 0.2\nshot " + png.string() + "\n", "--frame 540x960"), 0) << stderrText();
  if (stderrText().find("no GL here") != std::string::npos) GTEST_SKIP() << "no GL on this machine";
  std::ifstream in(png, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in) << "no PNG written";
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), 540);
  EXPECT_EQ(be32(20), 960);
  // The shot also reports what the frame cost the renderer.
  bool sawFrame = false;
  for (const auto& e : events())
    if (e["type"] == "frame") sawFrame = e["drawCalls"].get<int>() >= 1 && e["quads"].get<int>() >= 1;
  EXPECT_TRUE(sawFrame);
}

// Headless frames must be handed to the driver each frame, or Mesa keeps
// every one of them queued (it grew by over 20 MB per simulated second).
// The sanitizers' own bookkeeping grows memory, so this runs without them.
TEST_F(RunnerEndToEnd, ResidentMemoryStaysFlatOverAMinuteWithGL) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "resident memory means little under AddressSanitizer";
#endif
  demo_ = false;
  // The loading screen, then the title screen with its music, sparkles and
  // animations; after warm-up nothing new is loaded.
  ASSERT_EQ(run("wait 10\nmemory\nwait 25\nmemory\nwait 25\nmemory\n"), 0) << stderrText();
  if (stderrText().find("no GL here") != std::string::npos) GTEST_SKIP() << "no GL on this machine";
  std::vector<long long> kb;
  for (const auto& e : events())
    if (e["type"] == "memory") kb.push_back(e["residentKB"].get<long long>());
  ASSERT_EQ(kb.size(), 3u);
  ASSERT_GT(kb[0], 0);
  // 4 MB of slack for allocator noise over 50 simulated seconds.
  EXPECT_LT(kb[1] - kb[0], 4096) << kb[0] << " KB at 10 s, " << kb[1] << " KB at 35 s";
  EXPECT_LT(kb[2] - kb[0], 4096) << kb[0] << " KB at 10 s, " << kb[2] << " KB at 60 s";
  std::printf("resident memory: %lld KB at 10 s, %lld KB at 35 s, %lld KB at 60 s\n", kb[0], kb[1], kb[2]);
}

// The monkey plays the game on random input; what it did is logged as
// script lines that replay the same run: every event, in order, at the same
// simulated time (waits and drags once replayed a frame short or long).
TEST_F(RunnerEndToEnd, MonkeyRunsReplayExactlyAsAScript) {
  demo_ = false;
  const auto played = [&] {
    std::vector<std::string> lines;
    // The temporary folder named in log lines is the process's own.
    const std::regex pid("headless-[0-9]+");
    for (const auto& e : events())
      if (e["type"] != "monkey") lines.push_back(std::regex_replace(e.dump(), pid, "headless-PID"));
    return lines;
  };
  ASSERT_EQ(run("", "--monkey 3000 --seed 101 --no-gl"), 0) << stderrText();
  std::string replay;
  int scenes = 0;
  for (const auto& e : events()) {
    if (e["type"] == "monkey") replay += e["line"].get<std::string>() + "\n";
    scenes += e["type"] == "scene";
  }
  const std::vector<std::string> first = played();
  ASSERT_GT(scenes, 3) << "the monkey never left the first screens";
  ASSERT_EQ(run(replay, "--seed 101 --no-gl"), 0) << stderrText();
  const std::vector<std::string> again = played();
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << "event " << i;
}

// What the runner was asked to write and could not fails the run (exit 3)
// with a message, rather than an exit 0 with nothing written.
TEST_F(RunnerEndToEnd, UnwritableOutputsFailTheRun) {
  demo_ = false;
  const std::string nowhere = (dir_ / "no-such-folder").string();
  EXPECT_EQ(run("wait 0.2\ndump " + nowhere + "/tree.json\n", "--no-gl"), 3);
  EXPECT_NE(stderrText().find("dump: cannot write " + nowhere + "/tree.json: "), std::string::npos)
      << stderrText();
  // A full disk, as a file size limit gives it: the events log stops taking lines.
  EXPECT_EQ(run("", "--monkey 2000 --seed 3 --no-gl", "trap '' XFSZ; ulimit -f 64; "), 3);
  EXPECT_NE(
      stderrText().find("events: cannot write " + (dir_ / "events.jsonl").string() + ": File too large"),
      std::string::npos)
      << stderrText();
  const fs::path png = dir_ / "no-such-folder" / "shot.png";
  const int shot = run("wait 0.2\nshot " + png.string() + "\n");
  if (stderrText().find("no GL here") != std::string::npos) GTEST_SKIP() << "no GL on this machine";
  EXPECT_EQ(shot, 3);
  EXPECT_NE(stderrText().find("shot: cannot write " + png.string()), std::string::npos) << stderrText();
}

// A run stopped by a signal still removes its temporary store folder.
TEST_F(RunnerEndToEnd, AStoppedRunRemovesItsTemporaryFolder) {
  const fs::path tmp = dir_ / "tmp";
  fs::create_directories(tmp);
  std::ofstream(dir_ / "long.txt") << "wait 3600\n";
  const std::string binary = (fs::path(TAMBUREL_BINARY_DIR) / "tamburel").string();
  const std::string script = (dir_ / "long.txt").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::execl(binary.c_str(), "tamburel", "--headless", "--no-gl", "--assets", TAMBUREL_ASSET_DIR, "--script",
            script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The folder holds the store once the launch has seeded it.
  const fs::path store = tmp / ("tamburel-headless-" + std::to_string(pid)) / "UserDefault.json";
  for (int i = 0; i < 3000 && !fs::exists(store); ++i) ::usleep(10000);
  ASSERT_TRUE(fs::exists(store)) << "the run never started";
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

TEST_F(RunnerEndToEnd, StoreFileSurvivesBetweenRuns) {
  const fs::path store = dir_ / "store.json";
  ASSERT_EQ(run("wait 0.1\n", "--store " + store.string()), 0) << stderrText();
  ASSERT_EQ(run("wait 0.1\n", "--store " + store.string()), 0) << stderrText();
  // The runner never leaves the temporary file of an atomic write behind.
  EXPECT_FALSE(fs::exists(store.string() + ".tmp"));
}

}  // namespace
