/*
 * Checks which key events reach a layer and when. Each test starts a scene through the fixture's
 * runKeyScene, switches the layer's keypad on or leaves it off, and feeds key events straight into
 * the dispatcher. The layer pushes what it hears into a vector owned by the fixture, so the tests
 * compare that vector instead of asking the layer. The keypad starts off, so a test that expects
 * keys has to enable it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/key_code.h"
#include "engine/base/ref_ptr.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

// A screen that writes down the keys released on it.
class KeyLayer : public eng::Layer {
 public:
  // Returns an autoreleased layer that the caller does not own, so callers add it to a scene
  // straight away.
  static KeyLayer* create(std::vector<eng::KeyCode>* keys) {
    auto* l = new KeyLayer(keys);
    l->init();
    l->autorelease();
    return l;
  }
  void onKeyReleased(eng::KeyCode key, eng::Event*) override { keys_->push_back(key); }

 private:
  explicit KeyLayer(std::vector<eng::KeyCode>* keys) : keys_(keys) {}
  // Borrowed from the fixture, not owned: the vector must outlive every key delivery to this
  // layer.
  std::vector<eng::KeyCode>* keys_;
};

class KeyboardTest : public FrameTest {
 protected:
  KeyLayer* runKeyScene() {
    eng::Scene* scene = eng::Scene::create();
    KeyLayer* layer = KeyLayer::create(&keys);
    scene->addChild(layer);
    director().runWithScene(scene);
    return layer;
  }
  // Shared by every KeyLayer a test creates, so a count alone does not tell which layer heard the
  // key.
  std::vector<eng::KeyCode> keys;
};

TEST_F(KeyboardTest, KeypadEnabledLayerGetsReleasedKeys) {
  KeyLayer* layer = runKeyScene();
  EXPECT_FALSE(layer->isKeypadEnabled());
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_TRUE(keys.empty());  // off until a screen asks for it

  layer->setKeypadEnabled(true);
  dispatcher().keyPressed(eng::KeyCode::kBack);  // a press alone is not a release
  dispatcher().keyReleased(eng::KeyCode::kBack);
  dispatcher().keyReleased(eng::KeyCode::kMenu);
  EXPECT_EQ(keys, (std::vector<eng::KeyCode>{eng::KeyCode::kBack, eng::KeyCode::kMenu}));

  // A second registration would push kBack twice for one release and make the size 2.
  layer->setKeypadEnabled(true);  // twice is still one listener
  keys.clear();
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);

  // The vector is not cleared here, so the size stays at 1 only if this release is not heard.
  layer->setKeypadEnabled(false);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);
}

// Turning the keys off takes the key listener only: the screen's touches stay.
TEST_F(KeyboardTest, KeysOffLeavesTheLayersTouchListener) {
  KeyLayer* layer = runKeyScene();
  int touches = 0;
  auto* touch = eng::EventListenerTouchOneByOne::create();
  // The pre-increment makes the answer true on every call, so the listener counts the touch and
  // claims it at once.
  touch->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches > 0; };
  dispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
  layer->setKeypadEnabled(true);
  // One touch listener plus the one that the keypad switch adds.
  EXPECT_EQ(dispatcher().listenerCount(), 2u);
  layer->setKeypadEnabled(false);
  EXPECT_EQ(dispatcher().listenerCount(), 1u);
  dispatcher().touchBegan(0, eng::Vec2(10, 10));
  dispatcher().touchEnded(0, eng::Vec2(10, 10));
  EXPECT_EQ(touches, 1);
  layer->setKeypadEnabled(true);  // and back on after that
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys, (std::vector<eng::KeyCode>{eng::KeyCode::kBack}));
}

// The screens' KeyBackOn: the back key works from the frame its timer runs.
TEST_F(KeyboardTest, BackKeyWorksFromTheFrameItIsEnabled) {
  KeyLayer* layer = runKeyScene();
  layer->scheduleOnce([layer](float) { layer->setKeypadEnabled(true); }, 2, "KeyBackOn");
  // The delay of 2 s is used up on the 120th frame, so frames count as 1/60 s: after 119 the key
  // is still dead, one more turns it on.
  frames(119);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_TRUE(keys.empty());
  frames(1);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(KeyboardTest, GlobalSwitchStopsKeysToo) {
  KeyLayer* layer = runKeyScene();
  layer->setKeypadEnabled(true);
  dispatcher().setEnabled(false);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_TRUE(keys.empty());
  // The release sent while the switch was off is dropped, not queued: otherwise the size below
  // would be 2.
  dispatcher().setEnabled(true);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(KeyboardTest, LayerOutsideTheRunningSceneGetsNoKeys) {
  runKeyScene();
  // Held by a RefPtr because neither the director nor a parent owns this scene yet.
  eng::RefPtr<eng::Scene> other = eng::Scene::create();
  KeyLayer* waiting = KeyLayer::create(&keys);
  other->addChild(waiting);
  waiting->setKeypadEnabled(true);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_TRUE(keys.empty());
  director().replaceScene(other.get());
  // The test lets one frame pass after replaceScene before it expects the new scene to get keys.
  frames(1);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(KeyboardTest, KeyListenersFollowScenePriorityAndStopPropagation) {
  KeyLayer* layer = runKeyScene();
  layer->setKeypadEnabled(true);
  eng::Node* panel = eng::Node::create();
  layer->addChild(panel, 1000);
  std::vector<std::string> order;
  auto* l = eng::EventListenerKeyboard::create();
  bool stop = false;
  l->onKeyPressed = [&](eng::KeyCode, eng::Event*) { order.push_back("panel pressed"); };
  l->onKeyReleased = [&](eng::KeyCode, eng::Event* e) {
    order.push_back("panel released");
    if (stop) e->stopPropagation();
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, panel);
  dispatcher().keyPressed(eng::KeyCode::kBack);
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(order, (std::vector<std::string>{"panel pressed", "panel released"}));
  EXPECT_EQ(keys.size(), 1u);  // the layer, drawn below, came after
  // The listener captured this flag by reference, so the next release is stopped at the panel and
  // the layer's count stays at 1 instead of reaching 2.
  stop = true;
  dispatcher().keyReleased(eng::KeyCode::kBack);
  EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
}  // namespace core_test
