/*
 * Runs the progress actions on a bar at 60 frames a second and checks the value half way, the
 * exact end value and the frame on which the action finishes.
 */
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class ProgressActionTest : public ActionTest {
 protected:
  ProgressTimer* addBar() {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    layer->addChild(bar);
    return bar;
  }
};

// The first loading screen fills its bar in 7 s.
TEST_F(ProgressActionTest, FillsTheBarOverItsDurationAndEndsExactly) {
  ProgressTimer* bar = addBar();
  // ProgressFromTo must ignore this value: half way from 0 to 100 is 50, while a start at 40 would
  // give 70.
  bar->setPercentage(40);
  bar->runAction(ProgressFromTo::create(7, 0, 100));
  frames(210);
  EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
  frames(209);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 1);
  frames(1);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0);
  EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressActionTest, ProgressToStartsFromTheBarsOwnValue) {
  ProgressTimer* bar = addBar();
  bar->setPercentage(25);
  bar->runAction(ProgressTo::create(1, 80.5f));
  frames(30);
  // Half way from 25 to 80.5 is 25 + 55.5 / 2 = 52.75.
  EXPECT_NEAR(bar->getPercentage(), 52.75f, 0.01);
  frames(30);
  EXPECT_EQ(bar->getPercentage(), 80.5f);

  Node* plain = addNode();
  // A node that is no bar has nothing to fill, but the action must still use up its time and end.
  plain->runAction(ProgressTo::create(0.5f, 10));
  frames(31);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace actions_test
