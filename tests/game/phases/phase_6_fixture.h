#pragma once

#include "engine/base/geometry.h"
#include "game/phases/phase_6.h"
#include "tests/game/phases/phase_fixture.h"

// The makeup phase started on its own, and where a child taps in it
// (design points).
class MakeupHarness : public PhaseHarness {
 protected:
  static constexpr eng::Vec2 kArrow{165, 587}, kNext{716, 38}, kBack{45, 38};
  static eng::Vec2 slot(int look);  // the fan's slot of look 1..9

  // Starts the phase with the maps as they are and waits out its first second.
  phase_6* enter();
  phase_6* phase() const { return dynamic_cast<phase_6*>(layer()); }
  // The arrow, then the door's slide and the lock after it.
  void openDoor();
  // Scrolls tool `t` into the column's window and taps it.
  void tapTool(int t);
  // Taps tool `t` with the door open and waits until its fan is in and the
  // tools work again.
  void chooseTool(int t);
  // Next `times` times, each waited out.
  void nextPage(int times = 1);
  int sparkles() const;  // particle systems on the scene layer
};
