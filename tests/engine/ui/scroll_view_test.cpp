#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vec2;
using eng::ui::Button;
using eng::ui::ScrollView;
using Events = std::vector<std::string>;

// A 200 x 300 view at (100, 100) onto a 200 x 1000 column of ten 100 x 100
// buttons "b0".."b9" from the top. At the top (container y = -700) b0 is
// centred at world (200, 350), b1 at 250, b2 at 150; b3 at 50 is clipped away.
class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = ScrollView::create();
    view->setContentSize({200, 300});
    view->setInnerContainerSize({200, 1000});
    view->setPosition(100, 100);
    for (int k = 0; k < 10; ++k) {
      Button* b = Button::create(solidImage(100, 100, {uint8_t(40 + 20 * k), 120, 200, 255}));
      b->setPosition(100, 950 - 100.0f * k);
      b->setTag(k);
      b->addTouchEventListener(record("b" + std::to_string(k)));
      view->addChild(b, 3);
    }
    layer->addChild(view);
  }
  float y() const { return view->getInnerContainer()->getPositionY(); }
  // Frames until the view stops moving by itself (at most `limit`); the count.
  int settle(int limit = 600) {
    int n = 0;
    while (view->isAutoScrolling() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  ScrollView* view = nullptr;
};

// Children scrolled out of the window are clipped, so they cost no quad and
// no draw call; what is left is the visible buttons and the scroll bar.
TEST_F(ScrollViewTest, ChildrenOutsideTheWindowAreNotDrawn) {
  frames(1);
  const eng::Renderer::FrameStats all = director().getRenderer().lastFrameStats();
  for (int k = 3; k < 10; ++k) view->getInnerContainer()->getChildByTag(k)->setVisible(false);
  frames(1);
  const eng::Renderer::FrameStats shown = director().getRenderer().lastFrameStats();
  EXPECT_EQ(all.quads, shown.quads);
  EXPECT_EQ(all.drawCalls, shown.drawCalls);
  EXPECT_GE(all.quads, 3);
}

TEST_F(ScrollViewTest, StartsAtTheTopAndChildrenGoToTheContainer) {
  EXPECT_FLOAT_EQ(y(), -700);
  EXPECT_EQ(view->getChildrenCount(), 10u);
  EXPECT_EQ(view->getChildByTag(3)->getParent(), view->getInnerContainer());
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, TapPressesTheButtonUnderTheFingerOnly) {
  listenOnLayer();
  tapAt({200, 350});
  EXPECT_EQ(events, (Events{"b0:began", "b0:ended"}));
  events.clear();
  tapAt({200, 50});  // b3 is there, but outside the view
  EXPECT_EQ(events, (Events{"layer:began", "layer:ended"}));
  events.clear();
  tapAt({120, 350});  // the view itself, beside the buttons, takes it
  EXPECT_TRUE(events.empty());
}

TEST_F(ScrollViewTest, DragScrollsAndCancelsTheButtonPress) {
  drag({200, 250}, {200, 400}, 10, false);  // 15 points a frame, upwards
  EXPECT_TRUE(view->isDragging());
  // The first 15 points pass the threshold; the content follows from there.
  EXPECT_FLOAT_EQ(y(), -700 + 135);
  up({200, 400});
  EXPECT_EQ(events, (Events{"b1:began", "b1:cancelled"}));
}

// A child's second finger lands on the list while the first scrolls it:
// the content follows the first finger only, and once both are up the view
// and its buttons answer the next touch as usual.
TEST_F(ScrollViewTest, ASecondFingerNeitherScrollsNorStopsTheFirst) {
  drag({200, 250}, {200, 400}, 10, false);
  ASSERT_FLOAT_EQ(y(), -700 + 135);
  events.clear();
  down({200, 300}, 1);
  for (int k = 1; k <= 10; ++k) {
    move({200, 300 - 20.0f * k}, 1);
    frames(1);
  }
  EXPECT_FLOAT_EQ(y(), -700 + 135) << "the second finger moved the list";
  move({200, 430});
  frames(1);
  EXPECT_FLOAT_EQ(y(), -700 + 165) << "the first finger lost the list";
  up({200, 100}, 1);
  up({200, 430});
  settle();
  EXPECT_FALSE(view->isDragging());
  for (const std::string& e : events) EXPECT_EQ(e.find(":ended"), std::string::npos) << "pressed: " << e;
  events.clear();
  const float rest = y();
  tapAt({200, 350});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[1].find(":ended"), std::string::npos) << events[1];
  drag({200, 250}, {200, 300}, 5);
  EXPECT_GT(y(), rest) << "the view is stuck";
}

TEST_F(ScrollViewTest, SidewaysWobbleKeepsThePress) {
  drag({200, 250}, {240, 255}, 4);
  EXPECT_EQ(events, (Events{"b1:began", "b1:moved", "b1:moved", "b1:moved", "b1:moved", "b1:ended"}));
  EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollViewTest, FlickGlidesSlowerAndSlowerAndStopsInsideTheRange) {
  drag({200, 150}, {200, 230}, 8);  // 10 points a frame: 600 points/s
  const float released = y();
  EXPECT_FLOAT_EQ(released, -640);
  float last = released, lastStep = 1e9f;
  int n = 0;
  for (; view->isAutoScrolling() && n < 600; ++n) {
    frames(1);
    const float stepSize = y() - last;
    EXPECT_GE(stepSize, 0);
    EXPECT_LE(stepSize, lastStep + 1e-3f);
    last = y();
    lastStep = stepSize;
  }
  EXPECT_LT(n, 300) << "the glide should end within a few seconds";
  EXPECT_GT(y() - released, 150);  // it went on a fair way by itself
  EXPECT_LT(y(), 0);
  frames(30);
  EXPECT_FLOAT_EQ(y(), last);
}

