/*
 * Checks a bar that reveals part of a sprite, from arithmetic to screen. The first test compares
 * the visible rectangle, in fractions of the image, with expected corners; the second lets an
 * action drive the percentage frame by frame; the third draws a frame and reads its pixels back.
 * Only the last one requires GL.
 */
#include "engine/scene/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/actions/progress_to.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

TEST(ProgressTimerBar, VisiblePartFollowsMidpointAndRate) {
  RefPtr<ProgressTimer> bar =
      ProgressTimer::create(Sprite::createWithTexture(render_test::solidTexture(200, 20, {})));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->getContentSize(), Size(200, 20));
  const struct {
    // An axis with rate 0 stays fully visible whatever its midpoint; with rate 1 the shown span is
    // percent / 100, starting at midpoint * (1 - span). For midpoint 0.5 at 50 percent that is
    // 0.25 to 0.75.
    Vec2 midpoint, rate;
    float percent;
    Vec2 min, max;
  } cases[] = {
      {{0, 1}, {1, 0}, 25, {0, 0}, {0.25f, 1}},                    // the loading bar: from the left edge
      {{1, 0}, {1, 0}, 25, {0.75f, 0}, {1, 1}},                    // from the right edge
      {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f}, {0.75f, 0.75f}},  // from the centre outwards
      {{0, 0}, {0, 1}, 40, {0, 0}, {1, 0.4f}},                     // upwards
      {{0, 1}, {1, 0}, 150, {0, 0}, {1, 1}},                       // clamped to 100
  };
  for (const auto& c : cases) {
    // One bar serves all cases, so each must set all three values or it would inherit the previous
    // case's.
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    Vec2 min, max;
    bar->visibleFraction(min, max);
    EXPECT_NEAR(min.x, c.min.x, 1e-6);
    EXPECT_NEAR(min.y, c.min.y, 1e-6);
    EXPECT_NEAR(max.x, c.max.x, 1e-6);
    EXPECT_NEAR(max.y, c.max.y, 1e-6);
  }
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST(ProgressTimerBar, ProgressToMovesThePercentageOverItsDuration) {
  RefPtr<ProgressTimer> bar =
      ProgressTimer::create(Sprite::createWithTexture(render_test::solidTexture(4, 4, {})));
  RefPtr<ProgressTo> to = ProgressTo::create(7, 100);
  to->startWithTarget(bar.get());
  for (int frame = 0; frame < 210; ++frame) to->step(1.0f / 60);  // 3.5 s
  // Half of the 7 seconds has passed, so 0 to 100 stands at 50; the tolerance absorbs rounding in
  // the summed float steps.
  EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
  for (int frame = 0; frame < 210; ++frame) to->step(1.0f / 60);
  EXPECT_TRUE(to->isDone());
  EXPECT_EQ(bar->getPercentage(), 100);
}

TEST(ProgressTimerPixels, HalfFullBarDrawsTheLeftHalfOnly) {
  REQUIRE_GL(768, 1024);
  Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  RefPtr<ProgressTimer> bar =
      ProgressTimer::create(Sprite::createWithTexture(render_test::solidTexture(200, 20, {255, 0, 0, 255})));
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  bar->setPosition(384, 234);  // x 284..484
  r.beginFrame({0, 0, 0, 1});
  bar->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  auto at = [&](float x) { return render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {x, 234}); };
  EXPECT_TRUE(render_test::near(at(290), {255, 0, 0, 255}));
  // The fill ends at 284 + 200 * 0.5 = 384, so 380 and 388 sit just either side of it.
  EXPECT_TRUE(render_test::near(at(380), {255, 0, 0, 255}));
  EXPECT_TRUE(render_test::near(at(388), {0, 0, 0, 255}));
  EXPECT_TRUE(render_test::near(at(480), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
