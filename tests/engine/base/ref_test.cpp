/*
 * Checks reference counting by comparing the number of live objects before and after frames driven
 * by the fixture. A new object starts with the single reference held by the autorelease pool,
 * which gives it up at the end of a frame. What survives after that depends on an explicit retain
 * or on a RefPtr.
 */
#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

using RefTest = FrameTest;

// Every factory hands back an object that the frame's pool owns: one
// reference, in the pool, and dead at the end of the frame if nobody kept it.
TEST_F(RefTest, FactoriesHandBackAutoreleasedObjectsThatDieAtTheEndOfTheFrame) {
  const std::vector<std::pair<const char*, std::function<eng::Ref*()>>> factories = {
      {"Node", [] { return eng::Node::create(); }},
      {"Layer", [] { return eng::Layer::create(); }},
      {"Scene", [] { return eng::Scene::create(); }},
      {"touch listener", [] { return eng::EventListenerTouchOneByOne::create(); }},
      {"keyboard listener", [] { return eng::EventListenerKeyboard::create(); }},
  };
  for (const auto& [name, make] : factories) {
    SCOPED_TRACE(name);
    // Counted anew for each factory, so the check measures just the one object made next.
    const int64_t before = eng::Ref::liveCount();
    eng::Ref* object = make();
    EXPECT_EQ(object->referenceCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::instance().contains(object));
    EXPECT_EQ(eng::Ref::liveCount(), before + 1);
    frames(1);
    EXPECT_EQ(eng::Ref::liveCount(), before);
  }
}

TEST_F(RefTest, ObjectMadeInsideAFrameCallbackDiesAtTheEndOfThatFrame) {
  eng::Layer* layer = runLayerScene();
  int64_t insideFrame = -1;
  layer->scheduleOnce(
      [&](float) {
        eng::Node::create();
        // Read while the frame is still running, when the pool still holds the new node, hence one
        // more than before.
        insideFrame = eng::Ref::liveCount();
      },
      0, "make");
  // Taken after the scene and the scheduled callback exist, so only the node made in the callback
  // can change the count.
  const int64_t before = eng::Ref::liveCount();
  frames(1);
  EXPECT_EQ(insideFrame, before + 1);
  EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(RefTest, RetainedObjectOutlivesTheFrameUntilReleased) {
  const int64_t before = eng::Ref::liveCount();
  eng::Node* node = eng::Node::create();
  // This makes two references. The first frame drops the pool's, leaving 1, and the two further
  // frames take nothing more.
  node->retain();
  frames(3);
  EXPECT_EQ(eng::Ref::liveCount(), before + 1);
  EXPECT_EQ(node->referenceCount(), 1u);
  node->release();
  EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceForItsLifetime) {
  const int64_t before = eng::Ref::liveCount();
  {
    eng::RefPtr<eng::Node> a = eng::Node::create();
    frames(1);  // the pool's reference is gone; the pointer keeps the node
    ASSERT_EQ(eng::Ref::liveCount(), before + 1);
    EXPECT_EQ(a->referenceCount(), 1u);
    // A copy adds a reference (1 to 2), while the move below only passes it on, so the count stays
    // 2 and `b` is left empty. Clearing `c` brings it back to 1.
    eng::RefPtr<eng::Node> b = a;
    EXPECT_EQ(a->referenceCount(), 2u);
    eng::RefPtr<eng::Node> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->referenceCount(), 2u);
    c = nullptr;
    EXPECT_EQ(a->referenceCount(), 1u);
    a = a;  // self-assignment keeps it
    EXPECT_EQ(a->referenceCount(), 1u);
  }
  EXPECT_EQ(eng::Ref::liveCount(), before);
}

}  // namespace
}  // namespace core_test
