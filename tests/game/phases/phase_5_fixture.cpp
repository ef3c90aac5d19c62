/*
 * Plays the dress-up phase through taps and timed waits. openDoors leaves both doors open on
 * category 1, the state from which dress and tapItem can reach the thumbnails.
 */
#include "tests/game/phases/phase_5_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

using namespace eng;

phase_5* DressUpHarness::enter() {
  enterScene(phase_5::createScene());
  return phase();
}

void DressUpHarness::openLeftDoor() {
  seconds(1.0);  // the category panel is still sliding in
  tapAt(kLeftArrow);
  seconds(1.05);
}

void DressUpHarness::tapCategory(int c) { tapCentre(phase()->categoryButton(c)); }

void DressUpHarness::chooseCategory(int c) {
  tapCategory(c);
  seconds(3.05);
}

void DressUpHarness::openRightDoor() {
  tapAt(kRightArrow);
  seconds(1.05);
}

void DressUpHarness::openDoors() {
  openLeftDoor();
  chooseCategory(1);
  openRightDoor();
}

void DressUpHarness::tapItem(int c, int i) {
  tapInColumn(phase()->itemColumn(c), phase()->itemButton(c, i), i);
}

void DressUpHarness::dress(int c, int i) {
  // A hidden column counts as not chosen even when its category is current, so the category is
  // tapped again before the item.
  if (phase()->currentCategory() != c || !phase()->itemColumn(c)->isVisible()) chooseCategory(c);
  tapItem(c, i);
  frames(2);
}
