#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/engine/events/touch_journal.h"

namespace core_test {
namespace {

class TouchDispatchTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    layer = runLayerScene();
  }
  eng::Layer* layer = nullptr;
};

// The node drawn on top is asked first: later sibling, higher z, a child
// before its parent, negative-z children after their parent.
TEST_F(TouchDispatchTest, ListenersAreAskedTopMostFirst) {
  eng::Node* root = eng::Node::create();
  eng::Node* a = eng::Node::create();
  eng::Node* a1 = eng::Node::create();
  eng::Node* b = eng::Node::create();
  eng::Node* c = eng::Node::create();
  eng::Node* d = eng::Node::create();
  eng::Node* e = eng::Node::create();
  layer->addChild(root);
  root->addChild(c, 5);  // first in, but highest
  root->addChild(a);
  a->addChild(a1);
  root->addChild(b);
  root->addChild(d, -1);
  root->addChild(e);
  e->setLocalZOrder(-2);
  // Registered in an order unrelated to the tree.
  for (auto [node, name] : std::vector<std::pair<eng::Node*, const char*>>{
           {e, "e"}, {layer, "layer"}, {a, "a"}, {c, "c"}, {root, "root"}, {d, "d"}, {b, "b"}, {a1, "a1"}})
    listen(node, name, journal);

  dispatcher().touchBegan(0, {1, 1});
  EXPECT_EQ(entries(journal, ":began"),
            (std::vector<std::string>{"c", "b", "a1", "a", "root", "d", "e", "layer"}));

  // A z-order change moves the node's place in the queue too.
  journal.clear();
  a->setLocalZOrder(10);
  dispatcher().touchBegan(1, {1, 1});
  EXPECT_EQ(entries(journal, ":began"),
            (std::vector<std::string>{"a1", "a", "c", "b", "root", "d", "e", "layer"}));
}

// Two listeners, one drawn over the other. What the lower one sees depends
// on whether the upper one claims and whether it swallows.
TEST_F(TouchDispatchTest, ClaimingAndSwallowing) {
  struct Case {
    const char* name;
    bool topClaims, topSwallows, lowClaims;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"top claims and swallows", true, true, true, {"top:began", "top:moved", "top:ended"}},
      {"top claims, shares",
       true,
       false,
       true,
       {"top:began", "low:began", "top:moved", "low:moved", "top:ended", "low:ended"}},
      {"top claims, low declines", true, false, false, {"top:began", "low:began", "top:moved", "top:ended"}},
      {"swallower that declines lets it through",
       false,
       true,
       true,
       {"top:began", "low:began", "low:moved", "low:ended"}},
      {"nobody claims", false, false, false, {"top:began", "low:began"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* low = eng::Node::create();
    eng::Node* top = eng::Node::create();
    layer->addChild(low);
    layer->addChild(top);
    listen(top, "top", journal, c.topClaims, c.topSwallows);
    listen(low, "low", journal, c.lowClaims);
    journal.clear();
    tap();
    EXPECT_EQ(journal, c.seen);
    layer->removeAllChildren();
  }
}

TEST_F(TouchDispatchTest, CancelGoesToTheClaimerOnly) {
  eng::Node* low = eng::Node::create();
  eng::Node* top = eng::Node::create();
  layer->addChild(low);
  layer->addChild(top);
  listen(top, "top", journal, false);
  listen(low, "low", journal, true);
  dispatcher().touchBegan(3, {1, 1});
  dispatcher().touchCancelled(3, {1, 1});
  dispatcher().touchMoved(3, {2, 2});  // the finger is forgotten after its cancel
  dispatcher().touchEnded(3, {2, 2});
  EXPECT_EQ(journal, (std::vector<std::string>{"top:began", "low:began", "low:cancelled"}));
}

TEST_F(TouchDispatchTest, FingersAreTrackedSeparately) {
  eng::Node* n = eng::Node::create();
  layer->addChild(n);
  std::vector<std::string> seen;
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
    seen.push_back("began " + std::to_string(t->getId()));
    return t->getId() == 1;  // claims finger 1 only
  };
  l->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
    seen.push_back("moved " + std::to_string(t->getId()) + " by " + std::to_string(int(t->getDelta().x)) +
                   " from " + std::to_string(int(t->getStartLocation().x)));
  };
  l->onTouchEnded = [&](eng::Touch* t, eng::Event*) {
    seen.push_back("ended " + std::to_string(t->getId()));
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, n);
  dispatcher().touchBegan(1, {10, 0});
  dispatcher().touchBegan(2, {50, 0});
  dispatcher().touchMoved(2, {60, 0});
  dispatcher().touchMoved(1, {13, 0});
  dispatcher().touchMoved(1, {20, 0});
  dispatcher().touchEnded(2, {60, 0});
  dispatcher().touchEnded(1, {20, 0});
  dispatcher().touchBegan(3, {30, 0});
  dispatcher().touchEnded(3, {30, 0});
  // Finger 2 came while finger 1 was held, so the listener never heard of it;
  // finger 3 came after, and was asked.
  EXPECT_EQ(seen, (std::vector<std::string>{"began 1", "moved 1 by 3 from 10", "moved 1 by 7 from 10",
                                            "ended 1", "began 3"}));
}

