#include "engine/platform/desktop/frame_limiter.h"

#include <gtest/gtest.h>

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(DesktopFrameLimiterTest, WaitsOutTheRestOfEachInterval) {
  eng::FrameLimiter limiter(kStep);
  double now = 100.0;
  EXPECT_NEAR(limiter.frameDone(now), kStep, 1e-9);
  // A frame that took 5 ms after the deadline waits the remaining 11.7 ms.
  now += kStep + 0.005;
  EXPECT_NEAR(limiter.frameDone(now), kStep - 0.005, 1e-9);
}

TEST(DesktopFrameLimiterTest, ALateFrameIsMadeUpByTheNext) {
  eng::FrameLimiter limiter(kStep);
  limiter.frameDone(0);  // the next frame is due at 1 step
  // That frame took 1.5 steps: the one after it, due at 2, starts at once.
  EXPECT_EQ(limiter.frameDone(2.5 * kStep), 0.0);
  // And the schedule holds: the next is due at 3 steps, not 3.5.
  EXPECT_NEAR(limiter.frameDone(2.6 * kStep), 0.4 * kStep, 1e-9);
}

TEST(DesktopFrameLimiterTest, AStallStartsAFreshSchedule) {
  eng::FrameLimiter limiter(kStep);
  limiter.frameDone(0);
  // Two seconds in a debugger: no catching up on 120 frames, one normal wait.
  EXPECT_NEAR(limiter.frameDone(2.0), kStep, 1e-9);
  EXPECT_NEAR(limiter.frameDone(2.0 + kStep), kStep, 1e-9);
}

TEST(DesktopFrameLimiterTest, FollowsANewInterval) {
  eng::FrameLimiter limiter(kStep);
  limiter.setInterval(0);  // ignored
  EXPECT_DOUBLE_EQ(limiter.interval(), kStep);
  limiter.setInterval(1.0 / 30.0);
  EXPECT_NEAR(limiter.frameDone(5.0), 1.0 / 30.0, 1e-9);
}

}  // namespace
