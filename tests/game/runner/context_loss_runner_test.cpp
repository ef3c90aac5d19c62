// The app leaves the screen and comes back with a new GL context, as on
// Android, in the middle of the leg-care phase: the frame after is the frame
// before, pixel for pixel, the trimmed strip of the leg (a render texture)
// included, and the shader variants are built again before the scene is
// drawn, not inside the strokes that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"
#include "tests/support/shot_picture.h"

namespace {

namespace fs = std::filesystem;

size_t differingPixels(const ShotPicture& a, const ShotPicture& b) {
  if (a.width != b.width || a.height != b.height) return size_t(-1);
  size_t n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0) ++n;
  return n;
}

TEST(ContextLossRunner, TheTrimmedLegLooksTheSameInTheNewContext) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "panel_tool_1.png"))
    GTEST_SKIP() << "the leg-care art is not built yet";
  RunnerProcess game("contextloss", "context_loss_shots");
  RunnerScript s(game.shots());
  s.toLevel(2).wait(3).shot("start.png");
  for (float y : {380.0f, 440.0f}) s.stroke({384, 80}, {{400, y}, {620, y}}).wait(0.1);
  s.wait(2).shot("before.png").line("new-context").wait(0.25).shot("after.png");
  for (float y : {500.0f, 560.0f}) s.stroke({384, 80}, {{400, y}, {620, y}}).wait(0.1);
  ASSERT_EQ(game.run(s.text()), 0) << game.errors();

  const ShotPicture start = readShot(game.shots() / "start.png"),
                    before = readShot(game.shots() / "before.png"),
                    after = readShot(game.shots() / "after.png");
  ASSERT_FALSE(before.rgba.empty());
  EXPECT_GT(differingPixels(start, before), 1000u) << "the trimmer cut nothing: the test shows nothing";
  EXPECT_EQ(differingPixels(before, after), 0u) << "see " << game.shots();

  // The context goes at the first shot's frame event after the start.
  double lostAt = -1;
  int shotsSeen = 0;
  std::set<std::string> builtBefore, builtAfter;
  std::vector<std::string> late;
  for (const auto& e : game.events()) {
    const double t = e["t"].get<double>();
    if (e["type"] == "frame" && ++shotsSeen == 2) lostAt = t;
    if (e["type"] != "draw-variant") continue;
    const std::string v = e["program"].get<std::string>() + " " + e["blend"].dump() + " " +
                          e["target"].get<std::string>() + " " + e.value("image", "");
    (lostAt < 0 ? builtBefore : builtAfter).insert(v);
    // The restoring frames that rebuild them show nothing; each later one was built inside play.
    if (lostAt >= 0 && t > lostAt + 0.2) late.push_back(v + " at " + std::to_string(t));
  }
  ASSERT_GE(lostAt, 0);
  EXPECT_EQ(builtAfter, builtBefore) << "not every variant was built again in the new context";
  EXPECT_EQ(late, std::vector<std::string>{}) << "built inside a frame of play in the new context";
}

}  // namespace
