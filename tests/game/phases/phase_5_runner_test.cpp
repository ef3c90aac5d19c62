// The dress-up phase in the real binary: from level 6, one item of every
// category (two of them scrolled to), the celebration, then a child tapping
// one thumbnail on and off hundreds of times. Checks what it heard and what
// the frames cost; the screenshots stay in the build folder (dressup_shots/)
// for people to see.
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

std::string tap(float x, float y) {
  std::ostringstream s;
  s << "tap " << x << " " << y << "\n";
  return s.str();
}

std::string dressUpScript(const fs::path& shots) {
  std::ostringstream s;
  s << "# title screen, play, level select: five pages on, level 6's picture\nwait 12\n"
    << tap(198, 374) << "wait 4.5\n";
  for (int i = 0; i < 5; ++i) s << tap(700, 408) << "wait 1.2\n";
  s << tap(384, 400) << "wait 3.2\nshot " << (shots / "00_start.png").string() << "\n";
  s << "# the category door, the dress column, the item door\n"
    << tap(591, 506) << "wait 1.1\n"
    << tap(652, kCategoryY[1]) << "wait 3.1\n"
    << tap(165, 487) << "wait 1.1\n";
  for (const Choice& c : kLook) {
    if (c.category != 1) s << tap(652, kCategoryY[c.category]) << "wait 3.1\n";
    const float x = kColumnX[c.category];
    if (c.item > 5) s << "drag " << x << " 200 " << x << " 900 0.3\nwait 2\n";
    s << tap(x, itemY(c.item)) << "wait 0.5\n";
  }
  s << "wait 1\nshot " << (shots / "01_celebration.png").string() << "\n";
  s << "wait 6\nshot " << (shots / "02_dressed.png").string() << "\n";
  s << "# the last bracelets on and off, one tap every other frame\n";
  for (int k = 1; k <= kBurstTaps; ++k) {
    s << tap(kColumnX[4], itemY(kLook[3].item)) << "wait 0.0334\n";
    if (k % 100 == 0) s << "shot " << (shots / ("03_burst_" + std::to_string(k) + ".png")).string() << "\n";
  }
  s << "wait 3\nshot " << (shots / "04_after_burst.png").string() << "\n";
  return s.str();
}

TEST(DressUpRunner, EveryCategoryWornThenHundredsOfTapsCostNoMoreFrameByFrame) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "dressup_panel_indian_braslet_10.png"))
    GTEST_SKIP() << "the dress-up art is not built yet";
  const fs::path dir = fs::temp_directory_path() / ("tamburel-dressup-runner-" + std::to_string(getpid()));
  const fs::path shots = fs::path(TAMBUREL_BINARY_DIR) / "dressup_shots";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_directories(shots);
  const std::string script = dressUpScript(shots);
  std::ofstream(dir / "script.txt") << script;
  std::ofstream(shots / "script.txt") << script;  // to replay by hand
  const std::string cmd = std::string("'") + TAMBUREL_BINARY_DIR + "/tamburel' --headless --assets '" +
                          TAMBUREL_ASSET_DIR + "' --script '" + (dir / "script.txt").string() +
                          "' --events '" + (dir / "events.jsonl").string() + "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

  std::vector<nlohmann::json> frames;
  int putOn = 0;
  bool started = false;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["type"] == "scene" && e["name"] == "phase_5") started = true;
    if (e["type"] == "frame") frames.push_back(e);
    if (started && e["type"] == "effect" && e["file"] == "tool_particle.mp3") ++putOn;
  }
  fs::remove_all(dir);
  ASSERT_TRUE(started);
  EXPECT_EQ(putOn, 4 + kBurstTaps / 2) << "every item put on, none of the taps that took one off";

  ASSERT_EQ(frames.size(), 7u);  // start, celebration, dressed, three during the burst, after
  if (frames[0]["drawCalls"] == 0) GTEST_SKIP() << "no GL here: nothing drawn to count";
  const int dressed = frames[2]["drawCalls"], dressedQuads = frames[2]["quads"];
  EXPECT_GT(frames[1]["quads"].get<int>(), dressedQuads + 50) << "the celebration shines";
  for (size_t k = 3; k <= 5; ++k)
    EXPECT_LE(frames[k]["drawCalls"].get<int>(), dressed + 1) << "one item sparkle, restarted";
  EXPECT_EQ(frames[6]["drawCalls"].get<int>(), dressed);
  EXPECT_EQ(frames[6]["quads"].get<int>(), dressedQuads);
}

}  // namespace
