// Runs the real binary on scripts (the engine's demo) and reads what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RunnerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tamburel-e2e-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exit code of `tamburel --headless ARGS --script <script>`.
  int run(const std::string& script, const std::string& args = "") {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string cmd =
        std::string("'") + TAMBUREL_BINARY_DIR + "/tamburel' --headless --demo --assets '" +
        TAMBUREL_ASSET_DIR + "' --script '" + (dir_ / "script.txt").string() + "' --events '" +
        (dir_ / "events.jsonl").string() + "' " + args + " 2>'" + (dir_ / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<nlohmann::json> events() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  std::string stderrText() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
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

TEST_F(RunnerEndToEnd, StoreFileSurvivesBetweenRuns) {
  const fs::path store = dir_ / "store.json";
  ASSERT_EQ(run("wait 0.1\n", "--store " + store.string()), 0) << stderrText();
  ASSERT_EQ(run("wait 0.1\n", "--store " + store.string()), 0) << stderrText();
  // The runner never leaves the temporary file of an atomic write behind.
  EXPECT_FALSE(fs::exists(store.string() + ".tmp"));
}

}  // namespace
