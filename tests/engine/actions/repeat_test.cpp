/*
 * Checks how Repeat and RepeatForever count laps, for long laps, for laps that take no time and
 * for zero laps. The fixture steps 60 frames a second, and the tests compare calls, positions and
 * lap counts with the frames on which laps end. Laps are expected to end on exact frames without
 * drift.
 */
#include <cstdint>
#include <vector>

#include "tests/engine/actions/action_fixture.h"

namespace actions_test {
namespace {

using namespace eng;

class RepeatTest : public ActionTest {};

// The main screen's popup: drop in, call, then hop in place 4294967295 times.
TEST_F(RepeatTest, HugeCountsRunLapByLapAndStayRunning) {
  Node* popup = addNode({271, 1500});
  int titleEffects = 0;
  // Kept to query the laps while the sequence runs. Floats near this count lie 256 or more apart,
  // so progress measured as a share of the whole run could not resolve single frames.
  Repeat* hops = Repeat::create(JumpBy::create(1, {}, 5, 1), 4294967295u);
  popup->runAction(Sequence::create(
      {EaseBackOut::create(MoveTo::create(1, {271, 808})), CallFunc::create([&] { ++titleEffects; }), hops}));
  frames(60);
  EXPECT_EQ(titleEffects, 1);
  for (uint32_t lap = 1; lap <= 30; ++lap) {
    frames(30);
    EXPECT_NEAR(popup->getPositionY(), 813, 1e-3);  // top of the hop
    frames(30);
    ASSERT_EQ(hops->getCompletedLaps(), lap);
    ASSERT_EQ(popup->getPosition(), Vec2(271, 808));
  }
  EXPECT_EQ(titleEffects, 1);
  EXPECT_FALSE(hops->isDone());
  EXPECT_EQ(popup->getNumberOfRunningActions(), 1);
  EXPECT_EQ(hops->getTimes(), 4294967295u);
}

TEST_F(RepeatTest, ASequenceInsideCallsItsFunctionOncePerLap) {
  Node* node = addNode();
  std::vector<uint64_t> calls;
  node->runAction(Repeat::create(
      Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back(frameNumber()); })}),
      5));
  frames(100);
  // 0.25 s is 15 frames. Even spacing shows that no lap loses a frame at the seam.
  EXPECT_EQ(calls, (std::vector<uint64_t>{15, 30, 45, 60, 75}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(RepeatTest, LapsThatTakeNoTimeRunOnceAFrame) {
  struct Case {
    const char* name;
    uint32_t times;  // 0: forever
    int framesRun;
    int calls;
    bool running;
  };
  // One lap a frame means that three calls need three of the ten frames, while the huge count
  // makes ten calls and goes on.
  const Case cases[] = {
      {"three calls", 3, 10, 3, false},
      {"huge count cannot stall a frame", 4294967295u, 10, 10, true},
      {"forever", 0, 10, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    int calls = 0;
    CallFunc* call = CallFunc::create([&] { ++calls; });
    // The two branches have unrelated pointer types, so one is cast to the common base for the
    // conditional to compile.
    node->runAction(c.times ? static_cast<Action*>(Repeat::create(call, c.times))
                            : RepeatForever::create(call));
    frames(c.framesRun);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(node->getNumberOfRunningActions() == 1, c.running);
    // The callback refers to this pass's calls variable, so an endless action must stop before
    // that goes out of scope.
    node->stopAllActions();
  }
}

TEST_F(RepeatTest, ZeroTimesEndsAtOnceWithoutTouchingTheNode) {
  Node* node = addNode({1, 2});
  node->runAction(Repeat::create(MoveBy::create(1, {10, 0}), 0));
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(node->getPosition(), Vec2(1, 2));
}

}  // namespace
}  // namespace actions_test
