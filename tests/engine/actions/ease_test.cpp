/*
 * Checks the easing curves twice: as bare functions at sample points, then wrapped around actions
 * that move or scale a node. The first part calls ease() with no node involved. The second steps
 * 60 frames a second and tracks the extremes, because the back curves leave the range 0 to 1 on
 * their way. Every eased action must still end exactly on its target.
 */
#include <algorithm>
#include <functional>

#include "engine/base/ref_ptr.h"
#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

TEST(EaseCurves, MatchTheirFormulasAtSamplePoints) {
  struct Case {
    const char* name;
    // A factory, so that each case builds its own action only when its turn comes.
    std::function<ActionEase*()> make;
    float t;
    float expected;
  };
  auto inner = [] { return DelayTime::create(1); };
  // Back out at 0.5 with the usual constant 1.70158: u = -0.5, u * u * (2.70158 * u + 1.70158) + 1
  // = 1.0876975. Back in mirrors it: 0.42 gives 1 - 1.1000041. Rate 2 squares on the way in (0.5
  // to 0.25) and takes the root on the way out (0.25 to 0.5).
  const Case cases[] = {
      {"back out, early", [&] { return EaseBackOut::create(inner()); }, 0.25f, 0.8174097f},
      {"back out, past the end at half time", [&] { return EaseBackOut::create(inner()); }, 0.5f, 1.0876975f},
      {"back out, peak", [&] { return EaseBackOut::create(inner()); }, 0.58f, 1.1000041f},
      {"back out, settling", [&] { return EaseBackOut::create(inner()); }, 0.9f, 1.0143142f},
      {"back in, dips below 0", [&] { return EaseBackIn::create(inner()); }, 0.42f, -0.1000041f},
      {"back in, late", [&] { return EaseBackIn::create(inner()); }, 0.75f, 0.1825903f},
      {"back in-out, dip", [&] { return EaseBackInOut::create(inner()); }, 0.25f, -0.0996818f},
      {"back in-out, half way", [&] { return EaseBackInOut::create(inner()); }, 0.5f, 0.5f},
      {"back in-out, overshoot", [&] { return EaseBackInOut::create(inner()); }, 0.75f, 1.0996818f},
      {"in, rate 2", [&] { return EaseIn::create(inner(), 2); }, 0.5f, 0.25f},
      {"out, rate 2", [&] { return EaseOut::create(inner(), 2); }, 0.25f, 0.5f},
      {"sine in-out, quarter", [&] { return EaseSineInOut::create(inner()); }, 0.25f, 0.1464466f},
      {"sine in-out, half way", [&] { return EaseSineInOut::create(inner()); }, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<ActionEase> ease = c.make();
    EXPECT_NEAR(ease->ease(c.t), c.expected, 2e-6);
    // The wrapper takes its duration from the inner action.
    EXPECT_EQ(ease->getDuration(), 1);
  }
}

class EasedActionTest : public ActionTest {};

TEST_F(EasedActionTest, BackOutOvershootsThenSettlesExactly) {
  Node* node = addNode({271, 1500});
  node->runAction(EaseBackOut::create(MoveTo::create(1, {271, 808})));
  float lowest = 1500;
  int lowestFrame = 0;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    if (node->getPositionY() < lowest) {
      lowest = node->getPositionY();
      lowestFrame = f;
    }
  }
  // About 10 % of the 692 point drop past the target, a little after half time.
  EXPECT_NEAR(lowest, 808 - 69.2f, 0.5f);
  // The curve peaks near t = 0.58, and 0.58 * 60 is about frame 35.
  EXPECT_NEAR(lowestFrame, 35, 1);
  EXPECT_EQ(node->getPosition(), Vec2(271, 808));
}

TEST_F(EasedActionTest, BackInOutDipsAndOvershootsAroundTheWay) {
  Node* button = addNode();
  button->setScale(0);
  // Going from 0 to 1 makes the scale equal to the eased value, so low and high read the curve
  // itself.
  button->runAction(EaseBackInOut::create(ScaleTo::create(0.5f, 1)));
  float low = 0, high = 0;
  for (int f = 0; f < 30; ++f) {
    frames(1);
    low = std::min(low, button->getScale());
    high = std::max(high, button->getScale());
  }
  EXPECT_NEAR(low, -0.1f, 0.01f);
  EXPECT_NEAR(high, 1.1f, 0.01f);
  EXPECT_EQ(button->getScale(), 1);
}

TEST_F(EasedActionTest, EasingASequenceStillRunsEveryPartOnce) {
  Node* node = addNode();
  int calls = 0;
  // The curve first passes 1 at about t = 0.37 and then comes back to it, so the sequence is
  // driven beyond its end early. The call in the middle must not fire again while the curve
  // settles.
  node->runAction(EaseBackOut::create(Sequence::create(
      {MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, {0, 10})})));
  frames(61);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getPosition(), Vec2(10, 10));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace actions_test
