/*
 * Plays the makeup phase through taps at design points, each step waiting until the phase takes
 * input again. Tools work once openDoor has run; paging the fan does not need the door.
 */
#include "tests/game/phases/phase_6_fixture.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"

using namespace eng;

Vec2 MakeupHarness::slot(int look) { return makeupSlot(look).at; }

phase_6* MakeupHarness::enter() {
  enterScene(phase_6::createScene());
  return phase();
}

void MakeupHarness::openDoor() {
  tapAt(kArrow);
  seconds(1.05);
}

void MakeupHarness::tapTool(int t) { tapInColumn(phase()->toolColumn(), phase()->toolButton(t), t); }

void MakeupHarness::chooseTool(int t) {
  tapTool(t);
  seconds(1.2);
}

void MakeupHarness::nextPage(int times) {
  for (int i = 0; i < times; ++i) {
    tapAt(kNext);
    // Input is off for 1.1 s after a page turn, so a shorter wait would lose the next tap.
    seconds(1.15);
  }
}

int MakeupHarness::sparkles() const {
  const auto& children = layer()->getChildren();
  return int(std::count_if(children.begin(), children.end(),
                           [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }));
}
