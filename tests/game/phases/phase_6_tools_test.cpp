// The makeup phase's door, tool column and fan: what a child's taps do.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/phases/common/look_item_panel.h"
#include "tests/game/phases/phase_6_fixture.h"

using namespace eng;

namespace {

using MakeupTools = MakeupHarness;

TEST_F(MakeupTools, AToolBehindTheClosedDoorOnlyTaps) {
  enter();
  clearRecords();
  // The tap still reaches the button and makes its sound; it is the closed door that keeps the
  // tool from being chosen.
  tapTool(4);
  seconds(1.2);
  EXPECT_EQ(count("tap button.mp3"), 1);
  EXPECT_EQ(phase()->currentTool(), 1);
  EXPECT_TRUE(phase()->looks(1)->isVisible());
  EXPECT_FALSE(phase()->looks(4)->isVisible());
}

TEST_F(MakeupTools, TheDoorSlidesOpenAndShutAndATapWhileItSlidesMovesNothing) {
  enter();
  LookItemPanel* panel = phase()->itemPanel();
  tapAt(kArrow);
  seconds(0.2);
  const Vec2 halfway = panel->door()->getPosition();
  // The door rests at x = 109 when shut and at -40 when open, so a value strictly between the two
  // proves that it is still sliding.
  EXPECT_LT(halfway.x, 109);
  EXPECT_GT(halfway.x, -40);
  // While it slides, neither the arrow nor a tool does anything but tap.
  clearRecords();
  // The handler is called directly because the arrow is moving with the door, and a tap at its
  // resting place could miss it.
  phase()->onButtonClick(panel->arrow(), ui::TouchEventType::kEnded);
  phase()->onButtonClick(phase()->toolButton(3), ui::TouchEventType::kEnded);
  EXPECT_EQ(count("tap button.mp3"), 2);
  seconds(0.4);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(panel->door()->getPosition(), Vec2(-40, 590));
  EXPECT_EQ(panel->arrow()->getPosition(), Vec2(16, 587));
  EXPECT_TRUE(panel->arrow()->isFlippedX());
  EXPECT_EQ(phase()->currentTool(), 1) << "the tool tapped during the slide";

  // The slide has ended but the lock outlasts it. This brings the time since the first tap to 1.1
  // s, a little more than openDoor waits.
  seconds(0.5);
  // With the door open the arrow rests here and no longer at kArrow, so closing needs a tap at
  // another point than opening.
  tapAt(Vec2(16, 587));
  seconds(1.05);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(panel->door()->getPosition(), Vec2(109, 590));
  EXPECT_EQ(panel->arrow()->getPosition(), kArrow);
  EXPECT_FALSE(panel->arrow()->isFlippedX());
}

TEST_F(MakeupTools, AToolSwitchesTheFanToItsFirstPageAndRestsTheOtherTools) {
  enter();
  openDoor();
  tapTool(5);
  seconds(0.15);  // the fan switches a tenth of a second after the tap
  EXPECT_EQ(phase()->currentTool(), 5);
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    EXPECT_EQ(phase()->looks(t)->isVisible(), t == 5) << t;
    // The tools are locked while the fan comes in but stay bright, so the column does not look
    // greyed out in the meantime.
    EXPECT_FALSE(phase()->toolButton(t)->isEnabled()) << t;
    EXPECT_TRUE(phase()->toolButton(t)->isBright()) << t;
    EXPECT_EQ(phase()->toolButton(t)->getNumberOfRunningActions(), t == 5 ? 1 : 0) << t;
  }
  // The pulse changes the scale, so stopping it halfway could otherwise leave the old tool
  // slightly too large or small.
  EXPECT_EQ(phase()->toolButton(1)->getScale(), 1.0f) << "the old tool is left at its size";
  EXPECT_GT(phase()->looks(5)->getPositionX(), 0) << "the fan slides in from the right";
  seconds(1);
  EXPECT_EQ(phase()->looks(5)->getPosition(), Vec2(0, 0));
  for (int i = 1; i <= kMakeupLookCount; ++i) {
    EXPECT_EQ(phase()->thumbnail(5, i)->isVisible(), i <= 3) << i;
    if (i <= 3) {
      // After a tool switch the thumbnails stand at full scale, whereas on entry and after paging
      // they have their slot's scale, 0.7 for look 1.
      EXPECT_EQ(phase()->thumbnail(5, i)->getScaleX(), 1.0f) << i;
    }
  }
  for (int t = 1; t <= kMakeupToolCount; ++t) EXPECT_TRUE(phase()->toolButton(t)->isEnabled()) << t;
}

