#include "tests/game/phases/phase_5_fixture.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"

using namespace eng;

void DressUpHarness::SetUp() {
  GameHarness::SetUp();
  resetSelectionMaps();
}

phase_5* DressUpHarness::enter() {
  run(phase_5::createScene());
  seconds(1.05);
  return phase();
}

void DressUpHarness::openLeftDoor() {
  seconds(1.0);  // the category panel is still sliding in
  tapAt(kLeftArrow);
  seconds(1.05);
}

void DressUpHarness::tapCategory(int c) {
  ui::Button* button = phase()->categoryButton(c);
  tapAt(button->convertToWorldSpace(
      Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
}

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
  ui::ScrollView* column = phase()->itemColumn(c);
  // Items 1..5 fit the window at the top of the column, 6..10 at its bottom.
  if (i <= 5)
    column->jumpToTop();
  else
    column->jumpToBottom();
  ui::Button* button = phase()->itemButton(c, i);
  const Size size = button->getContentSize();
  tapAt(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

void DressUpHarness::dress(int c, int i) {
  if (phase()->currentCategory() != c || !phase()->itemColumn(c)->isVisible()) chooseCategory(c);
  tapItem(c, i);
  frames(2);
}

int DressUpHarness::count(const std::string& effect) const {
  const auto played = effectsPlayed();
  return int(std::count(played.begin(), played.end(), effect));
}
