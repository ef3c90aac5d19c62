#include "tests/game/phases/phase_6_fixture.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"

using namespace eng;

Vec2 MakeupHarness::slot(int look) { return makeupSlot(look).at; }

void MakeupHarness::SetUp() {
  GameHarness::SetUp();
  resetSelectionMaps();
}

phase_6* MakeupHarness::enter() {
  run(phase_6::createScene());
  seconds(1.05);
  return phase();
}

void MakeupHarness::openDoor() {
  tapAt(kArrow);
  seconds(1.05);
}

void MakeupHarness::tapTool(int t) {
  ui::ScrollView* column = phase()->toolColumn();
  // Tools 1..5 fit the window at the top of the column, 6..10 at its bottom.
  if (t <= 5)
    column->jumpToTop();
  else
    column->jumpToBottom();
  ui::Button* button = phase()->toolButton(t);
  const Size size = button->getContentSize();
  tapAt(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

void MakeupHarness::chooseTool(int t) {
  tapTool(t);
  seconds(1.2);
}

void MakeupHarness::nextPage(int times) {
  for (int i = 0; i < times; ++i) {
    tapAt(kNext);
    seconds(1.15);
  }
}

int MakeupHarness::sparkles() const {
  const auto& children = layer()->getChildren();
  return int(std::count_if(children.begin(), children.end(),
                           [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }));
}

int MakeupHarness::count(const std::string& effect) const {
  const auto played = effectsPlayed();
  return int(std::count(played.begin(), played.end(), effect));
}
