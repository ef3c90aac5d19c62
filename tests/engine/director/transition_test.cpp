#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/base/key_code.h"
#include "engine/director/transition_cross_fade.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/events/touch_journal.h"

namespace core_test {
namespace {

// A screen: scene, layer, an every-frame counter, a touch and a key listener.
struct Screen {
  eng::Scene* scene = nullptr;
  eng::Layer* layer = nullptr;
  int ticks = 0;
  bool gone = false;

  Screen(const std::string& name, std::vector<std::string>& journal) {
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    Probe* probe = Probe::create(name, &journal);
    probe->onDestroy = [this] { gone = true; };
    layer->addChild(probe);
    layer->schedule([this](float) { ++ticks; }, "viewScale");
    listen(layer, name, journal, true);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [&journal, name](eng::KeyCode, eng::Event*) { journal.push_back(name + ":key"); };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    scene->retain();  // until the test hands it over, whatever frames run meanwhile
  }
  // For the director, which takes its own reference.
  eng::Scene* give() {
    scene->autorelease();
    return scene;
  }
};

class TransitionTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    director().setSceneObserver([this](eng::Scene* s) { observed.push_back(s); });
  }
  // Touch and key traffic, recorded apart from the life-cycle entries.
  std::vector<std::string> input() {
    const size_t from = journal.size();
    tap(7);
    dispatcher().keyReleased(eng::KeyCode::kBack);
    std::vector<std::string> out(journal.begin() + long(from), journal.end());
    journal.resize(from);
    return out;
  }
  std::vector<std::string> life() { return lifeEvents(journal); }
  // Kept by the fixture: the scenes' probes report their end during TearDown.
  Screen& screen(const std::string& name) { return screens_.emplace_back(name, journal); }

  std::vector<eng::Scene*> observed;

 private:
  std::list<Screen> screens_;
};

TEST_F(TransitionTest, CrossFadeRunsBothScenesThenDropsTheOldOne) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  director().runWithScene(first.give());
  frames(5);
  observed.clear();
  director().replaceScene(second.give(), 1.0f);
  frames(1);  // the swap
  EXPECT_EQ(observed, std::vector<eng::Scene*>{second.scene});
  EXPECT_TRUE(director().isInTransition());
  EXPECT_TRUE(second.layer->isRunning());
  EXPECT_TRUE(first.layer->isRunning());
  EXPECT_TRUE(input().empty());  // neither scene hears anything during the fade

  frames(29);
  EXPECT_EQ(first.ticks, 35);
  EXPECT_EQ(second.ticks, 29);
  frames(1);
  auto* fade = dynamic_cast<eng::TransitionCrossFade*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_NEAR(fade->getProgress(), 0.5f, 1e-4f);

  frames(29);  // 59 frames after the swap: the old scene is still shown
  EXPECT_TRUE(director().isInTransition());
  EXPECT_TRUE(first.layer->isRunning());
  EXPECT_FALSE(first.gone);
  EXPECT_TRUE(input().empty());

  frames(1);  // 60 frames after the swap: the fade is over
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(director().getRunningScene(), second.scene);
  EXPECT_TRUE(first.gone);
  EXPECT_EQ(first.ticks, 65);
  EXPECT_EQ(life(), (std::vector<std::string>{"first:enter", "second:enter", "first:exit"}));
  EXPECT_EQ(input(),
            (std::vector<std::string>{"second:began", "second:moved", "second:ended", "second:key"}));
  frames(10);
  EXPECT_EQ(first.ticks, 65);
  EXPECT_EQ(second.ticks, 70);
  EXPECT_EQ(observed, std::vector<eng::Scene*>{second.scene});
}

// The durations the game uses, asked for from inside a timer callback of the
// old scene (as the screens do).
TEST_F(TransitionTest, FadeLastsExactlyItsSecondsInFrames) {
  for (float seconds : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(seconds);
    journal.clear();
    Screen& first = screen("first");
    Screen& second = screen("second");
    director().runWithScene(first.give());
    first.layer->scheduleOnce([&](float) { director().replaceScene(second.give(), seconds); }, 0,
                              "Replace_Level");
    frames(1);  // the request and the swap
    ASSERT_TRUE(director().isInTransition());
    const int length = int(seconds * 60 + 0.5f);
    frames(length - 1);
    EXPECT_FALSE(first.gone);
    frames(1);
    EXPECT_TRUE(first.gone);
    EXPECT_FALSE(director().isInTransition());
    director().reset();
  }
}