// A child's second finger on the screen: the listener that follows the first
// keeps it to the end, the second goes to whoever is below, and nobody is
// left holding a finger that is up.
TEST_F(TouchDispatchTest, ASecondFingerPassesAListenerThatHoldsOne) {
  eng::Node* below = eng::Node::create();
  eng::Node* above = eng::Node::create();
  layer->addChild(below, 0);
  layer->addChild(above, 1);
  std::vector<std::string> seen;
  auto listen = [&](eng::Node* n, const std::string& name, bool swallow) {
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [&seen, name](eng::Touch* t, eng::Event*) {
      seen.push_back(name + " began " + std::to_string(t->getId()));
      return true;
    };
    l->onTouchEnded = [&seen, name](eng::Touch* t, eng::Event*) {
      seen.push_back(name + " ended " + std::to_string(t->getId()));
    };
    l->onTouchCancelled = [&seen, name](eng::Touch* t, eng::Event*) {
      seen.push_back(name + " cancelled " + std::to_string(t->getId()));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    return l;
  };
  auto* top = listen(above, "top", true);
  auto* bottom = listen(below, "bottom", true);
  dispatcher().touchBegan(0, {1, 1});  // the top one swallows it
  dispatcher().touchBegan(1, {2, 2});  // the top one is busy: the bottom one gets it
  dispatcher().touchBegan(2, {3, 3});  // both busy: nobody
  dispatcher().touchEnded(2, {3, 3});
  dispatcher().touchCancelled(1, {2, 2});
  dispatcher().touchEnded(0, {1, 1});
  EXPECT_EQ(seen,
            (std::vector<std::string>{"top began 0", "bottom began 1", "bottom cancelled 1", "top ended 0"}));
  EXPECT_FALSE(top->hasClaimed(0));
  EXPECT_FALSE(bottom->hasClaimed(1));
  seen.clear();
  dispatcher().touchBegan(5, {1, 1});
  dispatcher().touchEnded(5, {1, 1});
  EXPECT_EQ(seen, (std::vector<std::string>{"top began 5", "top ended 5"}));
}

// The input lock of every screen: the dispatcher's switch stops all delivery.
TEST_F(TouchDispatchTest, GlobalSwitchTurnsAllDeliveryOffAndOn) {
  eng::Node* n = eng::Node::create();
  layer->addChild(n);
  listen(n, "n", journal, true);
  dispatcher().setEnabled(false);
  tap();
  EXPECT_TRUE(journal.empty());

  // A finger that went down during the lock is nobody's when the lock lifts.
  dispatcher().touchBegan(0, {1, 1});
  dispatcher().setEnabled(true);
  dispatcher().touchMoved(0, {2, 2});
  dispatcher().touchEnded(0, {2, 2});
  EXPECT_TRUE(journal.empty());

  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"n:began", "n:moved", "n:ended"}));

  // Locked in the middle of a touch: the lift does not act (it comes as a
  // cancel), the next touch works.
  journal.clear();
  dispatcher().touchBegan(0, {1, 1});
  dispatcher().setEnabled(false);
  dispatcher().touchEnded(0, {1, 1});
  dispatcher().setEnabled(true);
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"n:began", "n:cancelled", "n:began", "n:moved", "n:ended"}));
}

