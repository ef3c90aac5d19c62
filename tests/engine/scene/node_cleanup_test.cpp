#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

// An action that counts its steps and never ends by itself.
class CountingAction : public eng::ActionInterval {
 public:
  static CountingAction* create(int* steps) {
    auto* a = new CountingAction(steps);
    a->autorelease();
    return a;
  }
  void update(float) override { ++*steps_; }

 private:
  explicit CountingAction(int* steps) : steps_(steps) { initWithDuration(1000); }
  int* steps_;
};

// Everything a node can have running: an action, a one-shot and a repeating
// timer, an update, a touch listener and a key listener.
struct Busy {
  int steps = 0, ticks = 0, onces = 0, touches = 0, keys = 0;

  void attach(eng::Node* node) {
    node->runAction(CountingAction::create(&steps));
    node->schedule([this](float) { ++ticks; }, "tick");
    node->scheduleOnce([this](float) { ++onces; }, 0.5f, "once");
    node->scheduleUpdate();
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      ++touches;
      return false;
    };
    auto* key = eng::EventListenerKeyboard::create();
    key->onKeyReleased = [this](eng::KeyCode, eng::Event*) { ++keys; };
    eng::EventDispatcher& d = eng::Director::instance().getEventDispatcher();
    d.addEventListenerWithSceneGraphPriority(touch, node);
    d.addEventListenerWithSceneGraphPriority(key, node);
  }
  void poke() {
    eng::EventDispatcher& d = eng::Director::instance().getEventDispatcher();
    d.touchBegan(0, {10, 10});
    d.touchEnded(0, {10, 10});
    d.keyReleased(eng::KeyCode::kBack);
  }
};

class NodeCleanupTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    layer = runLayerScene();
    timers0 = scheduler().timerCount();
    actions0 = director().getActionManager().totalActions();
    listeners0 = dispatcher().listenerCount();
  }
  void expectNothingLeftRunning() {
    EXPECT_EQ(scheduler().timerCount(), timers0);
    EXPECT_EQ(director().getActionManager().totalActions(), actions0);
    EXPECT_EQ(dispatcher().listenerCount(), listeners0);
  }

  eng::Layer* layer = nullptr;
  size_t timers0 = 0, actions0 = 0, listeners0 = 0;
};

TEST_F(NodeCleanupTest, RunningNodeGetsEverything) {
  Busy busy;
  Probe* node = Probe::create("node");
  layer->addChild(node);
  busy.attach(node);
  frames(30);
  busy.poke();
  EXPECT_EQ(busy.steps, 30);
  EXPECT_EQ(busy.ticks, 30);
  EXPECT_EQ(busy.onces, 1);
  EXPECT_EQ(node->updates, 30);
  EXPECT_EQ(busy.touches, 1);
  EXPECT_EQ(busy.keys, 1);
}

// Removal with cleanup stops the node and its whole subtree, whether it is
// removed itself or its parent is, and it is released at once.
TEST_F(NodeCleanupTest, RemovingANodeStopsItsActionsTimersAndListeners) {
  struct Case {
    const char* name;
    void (*remove)(eng::Node* parent, eng::Node* node);
  };
  const Case cases[] = {
      {"removeFromParent", [](eng::Node*, eng::Node* n) { n->removeFromParent(); }},
      {"removeChild", [](eng::Node* p, eng::Node* n) { p->removeChild(n); }},
      {"removeChildByTag", [](eng::Node* p, eng::Node*) { p->removeChildByTag(77); }},
      {"parent's removeAllChildren", [](eng::Node* p, eng::Node*) { p->removeAllChildren(); }},
      {"parent removed", [](eng::Node* p, eng::Node*) { p->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Busy busy;
    bool gone = false;
    eng::Node* parent = eng::Node::create();
    layer->addChild(parent);
    Probe* node = Probe::create("node");
    node->onDestroy = [&] { gone = true; };
    parent->addChild(node, 0, 77);
    busy.attach(node);
    frames(3);
    c.remove(parent, node);
    EXPECT_TRUE(gone);
    frames(60);
    busy.poke();
    EXPECT_EQ(busy.steps, 3);
    EXPECT_EQ(busy.ticks, 3);
    EXPECT_EQ(busy.onces, 0);
    EXPECT_EQ(busy.touches, 0);
    EXPECT_EQ(busy.keys, 0);
    layer->removeAllChildren();
    expectNothingLeftRunning();
  }
}

// A node taken out without cleanup keeps its timers, which wait while it is
// outside the running scene; when its last reference goes, nothing of it may
// be called again (the sanitizer build catches a dangling target).
TEST_F(NodeCleanupTest, DestroyingANodeThatStillHasCallbacksLeavesNoneBehind) {
  Busy busy;
  bool gone = false;
  eng::RefPtr<Probe> node = Probe::create("node");
  node->onDestroy = [&] { gone = true; };
  layer->addChild(node.get());
  busy.attach(node.get());
  frames(2);
  node->removeFromParentAndCleanup(false);
  frames(60);  // waiting: not in the running scene
  busy.poke();
  EXPECT_EQ(busy.ticks, 2);
  EXPECT_EQ(busy.steps, 2);
  EXPECT_EQ(busy.onces, 0);
  EXPECT_EQ(busy.touches, 0);
  EXPECT_GT(scheduler().timerCount(), timers0);  // still there, waiting

  node.reset();
  ASSERT_TRUE(gone);
  expectNothingLeftRunning();
  frames(60);
  busy.poke();
  EXPECT_EQ(busy.ticks, 2);
  EXPECT_EQ(busy.onces, 0);
}

TEST_F(NodeCleanupTest, NodeReaddedWithoutCleanupPicksUpWhereItWaited) {
  Busy busy;
  eng::RefPtr<Probe> node = Probe::create("node");
  layer->addChild(node.get());
  busy.attach(node.get());
  frames(20);
  node->removeFromParentAndCleanup(false);
  frames(100);
  layer->addChild(node.get());
  frames(9);
  EXPECT_EQ(busy.onces, 0);  // 29 frames counted so far
  frames(1);
  EXPECT_EQ(busy.onces, 1);
  EXPECT_EQ(busy.ticks, 30);
  EXPECT_EQ(busy.steps, 30);  // the action waited as well
  EXPECT_EQ(node->updates, 30);
  busy.poke();
  EXPECT_EQ(busy.touches, 1);
}

// A node made, given work, and never added dies with the frame's pool.
TEST_F(NodeCleanupTest, NodeNeverAddedDiesWithItsCallbacks) {
  Busy busy;
  bool gone = false;
  Probe* node = Probe::create("orphan");
  node->onDestroy = [&] { gone = true; };
  busy.attach(node);
  frames(1);
  EXPECT_TRUE(gone);
  expectNothingLeftRunning();
  frames(60);
  busy.poke();
  EXPECT_EQ(busy.ticks + busy.steps + busy.onces + busy.touches + busy.keys, 0);
}

}  // namespace
}  // namespace core_test
