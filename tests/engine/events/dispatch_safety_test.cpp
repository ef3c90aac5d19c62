/*
 * Checks that touch and key dispatch survives callbacks which remove nodes, a parent, a layer or
 * the whole scene while an event is still being handed out. Listeners are attached by scene-graph
 * priority, so what is drawn on top hears an event first, and touches and keys go straight to the
 * dispatcher. Touch listeners write name and phase into the shared `journal`, whose exact order is
 * the main proof, while a Probe's onDestroy flag tells when a node really dies. Where removal
 * alone must destroy a node, a frame runs first, because the autorelease pool would otherwise
 * still hold it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/events/touch_journal.h"

namespace core_test {
namespace {

// Callbacks that tear down what is being dispatched. These run under the
// sanitizer build as well, where a dangling node or listener is a failure.
class DispatchSafetyTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    layer = runLayerScene();
  }
  // A plain pointer that takes no reference: once a test has replaced the scene or emptied it,
  // this must not be used again.
  eng::Layer* layer = nullptr;
};

// Each pass removes the top node in one phase of the first tap. The phase in which it goes is the
// last the node hears, even though its began callback claimed the touch: removed in moved, it logs
// began and moved but no ended.
TEST_F(DispatchSafetyTest, NodeRemovedInItsOwnCallback) {
  enum class When { kBegan, kMoved, kEnded };
  for (When when : {When::kBegan, When::kMoved, When::kEnded}) {
    SCOPED_TRACE(int(when));
    journal.clear();
    bool gone = false, aliveInCallback = false;
    eng::Node* below = eng::Node::create();
    layer->addChild(below);
    listen(below, "below", journal, true);
    Probe* node = Probe::create("node");
    node->onDestroy = [&] { gone = true; };
    layer->addChild(node);
    auto removeSelf = [&, node] {
      node->removeFromParent();
      aliveInCallback = !gone;  // kept alive until the dispatch ends
    };
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, removeSelf](eng::Touch*, eng::Event*) {
      journal.push_back("node:began");
      if (when == When::kBegan) removeSelf();
      return true;
    };
    l->onTouchMoved = [&, removeSelf](eng::Touch*, eng::Event*) {
      journal.push_back("node:moved");
      if (when == When::kMoved) removeSelf();
    };
    l->onTouchEnded = [&, removeSelf](eng::Touch*, eng::Event*) {
      journal.push_back("node:ended");
      if (when == When::kEnded) removeSelf();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    frames(1);  // only the tree holds the nodes now
    tap();
    tap();
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(gone);
    // The lower listener goes on as if nothing happened.
    const std::vector<std::string> beganOnly = {"node:began", "below:began", "below:moved", "below:ended"};
    std::vector<std::string> want;
    switch (when) {
      case When::kBegan:
        want = beganOnly;
        break;
      case When::kMoved:
        want = {"node:began", "below:began", "node:moved", "below:moved", "below:ended"};
        break;
      case When::kEnded:
        want = {"node:began", "below:began", "node:moved", "below:moved", "node:ended", "below:ended"};
        break;
    }
    for (const char* e : {"below:began", "below:moved", "below:ended"}) want.push_back(e);  // second tap
    EXPECT_EQ(journal, want);
    // Takes `below` out as well, since its listener would otherwise log the next pass's taps a
    // second time.
    layer->removeAllChildren();
  }
}

// `top` is added after `victim`, so it is called first and removes a listener that is still due in
// the same dispatch. It returns false to leave the touch unclaimed, so `victim` stays silent only
// because it was removed.
TEST_F(DispatchSafetyTest, CallbackRemovesANodeFurtherDownTheQueue) {
  bool gone = false;
  Probe* victim = Probe::create("victim");
  victim->onDestroy = [&] { gone = true; };
  layer->addChild(victim);
  listen(victim, "victim", journal, true);
  eng::Node* top = eng::Node::create();
  layer->addChild(top);
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&, victim](eng::Touch*, eng::Event*) {
    journal.push_back("top:began");
    victim->removeFromParent();
    return false;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, top);
  frames(1);
  tap();
  EXPECT_TRUE(gone);
  EXPECT_EQ(journal, (std::vector<std::string>{"top:began"}));
}

// The button is drawn over its panel and hears the touch first. No frame runs before the tap, so
// the pool still holds both nodes: the panel's listener must fall silent because it left the tree,
// not because it was destroyed.
TEST_F(DispatchSafetyTest, ParentRemovedByAChildsCallback) {
  eng::Node* panel = eng::Node::create();
  eng::Node* button = eng::Node::create();
  layer->addChild(panel);
  panel->addChild(button);
  listen(panel, "panel", journal, true);
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&, panel](eng::Touch*, eng::Event*) {
    panel->removeFromParent();  // takes the button with it
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, button);
  tap();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// The level button of the exit popup: a touch callback replaces the scene.
// The change waits for the frame; the old scene and all of it go then.
TEST_F(DispatchSafetyTest, SceneReplacedInsideATouchCallback) {
  for (const char* phase : {"began", "ended"}) {
    SCOPED_TRACE(phase);
    journal.clear();
    bool oldGone = false;
    Probe* old = Probe::create("old");
    old->onDestroy = [&] { oldGone = true; };
    // Looked up afresh on each pass: the second pass works on the `nextLayer` that the first one
    // brought in, and relies on the layer being the scene's first child.
    eng::Layer* current = static_cast<eng::Layer*>(director().getRunningScene()->getChildren()[0]);
    // On the second pass this drops the "next" listener left from the first, which would otherwise
    // add its own entries to the journal.
    dispatcher().removeEventListenersForTarget(current);
    current->addChild(old);
    listen(current, "below", journal, true);  // drawn under `old`
    eng::Scene* next = eng::Scene::create();
    eng::Layer* nextLayer = eng::Layer::create();
    next->addChild(nextLayer);
    listen(nextLayer, "next", journal, true);
    // A std::string, so that the comparisons in the callbacks compare text and not pointers.
    const std::string which = phase;
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, next, which](eng::Touch*, eng::Event*) {
      journal.push_back("old:began");
      if (which == "began") eng::Director::instance().replaceScene(next);
      return true;
    };
    l->onTouchEnded = [&, next, which](eng::Touch*, eng::Event*) {
      journal.push_back("old:ended");
      if (which == "ended") eng::Director::instance().replaceScene(next);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, old);
    dispatcher().touchBegan(0, {1, 1});
    dispatcher().touchEnded(0, {1, 1});  // before the next frame: the old scene still runs
    EXPECT_FALSE(oldGone);
    frames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(director().getRunningScene(), next);
    tap(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"old:began", "below:began", "old:ended", "below:ended",
                                                 "next:began", "next:moved", "next:ended"}));
  }
}

// A touch claimed in the old scene ends after the new one took over.
TEST_F(DispatchSafetyTest, TouchThatOutlivesItsScene) {
  listen(layer, "old", journal, true);
  dispatcher().touchBegan(0, {1, 1});
  eng::Scene* next = eng::Scene::create();
  eng::Layer* nextLayer = eng::Layer::create();
  next->addChild(nextLayer);
  listen(nextLayer, "next", journal, true);
  director().replaceScene(next);
  frames(1);
  dispatcher().touchMoved(0, {2, 2});
  dispatcher().touchEnded(0, {2, 2});
  EXPECT_EQ(journal, (std::vector<std::string>{"old:began"}));
}

TEST_F(DispatchSafetyTest, KeyCallbackRemovesItsLayer) {
  bool gone = false;
  // Taken before the keys are sent, so that the last check does not go through `layer`, which the
  // callback removes.
  eng::Scene* scene = director().getRunningScene();
  Probe* probe = Probe::create("probe");
  probe->onDestroy = [&] { gone = true; };
  layer->addChild(probe);
  auto* l = eng::EventListenerKeyboard::create();
  l->onKeyReleased = [&, scene](eng::KeyCode, eng::Event*) { scene->removeAllChildren(); };
  dispatcher().addEventListenerWithSceneGraphPriority(l, probe);
  layer->setKeypadEnabled(true);  // a second key listener, below, on the layer being removed
  frames(1);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  // With both key listeners gone, a second key must find nobody to call.
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_TRUE(gone);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace core_test
