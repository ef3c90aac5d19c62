// The frame-cost shortcuts change no pixel: every scene, played the same way
// with them and without them (--plain-draw), shows the same frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "game/phases/activities.h"
#include "tests/support/runner_process.h"
#include "tests/support/shot_picture.h"

namespace fs = std::filesystem;

namespace {

constexpr RunnerScript::Point kPlay{198, 374}, kPicture{384, 400}, kNext{700, 408}, kYes{684, 672},
    kStage{698, 924};

struct Shot {
  std::string name;
  // Steps a channel may differ by. Where a mesh is drawn off the pixel grid
  // (the title's bride turns her bones, the stage's bride sways), its triangles interpolate the image
  // a little differently from the plain quad's two, and filtering between
  // texels can round the other way: a step in the source, and one more in
  // what its alpha leaves of what is under it. Everywhere else: none.
  int steps = 0;
};

// Every screen, every activity in and out through the exit popup, and the
// stage: a shot of each once it has settled and one while it is still moving in.
std::vector<Shot> playEveryScene(RunnerScript& s) {
  std::vector<Shot> shots = {{"loading.png"}, {"title.png", 2}, {"level_select.png"}};
  s.wait(2).shot(shots[0].name).wait(10).shot(shots[1].name);
  s.tap(kPlay).wait(4.5).shot(shots[2].name);
  for (const Activity& a : levelPages()) {
    if (a.level > 1) s.tap(kNext).wait(1.2);
    const std::string name = a.sceneName;
    s.tap(kPicture).wait(1.5).shot(name + "_entering.png").wait(3.5).shot(name + ".png");
    shots.push_back({name + "_entering.png"});
    shots.push_back({name + ".png"});
    s.line("back").wait(0.5).shot(name + "_popup.png").tap(kYes).wait(1.1);
    shots.push_back({name + "_popup.png"});
  }
  s.tap(kStage).wait(1.5).shot("stage_entering.png").wait(3.5).shot("stage.png");
  shots.push_back({"stage_entering.png", 2});
  shots.push_back({"stage.png", 2});
  return shots;
}

}  // namespace

TEST(PlainDrawRunner, EverySceneDrawsTheSamePixelsWithoutTheShortcuts) {
  RunnerProcess fast("shortcuts", "plain_draw_shots/shortcuts");
  RunnerProcess plain("plain", "plain_draw_shots/plain");
  RunnerScript fastScript(fast.shots()), plainScript(plain.shots());
  const std::vector<Shot> shots = playEveryScene(fastScript);
  playEveryScene(plainScript);
  // Both at once: each is one process on its own simulated clock.
  auto fastRun = std::async(std::launch::async, [&] { return fast.run(fastScript.text()); });
  ASSERT_EQ(plain.run(plainScript.text(), "--plain-draw"), 0) << plain.errors();
  ASSERT_EQ(fastRun.get(), 0) << fast.errors();
  if (!fs::exists(plain.shots() / shots[0].name)) GTEST_SKIP() << "no GL here: the runner took no shots";

  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const ShotPicture a = readShot(fast.shots() / shot.name), b = readShot(plain.shots() / shot.name);
    ASSERT_FALSE(a.rgba.empty());
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
      differ += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > shot.steps;
    EXPECT_EQ(differ, 0u) << "channels more than " << shot.steps << " steps apart (the shots are in "
                          << fast.shots().parent_path() << ")";
  }
  // The plain way really is plain: the settled scenes draw more with it.
  int fastCalls = 0, plainCalls = 0;
  for (const auto& e : fast.events())
    if (e["type"] == "frame") fastCalls += e["quads"].get<int>() + e["triangles"].get<int>();
  for (const auto& e : plain.events())
    if (e["type"] == "frame") plainCalls += e["quads"].get<int>() + e["triangles"].get<int>();
  EXPECT_NE(fastCalls, plainCalls);
}
