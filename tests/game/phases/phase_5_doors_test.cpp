// The dress-up phase's two doors and its category panel: what a child's taps do.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"
#include "game/phases/common/look_item_panel.h"
#include "tests/game/phases/phase_5_fixture.h"

using namespace eng;

namespace {

using DressUpDoors = DressUpHarness;

// The door rests at x 660 when shut and 810 when open. leftDoorOpen() changes as soon as the arrow
// is tapped, not when the slide ends, so the ignored tap halfway shows as a flag that stays true.
TEST_F(DressUpDoors, TheLeftArrowSlidesTheCategoryDoorOpenAndShut) {
  phase_5* phase = enter();
  seconds(1.0);
  clearRecords();
  tapAt(kLeftArrow);
  EXPECT_EQ(count("tap button.mp3"), 1);
  EXPECT_TRUE(phase->leftDoorOpen());
  seconds(0.2);
  // Mid-slide the door is at neither rest, and input is off.
  EXPECT_GT(phase->leftDoor()->getPositionX(), 660);
  EXPECT_LT(phase->leftDoor()->getPositionX(), 810);
  tapAt(Vec2(700, 506));
  EXPECT_TRUE(phase->leftDoorOpen());
  // With the 0.2 s before it this makes 1.05 s, just past the end of the slide.
  seconds(0.85);
  EXPECT_EQ(phase->leftDoor()->getPosition(), Vec2(810, 506));
  EXPECT_EQ(phase->leftArrow()->getPosition(), Vec2(751, 506));

  tapAt(Vec2(751, 506));
  seconds(1.05);
  EXPECT_FALSE(phase->leftDoorOpen());
  EXPECT_EQ(phase->leftDoor()->getPosition(), Vec2(660, 506));
  EXPECT_EQ(phase->leftArrow()->getPosition(), kLeftArrow);
}

// The single tap sound shows that only the arrow took the touch, not the hair button beneath it as
// well.
TEST_F(DressUpDoors, TheClosedDoorsArrowOpensItAlsoWhereItCoversTheHairButton) {
  phase_5* phase = enter();
  seconds(1.0);
  clearRecords();
  tapAt(Vec2(615, 470));  // the arrow's lower right, over the hair button behind the door
  EXPECT_TRUE(phase->leftDoorOpen());
  EXPECT_EQ(count("tap button.mp3"), 1);
  seconds(1.05);
  tapAt(Vec2(652, 447));  // the hair button itself, now uncovered
  frames(1);
  EXPECT_EQ(phase->currentCategory(), 3);
}

// A tap on a covered category is heard but changes nothing: category 1, the one set on entry,
// stays current.
TEST_F(DressUpDoors, ACategoryBehindTheClosedOrSlidingDoorOnlyTaps) {
  phase_5* phase = enter();
  seconds(1.0);
  clearRecords();
  tapCategory(3);
  seconds(0.1);
  EXPECT_EQ(count("tap button.mp3"), 1);
  EXPECT_EQ(phase->currentCategory(), 1);
  EXPECT_EQ(phase->itemPanel()->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(phase->itemColumn(3)->isVisible());

  tapAt(kLeftArrow);
  seconds(0.2);
  // Input is off during the slide and a finger's tap would not arrive, so the handler is called
  // directly to check that it refuses by itself.
  phase->onButtonClick(phase->categoryButton(3), ui::TouchEventType::kEnded);
  EXPECT_EQ(phase->currentCategory(), 1) << "tapped while the door slides";
  EXPECT_FALSE(phase->itemColumn(3)->isVisible());
}

TEST_F(DressUpDoors, ACategoryBringsTheItemPanelInWithItsItemsFallingIntoPlace) {
  phase_5* phase = enter();
  openLeftDoor();
  tapCategory(3);
  frames(1);
  EXPECT_EQ(phase->currentCategory(), 3);
  for (int c = 1; c <= kDressUpCategoryCount; ++c) {
    EXPECT_EQ(phase->itemColumn(c)->isVisible(), c == 3) << c;
    // The running action is the pulse that marks the chosen category, so exactly one button may
    // have one.
    EXPECT_EQ(phase->categoryButton(c)->getNumberOfRunningActions(), c == 3 ? 1 : 0) << c;
  }
  // Ten items, each its own height below the one before, falling from 1100 points above.
  const float h = phase->itemButton(3, 1)->getContentSize().height;
  // The first item's centre lies half an item below the column's top and each next one a full
  // height lower. With h 100 and an inner height of 1000, item 1 rests at 950, item 2 at 850 and
  // item 10 at 50.
  const float top = phase->itemColumn(3)->getInnerContainerSize().height - h / 2;
  EXPECT_GT(phase->itemButton(3, 1)->getPositionY(), top + 1000);
  seconds(1.0);
  EXPECT_EQ(phase->itemPanel()->getPosition(), Vec2(0, 0));
  for (int i = 1; i <= kDressUpItemCount; ++i)
    EXPECT_EQ(phase->itemButton(3, i)->getPosition(), Vec2(80, top - (i - 1) * h)) << i;

  // Input stays off for three seconds after a category.
  tapAt(kRightArrow);
  // The tap came about 1 s into the lock. Had it been taken, the panel would be open by now.
  seconds(0.6);
  EXPECT_FALSE(phase->itemPanel()->isOpen());
  // Brings the time since the category was chosen to about 3.1 s, just past the lock.
  seconds(1.5);
  tapAt(kRightArrow);
  EXPECT_TRUE(phase->itemPanel()->isOpen());
}

// Tapping the current category again leaves its items at rest and does not stack a second pulse on
// its button. Moving to another category hides the old column, stops the old pulse and resets the
// button's scale.
TEST_F(DressUpDoors, TheCategoryAlreadyOpenDoesNotDropItsItemsAgain) {
  phase_5* phase = enter();
  openLeftDoor();
  chooseCategory(2);
  const Vec2 rest = phase->itemButton(2, 4)->getPosition();
  tapCategory(2);
  frames(2);
  EXPECT_EQ(phase->itemButton(2, 4)->getPosition(), rest);
  EXPECT_EQ(phase->categoryButton(2)->getNumberOfRunningActions(), 1);

  // Waits out the three seconds without input, or the tap on category 4 would be lost.
  seconds(3.05);
  tapCategory(4);
  frames(2);
  EXPECT_FALSE(phase->itemColumn(2)->isVisible());
  EXPECT_TRUE(phase->itemColumn(4)->isVisible());
  EXPECT_EQ(phase->categoryButton(2)->getNumberOfRunningActions(), 0);
  EXPECT_EQ(phase->categoryButton(2)->getScale(), 1.0f) << "left at its size, not mid-pulse";
}

// An item can be chosen only while the door rests open. In the other two states, shut and sliding,
// the tap is heard but neither the selection nor the saved value changes.
TEST_F(DressUpDoors, TheItemDoorSlidesOnlyFromRestAndItemsWorkOnlyBehindItOpen) {
  phase_5* phase = enter();
  openLeftDoor();
  chooseCategory(1);
  LookItemPanel* panel = phase->itemPanel();

  clearRecords();
  tapItem(1, 2);
  frames(2);
  EXPECT_EQ(count("tap button.mp3"), 1);
  EXPECT_FALSE(phase->isSelected(1, 2)) << "behind the closed door";
  EXPECT_EQ(dreesup_indian_values["Indian_Dress"], 0);

  tapAt(kRightArrow);
  seconds(0.2);
  clearRecords();
  // Both handlers are called directly because input is off in mid-slide. Each plays its tap sound,
  // hence 2, and neither acts: the door still ends up open instead of turning back.
  phase->onButtonClick(panel->arrow(), ui::TouchEventType::kEnded);
  phase->onButtonClick(phase->itemButton(1, 2), ui::TouchEventType::kEnded);
  EXPECT_EQ(count("tap button.mp3"), 2);
  EXPECT_FALSE(phase->isSelected(1, 2)) << "tapped while the door slides";
  seconds(0.85);
  EXPECT_TRUE(panel->isOpen());
  // This door opens to the left, from x 109 to -40, and its arrow is mirrored while it is open.
  EXPECT_EQ(panel->door()->getPosition(), Vec2(-40, 490));
  EXPECT_EQ(panel->arrow()->getPosition(), Vec2(16, 487));
  EXPECT_TRUE(panel->arrow()->isFlippedX());

  tapItem(1, 2);
  frames(2);
  EXPECT_TRUE(phase->isSelected(1, 2));
  // The map keeps the number of the chosen item, here 2.
  EXPECT_EQ(dreesup_indian_values["Indian_Dress"], 2);

  tapAt(Vec2(16, 487));
  seconds(1.05);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(panel->door()->getPosition(), Vec2(109, 490));
  EXPECT_FALSE(panel->arrow()->isFlippedX());
}

}  // namespace
