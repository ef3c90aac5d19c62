/*
 * Checks how long an action counts as running and what becomes of it when its node is outside the
 * scene, is removed, or has its actions stopped from within a callback. Nodes are stepped by
 * frames() at 60 per second, so a test can pin an end or a callback to one exact frame.
 */
#include <vector>

#include "engine/base/ref_ptr.h"
#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class ActionLifecycleTest : public ActionTest {};

TEST_F(ActionLifecycleTest, RunningActionsAreCountedUntilTheyEndOrStop) {
  Node* node = addNode();
  Action* move = node->runAction(MoveBy::create(1, {10, 0}));
  Action* loop = node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  Action* pulse = ScaleTo::create(0.5f, 2);
  pulse->setTag(7);
  node->runAction(pulse);
  EXPECT_EQ(node->getNumberOfRunningActions(), 3);
  EXPECT_EQ(node->getActionByTag(7), pulse);
  frames(30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2);  // the pulse ended
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  node->stopAction(move);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  // 600 frames are ten full turns, so the loop has gone past its inner action's end many times.
  frames(600);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);  // forever is forever
  node->stopAction(loop);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionLifecycleTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
  // The RefPtr keeps the node alive for the 30 frames in which no parent owns it.
  RefPtr<Node> node = Node::create();
  node->runAction(MoveTo::create(1, {60, 0}));
  frames(30);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  layer->addChild(node.get());
  // A full 60 frames are still needed, as the time spent outside the scene must not count towards
  // the move.
  frames(60);
  EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}

TEST_F(ActionLifecycleTest, ACallThatRemovesItsOwnNodeIsSafe) {
  bool destroyed = false;
  core_test::Probe* probe = core_test::Probe::create("probe");
  probe->onDestroy = [&] { destroyed = true; };
  layer->addChild(probe);
  int laterCalls = 0;
  probe->runAction(Sequence::create(
      {MoveBy::create(0.5f, {10, 0}), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
       MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++laterCalls; })}));
  // The move lasts 30 frames, so removal and destruction both have to fall in frame 30, while the
  // node's own sequence is still being stepped.
  frames(29);
  EXPECT_FALSE(destroyed);
  frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  frames(60);
  EXPECT_EQ(laterCalls, 0);
}

TEST_F(ActionLifecycleTest, ACallMayStopEverythingAndStartAnew) {
  Node* node = addNode();
  int loops = 0;
  node->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFuncN::create([&](Node* n) {
                                                ++loops;
                                                // This ends the very loop that is calling the
                                                // lambda. The move started next must survive that,
                                                // and loops must stay at 1.
                                                n->stopAllActions();
                                                n->runAction(MoveTo::create(0.5f, {50, 50}));
                                              })})));
  frames(30);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  frames(60);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(node->getPosition(), Vec2(50, 50));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Parts after a call that stopped the node's actions must not run, not even
// the instant ones of the same frame. Needs the action manager to stop() the
// actions it removes, so that a sequence learns it was stopped mid-step.
TEST_F(ActionLifecycleTest, PartsAfterACallThatStoppedTheSequenceDoNotRun) {
  Node* node = addNode();
  node->runAction(Sequence::create(
      {CallFuncN::create([](Node* n) { n->stopAllActions(); }), Place::create({999, 999}), Hide::create()}));
  frames(2);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionLifecycleTest, AnActionRunAgainStartsOver) {
  Node* node = addNode();
  std::vector<uint64_t> calls;
  // The RefPtr keeps the sequence between its two runs. The second starts after frame 40, so it
  // calls at 40 + 30 = 70 and moves on from x = 10 to 20.
  RefPtr<Sequence> seq = Sequence::create(
      {MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { calls.push_back(frameNumber()); })});
  node->runAction(seq.get());
  frames(40);
  node->runAction(seq.get());
  frames(40);
  EXPECT_EQ(calls, (std::vector<uint64_t>{30, 70}));
  EXPECT_EQ(node->getPosition(), Vec2(20, 0));
}

}  // namespace
}  // namespace actions_test
