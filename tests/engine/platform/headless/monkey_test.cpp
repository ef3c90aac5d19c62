// Where the monkey reaches and what it does after a long stay: the rules
// that keep it from being trapped in one busy scene.
#include "engine/platform/headless/monkey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/headless/monkey_targets.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;
using eng::ui::Button;
using K = eng::ScriptCommand::Kind;

constexpr Size kScreen{768, 1024};

class MonkeyTest : public UiTest {
 protected:
  template <typename T>
  T* place(T* node, Vec2 at, eng::Node* parent = nullptr) {
    node->setPosition(at);
    (parent ? parent : layer)->addChild(node);
    return node;
  }
  eng::Sprite* sprite(int w, int h, Vec2 at, eng::Node* parent = nullptr) {
    return place(eng::Sprite::create(solidImage(w, h)), at, parent);
  }
  Button* button(int w, int h, Vec2 at, eng::Node* parent = nullptr) {
    return place(Button::create(solidImage(w, h)), at, parent);
  }
  const eng::Node* root() const { return eng::Director::instance().getRunningScene(); }
  std::vector<Rect> boxes() const {
    std::vector<Rect> out;
    for (const eng::MonkeyTarget& t : eng::reachableTargets(root(), kScreen)) out.push_back(t.box);
    return out;
  }
};

TEST_F(MonkeyTest, AimsAtWhatAFingerCanReach) {
  sprite(768, 1024, {384, 512});  // the background: too large
  sprite(100, 100, {100, 100});   // a tool
  sprite(480, 560, {384, 500});   // a large picture, under half the screen
  sprite(100, 100, {-300, 100});  // parked off the screen
  sprite(100, 100, {700, 100})->setVisible(false);
  sprite(100, 100, {700, 300})->setOpacity(0);
  sprite(100, 100, {740, 900});  // half off the edge: its visible part
  Button* off = button(100, 100, {300, 900});
  off->setEnabled(false);  // a disabled control is no control
  const std::vector<eng::MonkeyTarget> targets = eng::reachableTargets(root(), kScreen);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].box, Rect(50, 50, 100, 100));
  EXPECT_EQ(targets[1].box, Rect(144, 220, 480, 560));
  EXPECT_EQ(targets[2].box, Rect(690, 850, 78, 100));
  for (const eng::MonkeyTarget& t : targets) EXPECT_FALSE(t.control);
}

TEST_F(MonkeyTest, APopupsBackdropHidesWhatIsUnderItButNotItsOwnControls) {
  sprite(100, 100, {100, 100});  // under the backdrop
  sprite(60, 60, {400, 500});    // under it too
  eng::Layer* popup = place(eng::Layer::create(), {0, 0});
  popup->setLocalZOrder(10);
  button(700, 900, {384, 512}, popup);                // the backdrop, which takes every touch on it
  button(140, 140, {600, 600}, popup);                // yes
  sprite(400, 100, {384, 900}, popup);                // its title
  sprite(100, 100, {384, 1000})->setLocalZOrder(20);  // drawn above the popup
  const std::vector<eng::MonkeyTarget> targets = eng::reachableTargets(root(), kScreen);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].box, Rect(530, 530, 140, 140));
  EXPECT_TRUE(targets[0].control);
  EXPECT_EQ(targets[1].box, Rect(184, 850, 400, 100));
  EXPECT_EQ(targets[2].box, Rect(334, 950, 100, 74));

  popup->setVisible(false);  // closed, the scene below is reachable again
  EXPECT_EQ(boxes().size(), 3u);
}

// Many small pictures beside one button: the button still gets its share of
// the aimed touches, and the pictures are all tried before any again often.
TEST_F(MonkeyTest, ABusySceneDoesNotHideItsControls) {
  for (int i = 0; i < 60; ++i) sprite(20, 20, {float(40 + (i % 10) * 60), float(200 + (i / 10) * 60)});
  button(100, 100, {384, 900});
  eng::Monkey monkey(7);
  int taps = 0, onButton = 0;
  for (int i = 0; i < 3000; ++i)
    for (const eng::ScriptCommand& c : monkey.next(root(), kScreen)) {
      if (c.kind != K::kTap) continue;
      ++taps;
      onButton += Rect(334, 850, 100, 100).containsPoint(c.from);
    }
  ASSERT_GT(taps, 1000);
  EXPECT_GT(onButton, taps / 10) << onButton << " of " << taps << " taps on the button";
}

// After a long stay in one scene it tries the back key, hands off before
// and after; a new scene starts the clock again.
TEST_F(MonkeyTest, ALongStayBringsTheBackKeyAndANewSceneStartsAfresh) {
  eng::Monkey monkey(3);
  const auto firstLeaving = [&](const eng::Node* scene) {
    double seconds = 0;
    for (int i = 0; i < 20000; ++i) {
      const std::vector<eng::ScriptCommand> moves = monkey.next(scene, kScreen);
      if (moves.size() == 3 && moves[1].kind == K::kBack) {
        EXPECT_EQ(moves[0].kind, K::kWait);
        EXPECT_EQ(moves[2].kind, K::kWait);
        return seconds;
      }
      seconds += eng::secondsOf(moves);
    }
    return -1.0;
  };
  const double first = firstLeaving(root());
  EXPECT_GE(first, eng::Monkey::kLongStay);
  EXPECT_LT(first, eng::Monkey::kLongStay + 30);
  // Another scene: its own clock from zero.
  eng::Scene* other = eng::Scene::create();
  other->retain();
  EXPECT_GE(firstLeaving(other), eng::Monkey::kLongStay);
  other->release();
}

}  // namespace
}  // namespace ui_test
