/*
 * Drives buttons with simulated touches and checks which listener events come out, which image is
 * shown and how large the touch area is. Listeners append strings such as "b:began" to the shared
 * events list, and in some tests the layer underneath records too, so one list tells both who took
 * a touch and in what order. A tap is a press and a release at one point; tests that need
 * something to happen between the two call down, move and up themselves. Where a test makes
 * several touches, it clears the list between them or expects the whole accumulated sequence.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vec2;
using eng::ui::Button;
using Events = std::vector<std::string>;

class ButtonTest : public UiTest {
 protected:
  // A 100 x 60 button centred at (300, 400): it covers x 250..350, y 370..430.
  Button* makeButton(const std::string& name, eng::Node* parent = nullptr, Vec2 at = {300, 400}) {
    // The position is in the space of the given parent, so the world rectangle above holds only
    // under the layer or under parents that do not move, turn or scale it.
    Button* b = Button::create(solidImage(100, 60));
    b->setPosition(at);
    b->addTouchEventListener(record(name));
    (parent ? parent : layer)->addChild(b);
    return b;
  }
  // Reads the image name as the value of the first pair that describe() writes, so it depends on
  // that pair staying first and on the list not being empty.
  static std::string shownImage(const Button* b) {
    std::vector<std::pair<std::string, std::string>> d;
    b->describe(d);
    return d.front().second;
  }
};

TEST_F(ButtonTest, TapInsideEndsAndTapOutsideFallsThrough) {
  listenOnLayer();
  makeButton("b");
  struct Case {
    Vec2 at;
    Events expected;
  };
  // Points one unit inside two opposite corners and just past the left and top edges pin the
  // rectangle down: x 251 hits and 249 misses, y 429 hits and 432 misses.
  const Case cases[] = {
      {{300, 400}, {"b:began", "b:ended"}},         {{251, 371}, {"b:began", "b:ended"}},
      {{349, 429}, {"b:began", "b:ended"}},         {{249, 400}, {"layer:began", "layer:ended"}},
      {{300, 432}, {"layer:began", "layer:ended"}},
  };
  for (const Case& c : cases) {
    events.clear();
    tapAt(c.at);
    EXPECT_EQ(events, c.expected) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ButtonTest, ReleaseOutsideCancelsAndComingBackInsideEnds) {
  Button* b = makeButton("b");
  down({300, 400});
  move({500, 400});
  // Leaving the button drops the highlight while the touch is still held; the cancel comes only
  // with the release. Coming back before the release restores the highlight and turns the outcome
  // into an end.
  EXPECT_FALSE(b->isHighlighted());
  up({500, 400});
  EXPECT_EQ(events, (Events{"b:began", "b:moved", "b:cancelled"}));

  events.clear();
  down({300, 400});
  move({500, 400});
  move({310, 410});
  EXPECT_TRUE(b->isHighlighted());
  up({310, 410});
  EXPECT_EQ(events, (Events{"b:began", "b:moved", "b:moved", "b:ended"}));
}

// None of these may react; the touch goes on to what is below.
TEST_F(ButtonTest, UnusableButtonsIgnoreTouches) {
  listenOnLayer();
  struct Case {
    const char* what;
    std::function<void(Button*, eng::Node*)> spoil;
  };
  const Case cases[] = {
      {"disabled", [](Button* b, eng::Node*) { b->setEnabled(false); }},
      {"touch disabled", [](Button* b, eng::Node*) { b->setTouchEnabled(false); }},
      {"invisible", [](Button* b, eng::Node*) { b->setVisible(false); }},
      {"invisible ancestor", [](Button*, eng::Node* p) { p->setVisible(false); }},
      // A popup kept at scale 0 until it is shown.
      {"ancestor at scale 0", [](Button*, eng::Node* p) { p->setScale(0); }},
  };
  for (const Case& c : cases) {
    eng::Node* grand = eng::Node::create();
    eng::Node* parent = eng::Node::create();
    grand->addChild(parent);
    layer->addChild(grand);
    Button* b = makeButton("b", parent);
    // The ancestor cases spoil the grandparent, not the direct parent, so the button has to look
    // at its whole chain of parents.
    c.spoil(b, grand);
    events.clear();
    tapAt({300, 400});
    EXPECT_EQ(events, (Events{"layer:began", "layer:ended"})) << c.what;
    // Each case adds its own tree at the same spot, so it is taken away before the next one.
    grand->removeFromParent();
  }
}

TEST_F(ButtonTest, MissingImageGivesAnEmptyButtonThatIsNeverHit) {
  listenOnLayer();
  Button* b = Button::create("no_such_image.png");
  b->setPosition(300, 400);
  b->addTouchEventListener(record("b"));
  layer->addChild(b);
  EXPECT_EQ(b->getContentSize(), eng::Size());
  // The tap is exactly on the button's position, the one point that a 0 x 0 rectangle could still
  // contain if its edges counted as inside.
  tapAt({300, 400});
  EXPECT_EQ(events, (Events{"layer:began", "layer:ended"}));
}

// The hit test is the content rectangle in the button's own space: under a
// parent rotated by 90 degrees and scaled by 2, the 100 x 60 button covers
// 120 x 200 points, not its unrotated box.
TEST_F(ButtonTest, HitTestFollowsRotatedAndScaledParents) {
  eng::Node* parent = eng::Node::create();
  parent->setPosition(400, 500);
  parent->setRotation(90);
  parent->setScale(2);
  layer->addChild(parent);
  makeButton("b", parent, {0, 0});
  // The covered area is x 340..460, y 400..600. Without the rotation it would be x 300..500, y
  // 440..560, which would miss (345, 405) and wrongly contain (335, 500).
  for (Vec2 inside : {Vec2(400, 500), Vec2(345, 405), Vec2(455, 595)}) {
    events.clear();
    tapAt(inside);
    EXPECT_EQ(events, (Events{"b:began", "b:ended"})) << inside.x << "," << inside.y;
  }
  for (Vec2 outside : {Vec2(335, 500), Vec2(465, 500), Vec2(400, 395), Vec2(400, 605)}) {
    events.clear();
    tapAt(outside);
    EXPECT_TRUE(events.empty()) << outside.x << "," << outside.y;
  }
}

TEST_F(ButtonTest, TopMostButtonTakesTheTouchAlone) {
  makeButton("under");
  Button* high = makeButton("high z", nullptr, {320, 400});
  high->setLocalZOrder(5);
  makeButton("later", nullptr, {280, 400});  // drawn after "under", below "high z"
  // All three buttons cover x = 300. At x = 260 "high z", which starts at 270, is out of the way,
  // and "later" wins over "under" by being added after it with the same z order.
  tapAt({300, 400});
  EXPECT_EQ(events, (Events{"high z:began", "high z:ended"}));
  events.clear();
  tapAt({260, 400});  // only "under" and "later"
  EXPECT_EQ(events, (Events{"later:began", "later:ended"}));
}

TEST_F(ButtonTest, DisabledWhileHeldEndsAsCancelled) {
  Button* b = makeButton("b");
  down({300, 400});
  // The release is still inside the button, so only the disabling can turn the end into a cancel.
  b->setEnabled(false);
  up({300, 400});
  EXPECT_EQ(events, (Events{"b:began", "b:cancelled"}));
}

TEST_F(ButtonTest, ImagesFollowThePressAndEmptyNamesFallBackToNormal) {
  // The three colours give three different image names, which is what lets the checks tell the
  // states apart.
  const std::string normal = solidImage(100, 60), pressed = solidImage(100, 60, {20, 20, 200, 255}),
                    disabled = solidImage(100, 60, {128, 128, 128, 255});
  Button* b = Button::create(normal, pressed, disabled);
  b->setPosition(300, 400);
  layer->addChild(b);
  EXPECT_EQ(shownImage(b), normal);
  down({300, 400});
  EXPECT_EQ(shownImage(b), pressed);
  move({600, 400});
  EXPECT_EQ(shownImage(b), normal);
  up({600, 400});
  // The disabled image follows setBright alone; the button is not disabled here.
  b->setBright(false);
  EXPECT_EQ(shownImage(b), disabled);
  b->setBright(true);

  Button* single = Button::create(normal);
  single->setPosition(300, 700);
  layer->addChild(single);
  down({300, 700});
  EXPECT_EQ(shownImage(single), normal);
  up({300, 700});
  single->setBright(false);
  EXPECT_EQ(shownImage(single), normal);
}

TEST_F(ButtonTest, NewNormalImageSetsTheTouchArea) {
  Button* b = makeButton("b");
  b->loadTextureNormal(solidImage(200, 40));
  EXPECT_EQ(b->getContentSize(), eng::Size(200, 40));
  // The new area is x 200..400, y 380..420 against the old x 250..350, y 370..430, so x = 395 hits
  // only the new one and y = 425 only the old one.
  tapAt({395, 400});  // inside the wider image only
  EXPECT_EQ(events, (Events{"b:began", "b:ended"}));
  events.clear();
  tapAt({300, 425});  // inside the old, taller image only
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, PressedZoomGrowsTheImageAndSettlesBack) {
  Button* b = makeButton("b");
  b->setPressedActionEnabled(true);
  down({300, 400});
  // Ten frames must be enough for the zoom to arrive at its final value, both here and after the
  // release.
  frames(10);
  EXPECT_FLOAT_EQ(b->getImageZoom(), 1.1f);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the node's own scale stays the game's
  up({300, 400});
  frames(10);
  EXPECT_FLOAT_EQ(b->getImageZoom(), 1.0f);
}

// A lock of the whole input swallows the release of a finger that is down;
// the next touch of that finger must find the button working.
TEST_F(ButtonTest, PressWhoseEndWasLostDuringAnInputLockDoesNotBlock) {
  makeButton("b");
  down({300, 400});
  dispatcher().setEnabled(false);
  up({300, 400});
  dispatcher().setEnabled(true);
  tapAt({300, 400});
  // The lost press is closed by exactly one cancel, which comes before the second began, so a
  // listener never sees two begans in a row.
  EXPECT_EQ(events, (Events{"b:began", "b:cancelled", "b:began", "b:ended"}));
}

// The game replaces screens and removes buttons from their own callbacks.
TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
  Button* b = makeButton("b");
  // This replaces the listener set by makeButton: the expected events carry no "b:" entries.
  b->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
    events.push_back(toString(type));
    if (type == eng::ui::TouchEventType::kEnded) static_cast<eng::Node*>(sender)->removeFromParent();
  });
  tapAt({300, 400});
  frames(1);
  EXPECT_EQ(events, (Events{"began", "ended"}));
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ui_test
