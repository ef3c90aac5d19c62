// The makeup phase in the real binary: a whole face made up from level 4,
// then a child hammering the looks hundreds of times. Checks what it logged
// and what the frames cost; the screenshots stay in the build folder
// (makeup_shots/) for people to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/phases/phase_6_tables.h"
#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kToolX = 105;  // the tool column's centre line (design points)

// A look per tool, in tool order so that no tool needs paging back.
const std::vector<std::pair<int, int>> kFace = {{1, 4}, {2, 2}, {3, 3}, {4, 1}, {5, 5},
                                                {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 1}};

std::string makeupScript(const fs::path& shots) {
  RunnerScript s(shots);
  s.toLevel(4).wait(2.3).shot("00_start.png");
  s.line("# the door").tap(165, 587).wait(1.1);
  int tool = 1, page = 1;
  bool bottom = false;
  for (auto [t, look] : kFace) {
    if (t != tool) {
      if (t >= 6 && !bottom) {
        s.drag({105, 300}, {105, 1000}, 0.4).wait(1.5);  // tools 6..10 into the window
        bottom = true;
      }
      // Dropped in one under another: tool k's centre at the top of the
      // column, or at its bottom once scrolled down.
      s.tap(kToolX, float(bottom ? 1485 - 130 * (t - 1) : 845 - 130 * (t - 1))).wait(1.2);
      tool = t;
      page = 1;
    }
    for (; page < (look + 2) / 3; ++page) s.tap(716, 38).wait(1.15);
    const eng::Vec2 at = makeupSlot(look).at;
    s.tap(at.x, at.y).wait(0.2);
  }
  s.wait(2.5).shot("01_made_up.png");
  s.line("# six hundred taps on the fan, one every other frame");
  s.tapBurst(
      600,
      [](int k) {
        const eng::Vec2 at = makeupSlot(1 + k % 3).at;
        return RunnerScript::Point{at.x, at.y};
      },
      200, "02_burst_");
  s.wait(3).shot("03_after_burst.png");
  return s.text();
}

TEST(MakeupRunner, AWholeFaceThenHundredsOfTapsCostNoMoreFrameByFrame) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "Mackup_thumb_10_9.png"))
    GTEST_SKIP() << "the makeup art is not built yet";
  RunnerProcess game("makeup", "makeup_shots");
  ASSERT_EQ(game.run(makeupScript(game.shots())), 0) << game.errors();
  EXPECT_EQ(variantsBuiltAfterLoading(game.events()), std::vector<std::string>{})
      << "built inside a frame of play";

  std::vector<nlohmann::json> frames;
  std::vector<std::string> logs;
  bool started = false;
  for (const auto& e : game.events()) {
    if (e["type"] == "scene" && e["name"] == "phase_6") started = true;
    if (e["type"] == "frame") frames.push_back(e);
    if (e["type"] == "log") logs.push_back(e["text"]);
  }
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
