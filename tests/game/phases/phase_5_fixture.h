#pragma once

#include "engine/base/geometry.h"
#include "game/phases/phase_5.h"
#include "tests/game/phases/phase_fixture.h"

// The dress-up phase started on its own, and where a child taps in it
// (design points).
class DressUpHarness : public PhaseHarness {
 protected:
  static constexpr eng::Vec2 kLeftArrow{591, 506}, kRightArrow{165, 487};

  // Starts the phase with the maps as they are and waits out its first second.
  phase_5* enter();
  phase_5* phase() const { return dynamic_cast<phase_5*>(layer()); }
  // Waits for the category panel to come in, opens its door and waits out the lock.
  void openLeftDoor();
  void tapCategory(int c);
  // Taps category `c` and waits out the drop-in and the lock after it.
  void chooseCategory(int c);
  // The item panel's arrow, then the slide and the lock after it.
  void openRightDoor();
  // Both doors open on the dress category: ready to dress her.
  void openDoors();
  // Scrolls item `i` of the open category into its column's window and taps it.
  void tapItem(int c, int i);
  // Taps item `i` of category `c`, choosing the category first when needed.
  void dress(int c, int i);
};
