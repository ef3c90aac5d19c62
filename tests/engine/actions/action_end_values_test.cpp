/*
 * Plays actions on nodes of a running scene and checks the position, scale, rotation or opacity
 * they leave behind. In the table test each row prepares a fresh node, builds its action, steps
 * enough frames to finish it and then checks the node. The later tests cover endless loops,
 * actions stopped midway and several changes to one position at once. Durations turn into frames
 * at 60 per second.
 */
#include <functional>
#include <vector>

#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class ActionEndValuesTest : public ActionTest {};

// Rest values are compared for exact equality, as the game does.
TEST_F(ActionEndValuesTest, EveryActionRestsExactlyOnItsTarget) {
  // The action comes from a factory so that it is built when its own row runs, not while the table
  // is filled and earlier rows still step frames.
  struct Case {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> check;
  };
  // Neither 0.1 nor 0.7 has an exact binary form, so a sum built up from per-frame steps could
  // miss start plus distance by a rounding error.
  const Vec2 odd(0.1f, 0.7f);
  const Case cases[] = {
      {"eased move to", [](Node* n) { n->setPosition(271, 1500); },
       [] {
         return EaseBackOut::create(MoveTo::create(1, {271, 808}));
       },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(271, 808)); }},
      {"move to, duration off the frame grid", [&](Node* n) { n->setPosition(odd); },
       [] {
         // 0.77 s is 46.2 frames, so the end falls inside frame 47 and the move has to stop at its
         // target instead of overshooting by the rest of that frame.
         return MoveTo::create(0.77f, {123.456f, -78.9f});
       },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, -78.9f)); }},
      {"move by", [&](Node* n) { n->setPosition(odd); },
       [] {
         return MoveBy::create(0.3f, {1.0f / 3, -2.0f / 3});
       },
       [&](Node* n) { EXPECT_EQ(n->getPosition(), odd + Vec2(1.0f / 3, -2.0f / 3)); }},
      {"jump to the far parking spot", [](Node* n) { n->setPosition(-384, 80); },
       [] {
         // Whole numbers up to 2^24 are exact in a float, so 145263 can be compared exactly; the
         // hop height must be back at zero by the end.
         return JumpTo::create(0.5f, {145263, 145263}, 15, 3);
       },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(145263, 145263)); }},
      {"jump by", [&](Node* n) { n->setPosition(odd); },
       [] {
         return JumpBy::create(0.45f, {10.3f, -4.1f}, 15, 3);
       },
       [&](Node* n) { EXPECT_EQ(n->getPosition(), odd + Vec2(10.3f, -4.1f)); }},
      {"scale pulse per axis", [](Node* n) { n->setScale(0.83f, 1.17f); },
       [] {
         return Sequence::create(
             {ScaleTo::create(0.3f, 1.1f * 0.83f, 1.1f * 1.17f), ScaleTo::create(0.3f, 0.83f, 1.17f)});
       },
       [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.83f);
         EXPECT_EQ(n->getScaleY(), 1.17f);
       }},
      {"eased scale up from 0", [](Node* n) { n->setScale(0); },
       [] { return EaseBackInOut::create(ScaleTo::create(0.5f, 1.3f)); },
       [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 1.3f);
         EXPECT_EQ(n->getScaleY(), 1.3f);
       }},
      {"scale by", [](Node* n) { n->setScale(0.7f); }, [] { return ScaleBy::create(0.2f, 1.5f, 0.5f); },
       [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.7f * 1.5f);
         EXPECT_EQ(n->getScaleY(), 0.7f * 0.5f);
       }},
      {"popup wobble", [](Node*) {},
       [] {
         return Sequence::create({RotateTo::create(0.2f, 10), RotateTo::create(0.2f, 0),
                                  RotateTo::create(0.2f, -10), RotateTo::create(0.2f, 0)});
       },
       [](Node* n) { EXPECT_EQ(n->getRotation(), 0); }},
      {"rotate to takes the direct way", [](Node* n) { n->setRotation(90); },
       [] { return RotateTo::create(1, -90); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -90); }},
      {"gear turn", [](Node* n) { n->setRotation(0.3f); }, [] { return RotateBy::create(0.7f, -360); },
       [](Node* n) { EXPECT_EQ(n->getRotation(), 0.3f - 360.0f); }},
      {"fade to", [](Node*) {}, [] { return FadeTo::create(1, 100); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
      {"fade out, fade in", [](Node*) {},
       [] {
         return Sequence::create({FadeOut::create(0.4f), FadeIn::create(0.4f)});
       },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
      {"rays: 100 and back, twice", [](Node*) {},
       [] {
         return Repeat::create(Sequence::create({FadeTo::create(1, 100), FadeTo::create(1, 255)}), 2);
       },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
      {"level picture swing", [](Node* n) { n->setRotation(-90); },
       [] {
         return Spawn::create({MoveTo::create(1, {384, 400}), RotateTo::create(1, 0)});
       },
       [](Node* n) {
         EXPECT_EQ(n->getPosition(), Vec2(384, 400));
         EXPECT_EQ(n->getRotation(), 0);
       }},
      {"arrow nudge and back", [](Node* n) { n->setPosition(66, 408); },
       [] {
         // The second leg starts where the first ended: x goes from 66 to 16 to 66, the rotation
         // from 0 to -90 to 0.
         return Sequence::create(
             {Spawn::create({MoveBy::create(0.5f, {-50, 0}), RotateBy::create(0.5f, -90)}),
              Spawn::create({MoveBy::create(0.5f, {50, 0}), RotateBy::create(0.5f, 90)})});
       },
       [](Node* n) {
         EXPECT_EQ(n->getPosition(), Vec2(66, 408));
         EXPECT_EQ(n->getRotation(), 0);
       }},
      {"relative parts start where the last one ended", [&](Node* n) { n->setPosition(odd); },
       [] {
         return Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10})});
       },
       [&](Node* n) { EXPECT_EQ(n->getPosition(), odd + Vec2(10, 0) + Vec2(0, 10)); }},
      {"repeated move by keeps going", [](Node* n) { n->setPosition(3, 4); },
       [] {
         // Each round starts at the last one's end: 3 + 4 * 10 = 43 and 4 - 4 * 5 = -16.
         return Repeat::create(MoveBy::create(0.5f, {10, -5}), 4);
       },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(43, -16)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    c.setUp(node);
    FiniteTimeAction* action = c.make();
    node->runAction(action);
    // Whole frames past the duration, plus one so the end frame has run.
    frames(int(action->getDuration() * 60) + 2);
    // A 1 s action has had 62 frames by now. One still running would make the rest values
    // meaningless, so the test stops here.
    ASSERT_EQ(node->getNumberOfRunningActions(), 0);
    c.check(node);
  }
}

