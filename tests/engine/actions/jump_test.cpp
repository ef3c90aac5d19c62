/*
 * Checks JumpBy and JumpTo alone and together with a second action that moves the same node. The
 * clock runs at 60 frames a second, so hop tops and landings fall on known frames. The combined
 * cases need a jump to add its offset to wherever the node is; writing positions counted from its
 * own start would undo the slide.
 */
#include <algorithm>

#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class JumpTest : public ActionTest {};

TEST_F(JumpTest, NoHopsIsAPauseThatKeepsTheNodeBusy) {
  Node* node = addNode({705, 844});
  node->runAction(JumpBy::create(1, {}, 5, 0));
  for (int f = 1; f <= 60; ++f) {
    // Checked before the step, so the action must still be running after frame 59 and be gone only
    // after frame 60.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    ASSERT_EQ(node->getPosition(), Vec2(705, 844)) << f;
  }
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(JumpTest, HopsRiseToTheirHeightAndLandBetween) {
  Node* node = addNode({286, 70});
  node->runAction(JumpBy::create(1, {}, 5, 3));
  float highest = 70;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    highest = std::max(highest, node->getPositionY());
    EXPECT_EQ(node->getPositionX(), 286);
    // Three hops in 60 frames take 20 each, so the node touches down at 20 and 40 and tops out at
    // 75 in between.
    if (f == 20 || f == 40) {
      EXPECT_NEAR(node->getPositionY(), 70, 1e-3) << f;  // between hops
    }
  }
  EXPECT_NEAR(highest, 75, 1e-3);
  EXPECT_EQ(node->getPosition(), Vec2(286, 70));
}

// The main screen's buttons slide in while a jump loop runs on them.
TEST_F(JumpTest, APauseJumpDoesNotDisturbASlideIn) {
  Node* star = addNode({1500, 844});
  star->runAction(
      Sequence::create({DelayTime::create(2), EaseBackOut::create(MoveTo::create(0.5f, {705, 844}))}));
  // The jump runs from 1.5 to 2.5 s and the slide from 2 to 2.5 s, so the two overlap for the
  // whole slide.
  star->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(1.5f), JumpBy::create(1, {}, 5, 0)})));
  frames(150);
  EXPECT_EQ(star->getPosition(), Vec2(705, 844));
  frames(300);
  EXPECT_EQ(star->getPosition(), Vec2(705, 844));
}

TEST_F(JumpTest, HopsAddToASlideInAndLandOnItsEnd) {
  Node* button = addNode({1200, 951});
  button->runAction(
      Sequence::create({DelayTime::create(1.5f), EaseBackInOut::create(MoveTo::create(1, {705, 951}))}));
  // The hops run from 2 to 3 s. At 2.5 s they are 1.5 hops in, at a top: 951 + 5 = 956. The
  // trailing delay keeps the next lap away from the checks.
  button->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(2), JumpBy::create(1, {}, 5, 3), DelayTime::create(2)})));
  frames(150);  // 2.5 s: the slide has ended, half-way through the middle hop
  EXPECT_NEAR(button->getPositionX(), 705, 1e-3);
  EXPECT_NEAR(button->getPositionY(), 956, 1e-2);
  frames(30);  // 3 s: the hops are over
  EXPECT_NEAR(button->getPositionX(), 705, 1e-3);
  EXPECT_NEAR(button->getPositionY(), 951, 1e-3);
}

TEST_F(JumpTest, JumpToLandsExactlyAfterItsHops) {
  Node* node = addNode({20, 30});
  node->runAction(JumpTo::create(0.5f, {120.5f, 60.25f}, 15, 3));
  float highest = 0;
  for (int f = 0; f < 30; ++f) {
    frames(1);
    highest = std::max(highest, node->getPositionY());
  }
  // The path climbs while it hops: at frame 25 the last hop tops out near 55.2 + 15 = 70.2, above
  // the target.
  EXPECT_GT(highest, 60.25f);
  EXPECT_EQ(node->getPosition(), Vec2(120.5f, 60.25f));
}

}  // namespace
}  // namespace actions_test
