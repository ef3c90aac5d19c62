/*
 * Checks the node tree: who owns a node and when it is destroyed, what addChild refuses, lookup by
 * tag and name, drawing order, and how opacity passes down from parent to child. Probe nodes
 * report their destruction through onDestroy and write their draw calls to a journal, which lets
 * the tests see lifetimes and order from outside. New nodes start out held by the frame's pool, so
 * a test that wants the tree to be the sole owner runs a frame first. The last test changes the
 * tree from within a removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "tests/engine/base/frame_fixture.h"
#include "tests/support/log_capture.h"

namespace core_test {
namespace {

using NodeTreeTest = FrameTest;

TEST_F(NodeTreeTest, ParentOwnsItsChildrenAndRemovalReleasesThem) {
  eng::Layer* layer = runLayerScene();
  bool parentGone = false, childGone = false, grandchildGone = false;
  Probe* parent = Probe::create("parent");
  Probe* child = Probe::create("child");
  Probe* grandchild = Probe::create("grandchild");
  // The flags live outside the nodes, so they can still be read after the pointers have gone
  // stale.
  parent->onDestroy = [&] { parentGone = true; };
  child->onDestroy = [&] { childGone = true; };
  grandchild->onDestroy = [&] { grandchildGone = true; };
  child->addChild(grandchild);
  parent->addChild(child);
  layer->addChild(parent);
  frames(2);  // the pool's references are gone; only the tree holds them
  EXPECT_FALSE(parentGone || childGone || grandchildGone);
  EXPECT_EQ(child->referenceCount(), 1u);
  EXPECT_EQ(child->getParent(), parent);

  child->removeFromParent();  // the subtree goes at once, not at the end of the frame
  EXPECT_TRUE(childGone);
  EXPECT_TRUE(grandchildGone);
  EXPECT_FALSE(parentGone);
  // The parent is still alive here and must have forgotten the child.
  EXPECT_EQ(parent->getChildrenCount(), 0u);

  layer->removeAllChildren();
  EXPECT_TRUE(parentGone);
}

// The usual factory: the arguments go to the constructor, and a node whose
// init() fails is gone, not handed out.
class Badge : public eng::Node {
 public:
  // Inside the initialiser text(std::move(text)) the inner name is the parameter, so the member
  // takes over the argument's string.
  Badge(std::string text, bool initWorks) : text(std::move(text)), initWorks_(initWorks) {}
  bool init() override { return initWorks_; }
  const std::string text;

 private:
  bool initWorks_;
};

TEST_F(NodeTreeTest, CreateAndInitForwardsToTheConstructorAndDropsAFailedInit) {
  // Counted first, so that the two calls can be judged together at the end.
  const int64_t before = eng::Ref::liveCount();
  Badge* badge = eng::Node::createAndInit<Badge>("star", true);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text, "star");
  EXPECT_EQ(badge->referenceCount(), 1u);  // the frame's pool holds it until someone takes it
  EXPECT_EQ(eng::Node::createAndInit<Badge>(std::string("moon"), false), nullptr);
  // One more than before: the good badge. The failed one must already be destroyed, not waiting in
  // the pool.
  EXPECT_EQ(eng::Ref::liveCount(), before + 1);
}

TEST_F(NodeTreeTest, ANodeHasOneParent) {
  eng::test::LogCapture log;
  eng::Node* a = eng::Node::create();
  eng::Node* b = eng::Node::create();
  eng::Node* child = eng::Node::create();
  a->addChild(child);
  b->addChild(child);  // refused: it would be owned twice
  a->addChild(a);      // and a node is not its own child
  a->addChild(nullptr);
  // Three calls were refused, yet one log line is expected for all of them together.
  log.stop();
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(a->getChildrenCount(), 1u);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(NodeTreeTest, LookupByTagAndNameFindsTheFirstDirectChild) {
  eng::Node* parent = eng::Node::create();
  eng::Node* yes = eng::Node::create();
  eng::Node* no = eng::Node::create();
  eng::Node* twin = eng::Node::create();
  eng::Node* deep = eng::Node::create();
  // The tag 501 is given twice. This node comes first by insertion but has the higher z-order, so
  // the lookup below tells the two apart.
  parent->addChild(yes, 300, 501);
  parent->addChild(no, 300, 502);
  parent->addChild(twin, 0, 501);
  parent->addChild(eng::Node::create(), 0, "hair");
  no->addChild(deep, 0, 503);
  EXPECT_EQ(parent->getChildByTag(501), yes);
  EXPECT_EQ(parent->getChildByTag(502), no);
  EXPECT_EQ(parent->getChildByTag(503), nullptr);  // only direct children
  EXPECT_EQ(parent->getChildByName("hair")->getName(), "hair");
  EXPECT_EQ(parent->getChildByName("veni"), nullptr);
  EXPECT_EQ(yes->getTag(), 501);
  EXPECT_EQ(yes->getLocalZOrder(), 300);
  // Takes out the first match and leaves the other, which the same lookup then finds.
  parent->removeChildByTag(501);
  EXPECT_EQ(parent->getChildByTag(501), twin);
}

// Drawing order: z-order, then order of insertion; negative z below the
// parent; a child above its parent; invisible subtrees not drawn.
TEST_F(NodeTreeTest, DrawingOrderFollowsZOrderThenInsertion) {
  eng::Layer* layer = runLayerScene();
  Probe* root = Probe::create("root", &journal);
  layer->addChild(root);
  Probe* a = Probe::create("a", &journal);
  root->addChild(Probe::create("c", &journal), 5);
  root->addChild(a, 0);
  a->addChild(Probe::create("a1", &journal));
  root->addChild(Probe::create("b", &journal), 0);
  root->addChild(Probe::create("d", &journal), -1);
  Probe* e = Probe::create("e", &journal);
  root->addChild(e, 0);
  e->setLocalZOrder(-2);  // moved after insertion
  Probe* hidden = Probe::create("hidden", &journal);
  hidden->setVisible(false);
  // Visible itself, but it must stay undrawn as long as its parent is hidden.
  hidden->addChild(Probe::create("under_hidden", &journal), 10);
  root->addChild(hidden, 7);

  frames(1);
  // The negative z-orders come first, e at -2 and d at -1, then root itself. At z 0 a precedes b
  // by insertion and brings a1 along, and c follows at 5.
  EXPECT_EQ(entries(journal, ":draw"), (std::vector<std::string>{"e", "d", "root", "a", "a1", "b", "c"}));

  // Emptied so that the next comparison sees the second frame alone.
  journal.clear();
  hidden->setVisible(true);
  // Lands between c at 5 and hidden at 7, and a1 moves with it.
  a->setLocalZOrder(6);
  frames(1);
  EXPECT_EQ(entries(journal, ":draw"),
            (std::vector<std::string>{"e", "d", "root", "b", "c", "a", "a1", "hidden", "under_hidden"}));
}

TEST_F(NodeTreeTest, DisplayedOpacityIsTheProductOfTheChain) {
  struct Case {
    const char* name;
    uint8_t grandparent, parent, child;
    uint8_t shownParent, shownChild;
  };
  // Opacities multiply as fractions of 255 and are cut to whole numbers: 128 * 128 / 255 is 64.25,
  // shown as 64.
  const Case cases[] = {
      {"all opaque", 255, 255, 255, 255, 255},        {"half parent", 255, 128, 255, 128, 128},
      {"half and half", 255, 128, 128, 128, 64},      {"transparent top", 0, 255, 255, 0, 0},
      {"used-up state 150", 255, 150, 255, 150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both orders are needed: setting an opacity must reach the children already there, and adding
    // a child must give it the opacity its new parent shows.
    for (bool childAddedLast : {false, true}) {
      SCOPED_TRACE(childAddedLast ? "child added after the opacities were set" : "child added first");
      eng::Node* g = eng::Node::create();
      eng::Node* p = eng::Node::create();
      eng::Node* k = eng::Node::create();
      g->addChild(p);
      if (!childAddedLast) p->addChild(k);
      g->setOpacity(c.grandparent);
      p->setOpacity(c.parent);
      k->setOpacity(c.child);
      if (childAddedLast) p->addChild(k);
      EXPECT_EQ(p->getDisplayedOpacity(), c.shownParent);
      EXPECT_EQ(k->getDisplayedOpacity(), c.shownChild);
      EXPECT_EQ(k->getOpacity(), c.child);  // its own value is untouched
    }
  }
}

TEST_F(NodeTreeTest, ParentOpacityChangeReachesChildrenAndReverts) {
  eng::Node* p = eng::Node::create();
  eng::Node* k = eng::Node::create();
  p->addChild(k);
  k->setOpacity(200);
  p->setOpacity(100);
  // Integer division: 20000 / 255 gives 78.
  EXPECT_EQ(k->getDisplayedOpacity(), 200 * 100 / 255);
  p->setOpacity(255);
  // Exactly 200 again, which works because the child's own value is kept apart from the displayed
  // one; scaling 78 back up would lose the remainder.
  EXPECT_EQ(k->getDisplayedOpacity(), 200);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// A node whose exit takes another node out of the tree with it.
class TakesAlong : public eng::Node {
 public:
  static TakesAlong* create(eng::Node* other) {
    auto* n = new TakesAlong(other);
    n->autorelease();
    return n;
  }
  void onExit() override {
    eng::Node::onExit();
    // The pointer is cleared before the removal, so a second exit would not touch a node that may
    // be gone. It holds no reference: the tree has to keep the other node alive until then.
    if (eng::Node* o = std::exchange(other_, nullptr)) o->removeFromParent();
  }

 private:
  explicit TakesAlong(eng::Node* other) : other_(other) {}
  eng::Node* other_;
};

TEST_F(NodeTreeTest, ExitCallbackThatRemovesASiblingLeavesTheTreeSound) {
  // Both orders matter because the sibling leaves the same list of children that the removal is
  // working on; one that stood before the leaver shifts the leaver's place.
  for (const char* order : {"sibling before", "sibling after"}) {
    SCOPED_TRACE(order);
    eng::Layer* layer = runLayerScene();
    bool siblingGone = false;
    Probe* sibling = Probe::create("sibling");
    sibling->onDestroy = [&] { siblingGone = true; };
    Probe* bystander = Probe::create("bystander");
    TakesAlong* leaver = TakesAlong::create(sibling);
    // Index 8 is the first letter after "sibling ", either b for before or a for after.
    if (order[8] == 'b') layer->addChild(sibling);
    layer->addChild(leaver);
    if (order[8] == 'a') layer->addChild(sibling);
    layer->addChild(bystander);
    // The frame lets go of the pool's references, so the removal below really destroys the
    // sibling.
    frames(1);
    layer->removeChild(leaver);
    EXPECT_TRUE(siblingGone);
    // An assertion, because the next line reads the first child.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren()[0], bystander);
    EXPECT_EQ(bystander->getParent(), layer);
    // Ends the round, so that the second order starts with a scene of its own.
    director().reset();
  }
}

}  // namespace
}  // namespace core_test
