// The dress-up phase in the real binary: from level 6, one item of every
// category (two of them scrolled to), the celebration, then a child tapping
// one thumbnail on and off hundreds of times. Checks what it heard and what
// the frames cost; the screenshots stay in the build folder (dressup_shots/)
// for people to see.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;

struct Choice {
  int category, item;
};
const Choice kLook[] = {{1, 3}, {2, 8}, {3, 6}, {4, 2}};
constexpr int kBurstTaps = 300;  // even: the last one puts the bracelets back on

// Where a thumbnail's column stands and its category button (design points).
constexpr float kColumnX[] = {0, 85, 105, 95, 85};
constexpr float kCategoryY[] = {0, 712, 590, 447, 282};

// Thumbnail centres dropped in one under another: items 1..5 fill the window
// at the top of the column, 6..10 once it is scrolled to the bottom.
float itemY(int item) { return item <= 5 ? 745 - 130 * (item - 1) : 215 + 130 * (10 - item); }

std::string dressUpScript(const fs::path& shots) {
  RunnerScript s(shots);
  s.toLevel(6).wait(3.2).shot("00_start.png");
  s.line("# the category door, the dress column, the item door");
  s.tap(591, 506).wait(1.1).tap(652, kCategoryY[1]).wait(3.1).tap(165, 487).wait(1.1);
  for (const Choice& c : kLook) {
    if (c.category != 1) s.tap(652, kCategoryY[c.category]).wait(3.1);
    const float x = kColumnX[c.category];
    if (c.item > 5) s.drag({x, 200}, {x, 900}, 0.3).wait(2);
    s.tap(x, itemY(c.item)).wait(0.5);
  }
  s.wait(1).shot("01_celebration.png");
  s.wait(6).shot("02_dressed.png");
  s.line("# the last bracelets on and off, one tap every other frame");
  s.tapBurst(
      kBurstTaps,
      [](int) {
        return RunnerScript::Point{kColumnX[4], itemY(kLook[3].item)};
      },
      100, "03_burst_");
  s.wait(3).shot("04_after_burst.png");
  return s.text();
}

TEST(DressUpRunner, EveryCategoryWornThenHundredsOfTapsCostNoMoreFrameByFrame) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "dressup_panel_indian_braslet_10.png"))
    GTEST_SKIP() << "the dress-up art is not built yet";
  RunnerProcess game("dressup", "dressup_shots");
  ASSERT_EQ(game.run(dressUpScript(game.shots())), 0) << game.errors();
  EXPECT_EQ(variantsBuiltAfterLoading(game.events()), std::vector<std::string>{})
      << "built inside a frame of play";

  std::vector<nlohmann::json> frames;
  int putOn = 0;
  bool started = false;
  for (const auto& e : game.events()) {
    if (e["type"] == "scene" && e["name"] == "phase_5") started = true;
    if (e["type"] == "frame") frames.push_back(e);
    if (started && e["type"] == "effect" && e["file"] == "tool_particle.mp3") ++putOn;
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(putOn, 4 + kBurstTaps / 2) << "every item put on, none of the taps that took one off";

  ASSERT_EQ(frames.size(), 7u);  // start, celebration, dressed, three during the burst, after
  if (frames[0]["drawCalls"] == 0) GTEST_SKIP() << "no GL here: nothing drawn to count";
  const int dressed = frames[2]["drawCalls"], dressedQuads = frames[2]["quads"];
  EXPECT_GT(frames[1]["quads"].get<int>(), dressedQuads + 50) << "the celebration shines";
  // The sparkle is a batch of its own, and it splits the page's batch it
  // lies in (the settings panel above it is drawn from the same page).
  for (size_t k = 3; k <= 5; ++k)
    EXPECT_LE(frames[k]["drawCalls"].get<int>(), dressed + 2) << "one item sparkle, restarted";
  EXPECT_EQ(frames[6]["drawCalls"].get<int>(), dressed);
  EXPECT_EQ(frames[6]["quads"].get<int>(), dressedQuads);
}

}  // namespace