TEST_F(ScrollViewTest, PullPastTheTopGivesWayAndSpringsBack) {
  drag({200, 350}, {200, 150}, 10, false);  // 20 points a frame downwards, at the top already
  const float over = -700 - y();
  EXPECT_GT(over, 30);
  EXPECT_LT(over, 180 / 2);  // the rubber band gives less than the finger moved
  frames(10);                // the finger rests, so the release is no flick
  up({200, 150});
  float last = y();
  const int n = settle();
  EXPECT_LT(n, 60);
  EXPECT_FLOAT_EQ(y(), -700);
  (void)last;
  EXPECT_EQ(events, (Events{"b0:began", "b0:cancelled"}));
}

TEST_F(ScrollViewTest, FlickIntoTheEndBouncesBackToIt) {
  view->jumpToPercentVertical(90);  // y = -70
  drag({200, 150}, {200, 390}, 8);  // fast, upwards, towards the bottom end (y = 0)
  float highest = y();
  int n = 0;
  for (; view->isAutoScrolling() && n < 600; ++n) {
    frames(1);
    highest = std::max(highest, y());
  }
  EXPECT_GT(highest, 5) << "the content should swing past the end";
  EXPECT_LT(highest, 150);
  EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, WithoutBounceTheEndsHold) {
  view->setBounceEnabled(false);
  drag({200, 350}, {200, 150}, 10);
  EXPECT_FLOAT_EQ(y(), -700);
  view->jumpToPercentVertical(90);
  drag({200, 150}, {200, 390}, 8);
  settle();
  EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, TouchOnAGlidingViewStopsItAndPressesNothing) {
  drag({200, 150}, {200, 390}, 8);
  frames(3);
  ASSERT_TRUE(view->isAutoScrolling());
  events.clear();
  const float caught = y();
  tapAt({200, 250});
  EXPECT_FALSE(view->isAutoScrolling());
  frames(10);
  EXPECT_FLOAT_EQ(y(), caught);
  for (const std::string& e : events) EXPECT_EQ(e.find(":ended"), std::string::npos) << e;
}

TEST_F(ScrollViewTest, DragWhoseEndWasLostDuringAnInputLockDoesNotBlock) {
  drag({200, 250}, {200, 300}, 5, false);
  dispatcher().setEnabled(false);
  up({200, 300});
  dispatcher().setEnabled(true);
  events.clear();
  tapAt({200, 350});
  EXPECT_EQ(events, (Events{"b0:began", "b0:ended"}));
  const float before = y();
  drag({120, 250}, {120, 350}, 5);
  EXPECT_GT(y(), before + 50);
}

TEST_F(ScrollViewTest, HiddenViewLetsTouchesThrough) {
  listenOnLayer();
  view->setVisible(false);
  tapAt({200, 350});
  EXPECT_EQ(events, (Events{"layer:began", "layer:ended"}));
}

TEST_F(ScrollViewTest, JumpsScrollsAndSizes) {
  view->jumpToBottom();
  EXPECT_FLOAT_EQ(y(), 0);
  view->jumpToTop();
  EXPECT_FLOAT_EQ(y(), -700);
  view->jumpToPercentVertical(50);
  EXPECT_FLOAT_EQ(y(), -350);
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 50);

  view->jumpToTop();
  view->scrollToPercentVertical(100, 0.5f, true);
  frames(29);
  EXPECT_LT(y(), 0);
  frames(1);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FALSE(view->isAutoScrolling());

  // A container smaller than the view grows to it; the top stays put.
  view->setInnerContainerSize({100, 100});
  EXPECT_EQ(view->getInnerContainerSize(), eng::Size(200, 300));
  EXPECT_FLOAT_EQ(y(), 0);
  view->setInnerContainerSize({200, 1000});
  EXPECT_FLOAT_EQ(y(), -700);
  view->setContentSize({200, 500});
  EXPECT_FLOAT_EQ(y(), -500);
}

TEST_F(ScrollViewTest, ScrollBarShowsWhileScrollingAndFadesAfter) {
  EXPECT_FLOAT_EQ(view->getScrollBarVisibility(), 0);
  drag({200, 150}, {200, 230}, 8);
  EXPECT_FLOAT_EQ(view->getScrollBarVisibility(), 1);
  settle();
  frames(90);
  EXPECT_FLOAT_EQ(view->getScrollBarVisibility(), 0);
}

// Pixels: the content is cut at the view's edges, on a frame that stretches
// the design space unevenly (exact fit).
TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
  REQUIRE_GL(384, 768);
  eng::Renderer r;
  render_test::setUpRenderer(r, {384, 768});
  view->jumpToPercentVertical(50);  // container y = -350: b3 centred at 350 + ... see below
  r.beginFrame({0, 0, 0, 1});
  layer->getParent()->visit(r, eng::AffineTransform::identity(), 255);
  r.endFrame();
  const auto px = r.readFrame();
  EXPECT_EQ(r.scissorDepth(), 0u);
  auto at = [&](float x, float yy) {
    return render_test::framePixelAtPoint(px, {384, 768}, {768, 1024}, {x, yy});
  };
  // Buttons run from world y 100 + (-350) + 1000 = 750 down in steps of 100; the view is y 100..400.
  EXPECT_NE(at(200, 350).b, 0) << "inside the view";
  EXPECT_NE(at(200, 110).b, 0) << "inside the view, near its bottom";
  EXPECT_TRUE(render_test::near(at(200, 410), {0, 0, 0, 255})) << "above the view";
  EXPECT_TRUE(render_test::near(at(200, 90), {0, 0, 0, 255})) << "below the view";
}

}  // namespace
}  // namespace ui_test
