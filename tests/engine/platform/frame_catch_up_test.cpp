/*
 * Feeds made-up callback times to a clock that answers how many fixed game steps to run for each
 * callback. No real time passes, so display rates, jitter, pauses and backward jumps are exact.
 * The clock remembers earlier calls, so the order of calls within a test matters.
 */
#include "engine/platform/frame_catch_up.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

// The steps run over `callbacks` frame callbacks `gap` seconds apart, the
// first one included.
int stepsOver(eng::FrameCatchUp& clock, int callbacks, double gap, double jitter = 0) {
  int steps = 0;
  double now = 10.0;
  for (int i = 0; i < callbacks; ++i) {
    // Jitter shifts the reported time only, not `now`, so it never adds up. With 1.5 ms the gaps
    // alternate between 3 ms longer and 3 ms shorter than `gap`.
    steps += clock.stepsFor(now + (i % 2 ? jitter : -jitter));
    now += gap;
  }
  return steps;
}

TEST(FrameCatchUpTest, TheGameRunsAtItsOwnRateWhateverTheDisplays) {
  struct Case {
    const char* display;
    double gap, jitter;
    int callbacks, steps;
  };
  const std::vector<Case> cases = {
      {"60 Hz", kStep, 0, 600, 600},
      {"60 Hz, 3 ms jitter", kStep, 0.0015, 600, 600},  // never 0 or 2 steps for one frame
      {"120 Hz", kStep / 2, 0, 1201, 601},
      {"30 Hz", kStep * 2, 0, 301, 601},
      {"144 Hz", 1.0 / 144, 0, 1441, 601},
  };
  for (const Case& c : cases) {
    eng::FrameCatchUp clock(kStep);
    EXPECT_NEAR(stepsOver(clock, c.callbacks, c.gap, c.jitter), c.steps, 1) << c.display;
  }
}

TEST(FrameCatchUpTest, JitterAtSixtyHertzIsOneStepEveryFrame) {
  eng::FrameCatchUp clock(kStep);
  clock.stepsFor(0);
  for (double t : {0.0182, 0.0321, 0.0505, 0.0660, 0.0840})
    EXPECT_EQ(clock.stepsFor(t), 1) << "callback at " << t;
}

TEST(FrameCatchUpTest, ALongPauseRunsAFewStepsAndForgetsTheRest) {
  eng::FrameCatchUp clock(kStep, /*maxSteps=*/4);
  clock.stepsFor(0);
  EXPECT_EQ(clock.stepsFor(30.0), 4);  // half a minute in a hidden tab
  // The 30 seconds hold 1800 steps; had the 1796 not run been kept, this call would return 4
  // again.
  EXPECT_EQ(clock.stepsFor(30.0 + kStep), 1);
}

TEST(FrameCatchUpTest, TimeStandingStillOrRunningBackRunsNothing) {
  eng::FrameCatchUp clock(kStep);
  EXPECT_EQ(clock.stepsFor(5.0), 1);
  EXPECT_EQ(clock.stepsFor(5.0), 0);
  EXPECT_EQ(clock.stepsFor(4.0), 0);
  // One step after 4.0 counts, so the backward jump moved the reference time; measured from 5.0
  // this would still be the past.
  EXPECT_EQ(clock.stepsFor(4.0 + kStep), 1);
}

TEST(FrameCatchUpTest, ARestartStartsAfresh) {
  eng::FrameCatchUp clock(kStep);
  clock.stepsFor(0);
  clock.restart();
  EXPECT_EQ(clock.stepsFor(100.0), 1);
}

}  // namespace