// A claim never outlives its finger, whatever happens to the finger's end:
// each script ends with a tap by a finger never seen before, which the
// listener must be offered.
TEST_F(TouchDispatchTest, NoClaimOutlivesItsFinger) {
  struct Case {
    const char* name;
    const char* steps;  // b/m/e/c id: began, moved, ended, cancelled; L/U: lock, unlock; O/I: node off, in
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"lift during a lock", "b0 L e0 U", {"n:began", "n:cancelled"}},
      {"cancel during a lock", "b0 L c0 U", {"n:began", "n:cancelled"}},
      {"ids that grow, each locking",
       "b1 L e1 U b2 L e2 U b3 L e3 U",
       {"n:began", "n:cancelled", "n:began", "n:cancelled", "n:began", "n:cancelled"}},
      {"moves during a lock are not heard", "b0 L m0 U m0 e0", {"n:began", "n:moved", "n:ended"}},
      {"same id down again without an end", "b4 b4 e4", {"n:began", "n:cancelled", "n:began", "n:ended"}},
      {"lifted while off the scene", "b0 O e0 I", {"n:began"}},
      {"second finger lifts in the lock, first after", "b0 b1 L e1 U e0", {"n:began", "n:ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    eng::Node* n = eng::Node::create();
    layer->addChild(n);
    eng::RefPtr<eng::EventListenerTouchOneByOne> l = listen(n, "n", journal, true);
    std::istringstream steps(c.steps);
    std::string step;
    while (steps >> step) {
      const int id = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
      switch (step[0]) {
        case 'b':
          dispatcher().touchBegan(id, {1, 1});
          break;
        case 'm':
          dispatcher().touchMoved(id, {2, 2});
          break;
        case 'e':
          dispatcher().touchEnded(id, {2, 2});
          break;
        case 'c':
          dispatcher().touchCancelled(id, {2, 2});
          break;
        case 'L':
          dispatcher().setEnabled(false);
          break;
        case 'U':
          dispatcher().setEnabled(true);
          break;
        case 'O':
          n->retain();
          n->removeFromParentAndCleanup(false);
          break;
        case 'I':
          layer->addChild(n);
          n->release();
          break;
      }
    }
    EXPECT_EQ(journal, c.heard);
    EXPECT_FALSE(l->hasClaimed(0) || l->hasClaimed(1) || l->hasClaimed(3) || l->hasClaimed(4));
    journal.clear();
    tap(1000 + int(&c - cases));
    EXPECT_EQ(journal, (std::vector<std::string>{"n:began", "n:moved", "n:ended"}));
    dispatcher().removeEventListenersForTarget(n);
    n->removeFromParent();
  }
}

// The lock as the screens use it: off at once, on again by a timer.
TEST_F(TouchDispatchTest, TimedUnlockLetsTouchesThroughFromItsFrame) {
  eng::Node* n = eng::Node::create();
  layer->addChild(n);
  listen(n, "n", journal, true);
  dispatcher().setEnabled(false);
  layer->scheduleOnce([](float) { eng::Director::instance().getEventDispatcher().setEnabled(true); }, 1,
                      "Touch_Enable");
  frames(59);
  tap();
  EXPECT_TRUE(journal.empty());
  frames(1);
  tap();
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TouchDispatchTest, NodesOutsideTheRunningSceneGetNothing) {
  eng::RefPtr<eng::Node> loose = eng::Node::create();
  listen(loose.get(), "loose", journal, true);
  eng::RefPtr<eng::Scene> other = eng::Scene::create();
  eng::Node* inOther = eng::Node::create();
  other->addChild(inOther);
  listen(inOther, "other", journal, true);
  eng::Node* hidden = eng::Node::create();
  hidden->setVisible(false);  // invisible is still in the scene
  layer->addChild(hidden);
  listen(hidden, "hidden", journal, false);
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden:began"}));

  journal.clear();
  layer->addChild(loose.get());
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"loose:began", "hidden:began", "loose:moved", "loose:ended"}));

  // Taken out without cleanup: the listener stays but is not asked.
  journal.clear();
  loose->removeFromParentAndCleanup(false);
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden:began"}));
}

TEST_F(TouchDispatchTest, DisabledListenerIsSkipped) {
  eng::Node* n = eng::Node::create();
  layer->addChild(n);
  eng::EventListenerTouchOneByOne* l = listen(n, "n", journal, true, true);
  listen(layer, "layer", journal, false);
  l->setEnabled(false);
  dispatcher().touchBegan(0, {1, 1});
  EXPECT_EQ(journal, (std::vector<std::string>{"layer:began"}));
}

// Listeners added during a dispatch take part from the next one; removed
// ones get nothing more, even later in the same dispatch.
TEST_F(TouchDispatchTest, ChangesDuringADispatchApplyFromTheNext) {
  eng::Node* top = eng::Node::create();
  eng::Node* low = eng::Node::create();
  eng::Node* lowest = eng::Node::create();
  layer->addChild(lowest);
  layer->addChild(low);
  layer->addChild(top);
  eng::EventListenerTouchOneByOne* lowestListener = listen(lowest, "lowest", journal, true);
  bool first = true;
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    journal.push_back("top:began");
    if (first) {
      first = false;
      listen(low, "low", journal, true);
      dispatcher().removeEventListener(lowestListener);
    }
    return false;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, top);
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"top:began"}));
  journal.clear();
  tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"top:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(TouchDispatchTest, ListenerIsRegisteredOnce) {
  eng::Node* n = eng::Node::create();
  layer->addChild(n);
  eng::EventListenerTouchOneByOne* l = listen(n, "n", journal, false);
  const size_t count = dispatcher().listenerCount();
  dispatcher().addEventListenerWithSceneGraphPriority(l, layer);  // ignored
  EXPECT_EQ(dispatcher().listenerCount(), count);
  dispatcher().touchBegan(0, {1, 1});
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(l->getTarget(), n);
}

}  // namespace
}  // namespace core_test
