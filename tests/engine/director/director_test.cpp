#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

// Moves its target one point right per step, for as long as it is stepped.
class Walk : public eng::ActionInterval {
 public:
  static Walk* create(float seconds) {
    auto* w = new Walk();
    w->initWithDuration(seconds);
    w->autorelease();
    return w;
  }
  void update(float t) override { getTarget()->setPositionX(t * 60 * getDuration()); }
};

// A scene with a layer whose every-frame timer counts frames, like the
// banner-aware viewScale every screen schedules.
struct CountingScene {
  eng::Scene* scene = nullptr;
  eng::Layer* layer = nullptr;
  int ticks = 0;
  bool gone = false;
  std::vector<std::string>* journal = nullptr;

  explicit CountingScene(std::vector<std::string>* j, const std::string& name) : journal(j) {
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    Probe* probe = Probe::create(name, journal);
    probe->onDestroy = [this] { gone = true; };
    layer->addChild(probe);
    layer->schedule([this](float) { ++ticks; }, "viewScale");
    scene->retain();  // until the test hands it over, whatever frames run meanwhile
  }
  // For the director, which takes its own reference.
  eng::Scene* give() {
    scene->autorelease();
    return scene;
  }
};

class DirectorTest : public FrameTest {
 protected:
  // Kept by the fixture: the scenes' probes report their end during TearDown.
  CountingScene& scene(const std::string& name) { return scenes_.emplace_back(&journal, name); }

 private:
  std::list<CountingScene> scenes_;
};

TEST_F(DirectorTest, RunWithSceneStartsItAtOnce) {
  std::vector<eng::Scene*> observed;
  director().setSceneObserver([&](eng::Scene* s) { observed.push_back(s); });
  CountingScene& first = scene("first");
  director().runWithScene(first.give());
  EXPECT_EQ(director().getRunningScene(), first.scene);
  EXPECT_TRUE(first.scene->isRunning());
  EXPECT_TRUE(first.layer->isRunning());
  EXPECT_EQ(observed, std::vector<eng::Scene*>{first.scene});
  EXPECT_EQ(lifeEvents(journal), std::vector<std::string>{"first:enter"});
  frames(10);
  EXPECT_EQ(first.ticks, 10);
  EXPECT_EQ(director().getFrameCount(), 10u);
  EXPECT_DOUBLE_EQ(director().getTotalTime(), 10.0 / 60.0);
}

// A replace asked for in a frame's callbacks takes effect at the end of that
// frame's callbacks: the old scene's other callbacks of the frame still run,
// then it exits and dies with everything in it.
TEST_F(DirectorTest, ReplaceSceneTakesEffectAfterTheFramesCallbacks) {
  std::vector<eng::Scene*> observed;
  CountingScene& first = scene("first");
  CountingScene& second = scene("second");
  director().runWithScene(first.give());
  director().setSceneObserver([&](eng::Scene* s) { observed.push_back(s); });
  int laterInFrame = 0;
  first.layer->scheduleOnce([&](float) { director().replaceScene(second.give()); }, 10 * kFrame, "go");
  first.layer->scheduleOnce([&](float) { ++laterInFrame; }, 10 * kFrame, "same frame");
  first.layer->scheduleOnce([&](float) { ++laterInFrame; }, 11 * kFrame, "next frame");
  frames(9);
  EXPECT_EQ(director().getRunningScene(), first.scene);
  frames(1);
  EXPECT_EQ(director().getRunningScene(), second.scene);
  EXPECT_EQ(observed, std::vector<eng::Scene*>{second.scene});
  EXPECT_EQ(laterInFrame, 1);
  EXPECT_EQ(first.ticks, 10);
  EXPECT_TRUE(first.gone);
  EXPECT_EQ(lifeEvents(journal), (std::vector<std::string>{"first:enter", "first:exit", "second:enter"}));
  frames(5);
  EXPECT_EQ(second.ticks, 5);  // counting from the frame after the swap
  EXPECT_EQ(laterInFrame, 1);
}

TEST_F(DirectorTest, LaterReplaceInTheSameFrameWins) {
  CountingScene& first = scene("first");
  CountingScene& second = scene("second");
  CountingScene& third = scene("third");
  director().runWithScene(first.give());
  director().replaceScene(second.give());
  director().replaceScene(third.give());
  frames(1);
  EXPECT_EQ(director().getRunningScene(), third.scene);
  EXPECT_TRUE(second.gone);
  EXPECT_EQ(lifeEvents(journal), (std::vector<std::string>{"first:enter", "first:exit", "third:enter"}));
}

TEST_F(DirectorTest, ReplaceWithoutARunningSceneRunsIt) {
  CountingScene& first = scene("first");
  director().replaceScene(first.give());
  EXPECT_EQ(director().getRunningScene(), first.scene);
  EXPECT_TRUE(first.layer->isRunning());
}

// Going to the background: frames do nothing until the loop is started again.
TEST_F(DirectorTest, StoppedAnimationFreezesTimersAndActions) {
  eng::Layer* layer = runLayerScene();
  eng::Node* node = eng::Node::create();
  layer->addChild(node);
  node->runAction(Walk::create(1));
  int fired = 0;
  layer->scheduleOnce([&](float) { ++fired; }, 0.5f, "half");
  frames(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  director().stopAnimation();
  const int64_t live = eng::Ref::liveCount();
  eng::Node::create();  // the pool still drains while stopped
  frames(1000);
  EXPECT_EQ(eng::Ref::liveCount(), live);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(director().getFrameCount(), 10u);
  director().startAnimation();
  frames(19);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
  frames(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60);  // rests exactly at its end
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Without a view the design size is only what the application set: the
// engine has none of its own.
TEST_F(DirectorTest, WinSizeIsTheDesignSizeTheApplicationSet) {
  director().setDesignSize(eng::Size());
  EXPECT_EQ(director().getWinSize(), eng::Size());
  director().setDesignSize(eng::Size(600, 800));
  EXPECT_EQ(director().getWinSize(), eng::Size(600, 800));
  EXPECT_EQ(director().getFrameSize(), eng::Size(600, 800));
  EXPECT_EQ(eng::Layer::create()->getContentSize(), eng::Size(600, 800));
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(DirectorTest, ResetEndsTheSceneAndForgetsEverything) {
  CountingScene& first = scene("first");
  director().runWithScene(first.give());
  first.layer->scheduleOnce([](float) {}, 5, "pending");
  director().getEventDispatcher().setEnabled(false);
  frames(3);
  director().reset();
  EXPECT_TRUE(first.gone);
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
  EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
  EXPECT_TRUE(director().getEventDispatcher().isEnabled());
  EXPECT_EQ(director().getFrameCount(), 0u);
  EXPECT_EQ(lifeEvents(journal), (std::vector<std::string>{"first:enter", "first:exit"}));
}

}  // namespace
}  // namespace core_test
