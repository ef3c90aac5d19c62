// The makeup phase in the real binary: a whole face made up from level 4,
// then a child hammering the looks hundreds of times. Checks what it logged
// and what the frames cost; the screenshots stay in the build folder
// (makeup_shots/) for people to see.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/phases/phase_6_tables.h"

namespace {

namespace fs = std::filesystem;

constexpr int kToolX = 105;  // the tool column's centre line (design points)

// A look per tool, in tool order so that no tool needs paging back.
const std::vector<std::pair<int, int>> kFace = {{1, 4}, {2, 2}, {3, 3}, {4, 1}, {5, 5},
                                                {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 1}};

std::string tap(float x, float y) {
  std::ostringstream s;
  s << "tap " << x << " " << y << "\n";
  return s.str();
}

std::string makeupScript(const fs::path& shots) {
  std::ostringstream s;
  s << "# title screen, play, level select: three pages on, level 4's picture\nwait 12\n"
    << tap(198, 374) << "wait 4.5\n";
  for (int i = 0; i < 3; ++i) s << tap(700, 408) << "wait 1.2\n";
  s << tap(384, 400) << "wait 2.3\nshot " << (shots / "00_start.png").string() << "\n";
  s << "# the door\n" << tap(165, 587) << "wait 1.1\n";
  int tool = 1, page = 1;
  bool bottom = false;
  for (auto [t, look] : kFace) {
    if (t != tool) {
      if (t >= 6 && !bottom) {
        s << "drag 105 300 105 1000 0.4\nwait 1.5\n";  // tools 6..10 into the window
        bottom = true;
      }
      // Dropped in one under another: tool k's centre at the top of the
      // column, or at its bottom once scrolled down.
      s << tap(kToolX, bottom ? 1485 - 130 * (t - 1) : 845 - 130 * (t - 1)) << "wait 1.2\n";
      tool = t;
      page = 1;
    }
    for (; page < (look + 2) / 3; ++page) s << tap(716, 38) << "wait 1.15\n";
    const eng::Vec2 at = makeupSlot(look).at;
    s << tap(at.x, at.y) << "wait 0.2\n";
  }
  s << "wait 2.5\nshot " << (shots / "01_made_up.png").string() << "\n";
  s << "# six hundred taps on the fan, one every other frame\n";
  for (int k = 1; k <= 600; ++k) {
    const eng::Vec2 at = makeupSlot(1 + k % 3).at;
    s << tap(at.x, at.y) << "wait 0.0334\n";
    if (k % 200 == 0) s << "shot " << (shots / ("02_burst_" + std::to_string(k) + ".png")).string() << "\n";
  }
  s << "wait 3\nshot " << (shots / "03_after_burst.png").string() << "\n";
  return s.str();
}

TEST(MakeupRunner, AWholeFaceThenHundredsOfTapsCostNoMoreFrameByFrame) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "Mackup_thumb_10_9.png"))
    GTEST_SKIP() << "the makeup art is not built yet";
  const fs::path dir = fs::temp_directory_path() / ("tamburel-makeup-runner-" + std::to_string(getpid()));
  const fs::path shots = fs::path(TAMBUREL_BINARY_DIR) / "makeup_shots";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_directories(shots);
  const std::string script = makeupScript(shots);
  std::ofstream(dir / "script.txt") << script;
  std::ofstream(shots / "script.txt") << script;  // to replay by hand
  const std::string cmd = std::string("'") + TAMBUREL_BINARY_DIR + "/tamburel' --headless --assets '" +
                          TAMBUREL_ASSET_DIR + "' --script '" + (dir / "script.txt").string() +
                          "' --events '" + (dir / "events.jsonl").string() + "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

  std::vector<nlohmann::json> frames;
  std::vector<std::string> logs;
  bool started = false;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["type"] == "scene" && e["name"] == "phase_6") started = true;
    if (e["type"] == "frame") frames.push_back(e);
    if (e["type"] == "log") logs.push_back(e["text"]);
  }
  fs::remove_all(dir);
  ASSERT_TRUE(started);
  for (auto [t, look] : kFace) {
    const std::string line = "map[" + std::string(kMakeupTools[t].feature) + "] = " + std::to_string(look);
    EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
  }

  ASSERT_EQ(frames.size(), 6u);  // start, made up, three during the burst, after
  if (frames[0]["drawCalls"] == 0) GTEST_SKIP() << "no GL here: nothing drawn to count";
  const int madeUp = frames[1]["drawCalls"], madeUpQuads = frames[1]["quads"];
  for (size_t k = 2; k <= 4; ++k) {
    EXPECT_GT(frames[k]["quads"].get<int>(), madeUpQuads) << "the sparkles shine";
    EXPECT_LE(frames[k]["drawCalls"].get<int>(), madeUp + 2) << "the stars of all sparkles go in one batch";
  }
  EXPECT_EQ(frames[5]["drawCalls"].get<int>(), madeUp);
  EXPECT_EQ(frames[5]["quads"].get<int>(), madeUpQuads) << "every spent sparkle is gone";
}

}  // namespace
