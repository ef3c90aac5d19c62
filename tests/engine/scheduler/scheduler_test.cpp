/*
 * Checks in which frame a node's timers run, with time counted in frames of a sixtieth of a
 * second. Each test sets timers through schedule, scheduleOnce or scheduleUpdate, steps the loop
 * with frames(), and compares counters raised by the callbacks. The callbacks hold test locals by
 * reference, so no frame may run once those locals are gone while their timer is still set. Later
 * tests cover timers changed from inside callbacks, and nodes that join or leave the running
 * scene.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

// Frame numbers counted from the first frame after the timer was made.
class SchedulerTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Timers only advance on a node in the running scene, so the layer is put there before a test
    // sets one.
    layer = runLayerScene();
  }
  // Runs n frames and records in which frames `calls` grew.
  std::vector<int> framesWithCalls(int n, const int& calls) {
    // `calls` refers to the counter the callback raises, so it is read again after each frame. Two
    // runs in frame 5 give {5, 5}, so a double call fails the comparison instead of hiding.
    std::vector<int> out;
    for (int f = 1; f <= n; ++f) {
      const int before = calls;
      frames(1);
      for (int k = before; k < calls; ++k) out.push_back(f);
    }
    return out;
  }

  eng::Layer* layer = nullptr;
};

// A delay ends in the first frame at which the summed frame time reaches it, and never before
// frame 1: 0.5 s is 30 frames, 0.01 s is under one frame and gives 1, 0.02 s is 1.2 frames and
// gives 2.
TEST_F(SchedulerTest, OneShotRunsOnceAfterItsDelay) {
  struct Case {
    float delay;
    int frame;
  };
  // 7 s is the first loading screen; 1 s and 2 s the input lock and back key.
  for (const Case c : {Case{0, 1}, Case{kFrame, 1}, Case{0.5f, 30}, Case{1, 60}, Case{2, 120}, Case{7, 420},
                       Case{0.01f, 1}, Case{0.02f, 2}}) {
    SCOPED_TRACE(c.delay);
    int calls = 0;
    layer->scheduleOnce([&](float) { ++calls; }, c.delay, "once");
    // The 30 frames past the expected one would show a second run.
    EXPECT_EQ(framesWithCalls(c.frame + 30, calls), std::vector<int>{c.frame});
    EXPECT_FALSE(layer->isScheduled("once"));
  }
}

TEST_F(SchedulerTest, OneShotMadeInsideAFrameCountsFromTheNextFrame) {
  int calls = 0;
  layer->scheduleOnce(
      [&](float) {
        layer->scheduleOnce([&](float) { ++calls; }, 0, "zero");
        // Adding 100 rather than 1 lets the total tell which timer ran: 101 means each inner timer
        // ran once.
        layer->scheduleOnce([&](float) { calls += 100; }, 1, "second");
      },
      0, "outer");
  frames(1);  // outer runs; the inner ones wait for the next frame
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  // 60 frames have run after this, but the inner timers have seen only 59 of them, one short of a
  // second.
  frames(58);
  EXPECT_EQ(calls, 1);
  frames(1);  // frame 61: a full second counted from frame 2
  EXPECT_EQ(calls, 101);
}

// The repeat count is the number of runs after the first, so 3 gives four calls. A delay stands in
// for the first interval: 1 s, then steps of 0.5 s, gives 60, 90, 120, 150. A delay of zero means
// the first call waits a full interval, not that it comes at once.
TEST_F(SchedulerTest, IntervalsRunTheExactNumberOfTimes) {
  struct Case {
    const char* name;
    float interval;
    uint32_t repeat;
    float delay;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {"delay then repeats", 0.5f, 3, 1.0f, {60, 90, 120, 150}},
      {"no delay waits one interval", 0.5f, 2, 0, {30, 60, 90}},
      {"quarter seconds", 0.25f, 4, 0.25f, {15, 30, 45, 60, 75}},
      {"every frame, counted", 0, 4, 0, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    layer->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "timer");
    // The longest interval here is 30 frames, so 60 more frames leave room for two unwanted calls.
    EXPECT_EQ(framesWithCalls(c.frames.back() + 60, calls), c.frames);
    EXPECT_FALSE(layer->isScheduled("timer"));
  }
}

// A tenth of a second is six frames, so 600 frames hold 100 calls. Rounding that built up from
// call to call would push one into a neighbouring frame, which comparing every frame number
// catches and a bare count would not.
TEST_F(SchedulerTest, ForeverIntervalKeepsItsPhaseOverManyCalls) {
  int calls = 0;
  layer->schedule([&](float) { ++calls; }, 0.1f, "tenth");
  std::vector<int> want;
  for (int f = 6; f <= 600; f += 6) want.push_back(f);
  EXPECT_EQ(framesWithCalls(600, calls), want);
  EXPECT_TRUE(layer->isScheduled("tenth"));
}

TEST_F(SchedulerTest, PerFrameCallbacksGetTheFrameTime) {
  std::vector<float> dts;
  layer->schedule([&](float dt) { dts.push_back(dt); }, "viewScale");
  Probe* probe = Probe::create("p");
  layer->addChild(probe);
  probe->scheduleUpdate();
  frames(3);
  ASSERT_EQ(dts.size(), 3u);
  for (float dt : dts) EXPECT_FLOAT_EQ(dt, kFrame);
  EXPECT_EQ(probe->updates, 3);
  EXPECT_FLOAT_EQ(probe->lastUpdateDt, kFrame);
}

TEST_F(SchedulerTest, UnscheduleFromItsOwnCallback) {
  int calls = 0;
  layer->schedule(
      [&](float) {
        if (++calls == 3) layer->unschedule("self");
      },
      0.5f, "self");
  // 300 frames have room for ten calls at 30 frames each; the third call must be the last.
  frames(300);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(layer->isScheduled("self"));
}

TEST_F(SchedulerTest, RescheduleFromItsOwnCallbackReplacesIt) {
  int calls = 0;
  // A named std::function, because the callback has to pass itself on. The key is still that of
  // the timer now running, so finishing that one must not take the new one with it.
  std::function<void(float)> again = [&](float) {
    ++calls;
    if (calls < 3) layer->scheduleOnce(again, 0.5f, "again");
  };
  layer->scheduleOnce(again, 0.5f, "again");
  const int& c = calls;
  EXPECT_EQ(framesWithCalls(200, c), (std::vector<int>{30, 60, 90}));
}

// Two per-frame timers in the same frame: the one asked to stop by the other
// stops at once if it has not run yet this frame, and never runs again.
TEST_F(SchedulerTest, UnscheduleFromAnotherCallbackInTheSameFrame) {
  for (bool stopperFirst : {true, false}) {
    SCOPED_TRACE(stopperFirst ? "stopper runs first" : "victim runs first");
    int victim = 0, frame = 0;
    auto stopper = [&](float) {
      if (++frame == 3) layer->unschedule("victim");
    };
    auto victimCb = [&](float) { ++victim; };
    if (stopperFirst) {
      layer->schedule(stopper, "stopper");
      layer->schedule(victimCb, "victim");
    } else {
      layer->schedule(victimCb, "victim");
      layer->schedule(stopper, "stopper");
    }
    frames(10);
    // The stopper acts in frame 3. Running first, it leaves the victim with frames 1 and 2;
    // running second, it comes too late for frame 3, so the victim has three calls.
    EXPECT_EQ(victim, stopperFirst ? 2 : 3);
    // The stopper is still set and refers to this pass's locals, so it has to go before they do.
    layer->unscheduleAllCallbacks();
  }
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesTheTimer) {
  int first = 0, second = 0;
  layer->scheduleOnce([&](float) { ++first; }, 1, "Touch_Enable");
  frames(30);
  layer->scheduleOnce([&](float) { ++second; }, 1, "Touch_Enable");
  // This is frame 89 from the start. The first timer would have run at frame 60, and the second,
  // counted from frame 30, is due at 90.
  frames(59);
  EXPECT_EQ(first + second, 0);
  frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Keys are per node: another node's timer with the same key is separate.
  eng::Node* other = eng::Node::create();
  layer->addChild(other);
  int mine = 0, theirs = 0;
  layer->scheduleOnce([&](float) { ++mine; }, 0, "k");
  other->scheduleOnce([&](float) { ++theirs; }, 0, "k");
  frames(1);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 1);
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheRunningSceneWait) {
  int calls = 0;
  // With no parent to hold the node, the RefPtr keeps it alive through the 100 frames.
  eng::RefPtr<eng::Node> loose = eng::Node::create();
  loose->scheduleOnce([&](float) { ++calls; }, 0.5f, "wait");
  frames(100);
  EXPECT_EQ(calls, 0);
  layer->addChild(loose.get());
  // None of the 100 frames spent outside the scene count: the full 30 frames of the delay start
  // when the node is added.
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, TimersOfANodeInASceneNotRunningWait) {
  int calls = 0;
  eng::RefPtr<eng::Scene> next = eng::Scene::create();
  eng::Layer* nextLayer = eng::Layer::create();
  next->addChild(nextLayer);
  nextLayer->scheduleOnce([&](float) { ++calls; }, 0.5f, "wait");
  frames(45);
  EXPECT_EQ(calls, 0);
  director().replaceScene(next.get());
  // The swapping frame does not count towards the delay, so 29 of its 30 frames have passed after
  // these.
  frames(30);  // the first of these frames is the one that swaps the scenes
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNode) {
  bool gone = false;
  int calls = 0;
  Probe* node = Probe::create("node");
  node->onDestroy = [&] { gone = true; };
  layer->addChild(node);
  node->schedule(
      [&, node](float) {
        ++calls;
        node->removeFromParent();
      },
      "bye");
  // Had this timer outlived its node's removal, `calls` would be 101 instead of 1.
  node->scheduleOnce([&](float) { calls += 100; }, 0, "later");  // same frame, after it
  frames(5);
  EXPECT_TRUE(gone);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace core_test