TEST_F(TransitionTest, TouchThatBeganBeforeTheFadeIsNotDeliveredAfterIt) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  director().runWithScene(first.give());
  dispatcher().touchBegan(1, {5, 5});
  director().replaceScene(second.give(), 0.5f);
  frames(40);
  dispatcher().touchMoved(1, {6, 6});
  dispatcher().touchEnded(1, {6, 6});
  EXPECT_EQ(entries(journal, ":began"), std::vector<std::string>{"first"});
  EXPECT_TRUE(entries(journal, ":ended").empty());
}

TEST_F(TransitionTest, PlainReplaceDuringAFadeEndsItFirst) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  Screen& third = screen("third");
  director().runWithScene(first.give());
  director().replaceScene(second.give(), 1.0f);
  frames(30);
  director().replaceScene(third.give());
  frames(1);
  EXPECT_TRUE(first.gone);
  EXPECT_TRUE(second.gone);
  EXPECT_EQ(director().getRunningScene(), third.scene);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(observed, (std::vector<eng::Scene*>{first.scene, second.scene, third.scene}));
  EXPECT_EQ(life(), (std::vector<std::string>{"first:enter", "second:enter", "first:exit", "second:exit",
                                              "third:enter"}));
  EXPECT_EQ(input(), (std::vector<std::string>{"third:began", "third:moved", "third:ended", "third:key"}));
}

TEST_F(TransitionTest, FadeDuringAFadeStartsAfreshFromTheMiddleScene) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  Screen& third = screen("third");
  director().runWithScene(first.give());
  director().replaceScene(second.give(), 1.0f);
  frames(30);
  director().replaceScene(third.give(), 0.5f);
  frames(1);
  EXPECT_TRUE(first.gone);    // the first fade ended at once
  EXPECT_FALSE(second.gone);  // and the second scene now fades out
  EXPECT_TRUE(director().isInTransition());
  frames(29);
  EXPECT_FALSE(second.gone);
  frames(1);
  EXPECT_TRUE(second.gone);
  EXPECT_EQ(director().getRunningScene(), third.scene);
  EXPECT_EQ(life(), (std::vector<std::string>{"first:enter", "second:enter", "first:exit", "third:enter",
                                              "second:exit"}));
}

// The first incoming scene of a fade that never started never entered, so
// it must not be told that it exits.
TEST_F(TransitionTest, FadeOverriddenBeforeItStartsLeavesItsSceneUntouched) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  Screen& third = screen("third");
  director().runWithScene(first.give());
  director().replaceScene(second.give(), 1.0f);
  director().replaceScene(third.give());
  frames(1);
  EXPECT_TRUE(second.gone);
  EXPECT_EQ(director().getRunningScene(), third.scene);
  EXPECT_EQ(life(), (std::vector<std::string>{"first:enter", "first:exit", "third:enter"}));
}

// With nothing to fade from, a fade request just runs the scene.
TEST_F(TransitionTest, FadeWithoutARunningSceneRunsTheSceneAtOnce) {
  Screen& first = screen("first");
  director().replaceScene(first.give(), 1.0f);
  EXPECT_EQ(director().getRunningScene(), first.scene);
  EXPECT_TRUE(first.layer->isRunning());
  EXPECT_EQ(observed, std::vector<eng::Scene*>{first.scene});
  frames(3);
  EXPECT_EQ(first.ticks, 3);
  EXPECT_EQ(input(), (std::vector<std::string>{"first:began", "first:moved", "first:ended", "first:key"}));
}

TEST_F(TransitionTest, ResetDuringAFadeEndsBothScenes) {
  Screen& first = screen("first");
  Screen& second = screen("second");
  director().runWithScene(first.give());
  director().replaceScene(second.give(), 1.0f);
  frames(10);
  director().reset();
  EXPECT_TRUE(first.gone);
  EXPECT_TRUE(second.gone);
  EXPECT_EQ(life(), (std::vector<std::string>{"first:enter", "second:enter", "first:exit", "second:exit"}));
}

}  // namespace
}  // namespace core_test