TEST_F(ActionEndValuesTest, ForeverLoopsOfMovesAccumulateExactly) {
  Node* node = addNode({5, 5});
  std::vector<Vec2> lapEnds;
  node->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.25f, {1, -2}), CallFunc::create([&] { lapEnds.push_back(node->getPosition()); })})));
  // One lap of 0.25 s takes 15 frames, so 1500 frames give 100 laps. The coordinates stay small
  // whole numbers, exact in a float: lap 100 ends at (105, -195).
  frames(15 * 100);
  ASSERT_EQ(lapEnds.size(), 100u);
  for (int lap = 1; lap <= 100; ++lap) EXPECT_EQ(lapEnds[lap - 1], Vec2(5.0f + lap, 5.0f - 2 * lap)) << lap;
}

TEST_F(ActionEndValuesTest, StoppingLeavesTheNodeWhereItIs) {
  Node* node = addNode();
  Action* move = node->runAction(MoveTo::create(1, {100, 0}));
  Action* scale = node->runAction(ScaleTo::create(1, 2));
  // No pointer is kept to this sequence, so stopAllActions() below has to end it. Its fade begins
  // after 15 frames and is about half done at frame 30.
  node->runAction(Sequence::create({DelayTime::create(0.25f), FadeTo::create(0.5f, 0)}));
  frames(30);
  node->stopAction(move);
  node->stopAction(scale);
  const Vec2 at = node->getPosition();
  const float scaleAt = node->getScale();
  EXPECT_GT(at.x, 40);
  EXPECT_LT(at.x, 60);
  node->stopAllActions();
  const uint8_t opacityAt = node->getOpacity();
  EXPECT_LT(opacityAt, 255);
  EXPECT_GT(opacityAt, 0);
  // Two seconds is longer than any of the three actions had left, so one still alive would show up
  // as a changed value.
  frames(120);
  EXPECT_EQ(node->getPosition(), at);
  EXPECT_EQ(node->getScale(), scaleAt);
  EXPECT_EQ(node->getOpacity(), opacityAt);
}

TEST_F(ActionEndValuesTest, MovesOnOneNodeAddUp) {
  // The game's own position change during a move is carried along.
  Node* node = addNode();
  node->runAction(MoveBy::create(1, {100, 0}));
  frames(30);
  // The move is at x = 50 here. If it set positions from its start alone, the next frame would
  // wipe out the 50 added in y.
  node->setPosition(node->getPosition() + Vec2(0, 50));
  frames(30);
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));

  // Two moves at once: the sum of both.
  Node* both = addNode({10, 10});
  both->runAction(MoveBy::create(1, {100, 0}));
  both->runAction(MoveBy::create(0.5f, {0, -20}));
  frames(60);
  // Both moves change the same position in turns, which lets rounding creep in, hence the
  // tolerance. The shorter one ends after 30 frames and must not disturb the other: 10 + 100 = 110
  // and 10 - 20 = -10.
  EXPECT_NEAR(both->getPosition().x, 110, 1e-3);
  EXPECT_NEAR(both->getPosition().y, -10, 1e-3);
}

}  // namespace
}  // namespace actions_test