TEST_F(MakeupTools, TheToolAlreadyShownKeepsItsPage) {
  enter();
  openDoor();
  chooseTool(7);
  nextPage();
  ASSERT_EQ(phase()->currentPage(), 2);
  // If this second tap were handled as a switch, the fan would go back to page 1.
  chooseTool(7);
  EXPECT_EQ(phase()->currentPage(), 2);
  EXPECT_TRUE(phase()->thumbnail(7, 4)->isVisible());
  EXPECT_FALSE(phase()->thumbnail(7, 1)->isVisible());
}

TEST_F(MakeupTools, AnArrowTapJustAfterAToolStillShowsThatTool) {
  enter();
  openDoor();
  tapTool(3);
  // There is no wait before this tap, so it falls into the tenth of a second in which the tool's
  // switch is still pending. Closing the door must not cancel that switch.
  tapAt(Vec2(16, 587));  // the door starts closing before the fan switches
  seconds(0.2);
  EXPECT_EQ(phase()->currentTool(), 3);
  EXPECT_TRUE(phase()->looks(3)->isVisible());
  EXPECT_FALSE(phase()->itemPanel()->isOpen());
}

TEST_F(MakeupTools, NextAndBackWalkThreePagesAndRestAtTheEnds) {
  enter();
  Sprite* next = phase()->nextArrow();
  Sprite* back = phase()->backArrow();
  clearRecords();
  tapAt(kBack);  // page 1: Back is at its end
  frames(2);
  EXPECT_EQ(phase()->currentPage(), 1);
  EXPECT_TRUE(effectsPlayed().empty());

  tapAt(kNext);
  // The page number changes with the tap itself, before the fan has finished moving.
  EXPECT_EQ(phase()->currentPage(), 2);
  EXPECT_EQ(back->getOpacity(), 255);
  seconds(0.5);
  tapAt(kNext);  // input is off for 1.1 s after a page turn
  EXPECT_EQ(phase()->currentPage(), 2);
  // 0.5 s after the turn the tap was ignored; 0.5 + 0.7 = 1.2 s is past the lock, so the next one
  // counts.
  seconds(0.7);
  tapAt(kNext);
  seconds(1.15);
  EXPECT_EQ(phase()->currentPage(), 3);
  EXPECT_EQ(next->getOpacity(), 150);
  // Clears the sounds of the page turns, so that an empty list shows the tap at the last page to
  // be silent.
  clearRecords();
  tapAt(kNext);
  frames(2);
  EXPECT_EQ(phase()->currentPage(), 3);
  EXPECT_TRUE(effectsPlayed().empty());

  tapAt(kBack);
  seconds(1.15);
  EXPECT_EQ(next->getOpacity(), 255);
  tapAt(kBack);
  seconds(1.15);
  EXPECT_EQ(phase()->currentPage(), 1);
  EXPECT_EQ(back->getOpacity(), 150);
  for (int i = 1; i <= kMakeupLookCount; ++i) EXPECT_EQ(phase()->thumbnail(1, i)->isVisible(), i <= 3) << i;
  EXPECT_FLOAT_EQ(phase()->thumbnail(1, 1)->getScaleX(), 0.7f) << "at its slot's scale after paging";
}

TEST_F(MakeupTools, EachSlotOfEachPageAppliesItsOwnLook) {
  enter();
  for (int page = 1; page <= 3; ++page) {
    for (int k = 1; k <= 3; ++k) {
      // Three looks to a page: page 3, slot 2 is look 3 * 2 + 2 = 8.
      const int look = 3 * (page - 1) + k;
      tapAt(slot(look));
      frames(1);
      EXPECT_EQ(phase()->currentLook(), look) << "page " << page << " slot " << k;
      EXPECT_EQ(phase()->feature(1)->getFileName(), makeupLookImage(1, look));
    }
    // Page 3 is the last, so there is nothing to turn to after it.
    if (page < 3) nextPage();
  }
}

}  // namespace
