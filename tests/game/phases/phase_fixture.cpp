/*
 * Holds the steps that the phase tests share: starting from reset selection maps, entering a phase
 * directly, and going through the level screen. startLevel needs the level screen that
 * toLevelScreen reaches, and leave returns to it.
 */
#include "tests/game/phases/phase_fixture.h"

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"

using namespace eng;

namespace {
constexpr Vec2 kLevelNext(700, 408), kLevelBack(66, 408), kPicture(384, 400), kYes(684, 672);
}  // namespace

void PhaseHarness::SetUp() {
  GameHarness::SetUp();
  resetSelectionMaps();
}

void PhaseHarness::enterScene(Scene* scene) {
  run(scene);
  seconds(1.05);
}

void PhaseHarness::tapInColumn(ui::ScrollView* column, const Node* button, int index) {
  // Buttons 1 to 5 are in view at the column's top, later ones at its bottom.
  if (index <= 5)
    column->jumpToTop();
  else
    column->jumpToBottom();
  tapCentre(button);
}

void PhaseHarness::toLevelScreen() {
  launch();
  seconds(12);
  tapAt(kPlay);
  seconds(4.5);
  ASSERT_EQ(layerType(), "LevelScreen");
}

void PhaseHarness::startLevel(int level) {
  while (whichCurrenLevel < level) {
    tapAt(kLevelNext);
    seconds(1.2);
  }
  while (whichCurrenLevel > level) {
    tapAt(kLevelBack);
    seconds(1.2);
  }
  tapAt(kPicture);
  // Waits at most 60 frames and reports nothing if the level screen is still there.
  for (int i = 0; i < 60 && layerType() == "LevelScreen"; ++i) frames(1);
}

void PhaseHarness::leave() {
  back();
  seconds(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  tapAt(kYes);
  seconds(1.1);
  ASSERT_EQ(layerType(), "LevelScreen");
}
