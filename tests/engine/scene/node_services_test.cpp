// Nodes reach the frame loop only through the installed services: a test can
// give them fresh ones, and without any their calls do nothing.
#include "engine/scene/node_services.h"

#include <gtest/gtest.h>

#include "engine/actions/action_manager.h"
#include "engine/actions/delay_time.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scheduler/scheduler.h"

namespace {

using eng::NodeServices;

// Puts the services back that were there before, whatever the test did.
class NodeServicesTest : public ::testing::Test {
 protected:
  // The saved services go back before the pool is drained, because the managers a test made on its
  // stack are already gone and nodes released by the drain must not reach them.
  void TearDown() override {
    NodeServices::install(std::move(saved_));
    eng::AutoreleasePool::instance().drain();
  }
  void use(NodeServices services) { saved_ = NodeServices::install(std::move(services)); }

 private:
  // Starts as the current set, so a test that skips use() puts back what was there.
  NodeServices saved_ = NodeServices::current();
};

TEST_F(NodeServicesTest, FreshServicesTakeTheNodesCallsInsteadOfTheDirectors) {
  eng::Director& director = eng::Director::instance();
  // Has to come before use(), since a reset installs the director's own services again.
  director.reset();
  // Declared ahead of the node and layer handles, so they are destroyed after them.
  eng::Scheduler timers;
  eng::ActionManager actions;
  eng::EventDispatcher listeners;
  use({&actions, &timers, &listeners, [] { return eng::Size(100, 200); }});

  eng::RefPtr<eng::Node> node = eng::Node::create();
  node->runAction(eng::DelayTime::create(1));
  node->scheduleOnce([](float) {}, 1, "later");
  node->scheduleUpdate();
  EXPECT_EQ(actions.totalActions(), 1u);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  // The one-shot and the update together are expected to count as 1, so this is not the number of
  // schedule calls.
  EXPECT_EQ(timers.timerCount(), 1u);
  EXPECT_TRUE(node->isScheduled("later"));
  EXPECT_EQ(director.getActionManager().totalActions(), 0u);
  EXPECT_EQ(director.getScheduler().timerCount(), 0u);

  eng::RefPtr<eng::Layer> layer = eng::Layer::create();
  // The layer takes its size from the windowSize function given above.
  EXPECT_EQ(layer->getContentSize(), eng::Size(100, 200));
  layer->setKeypadEnabled(true);
  EXPECT_EQ(listeners.listenerCount(), 1u);
  EXPECT_EQ(director.getEventDispatcher().listenerCount(), 0u);

  node->cleanup();
  layer->cleanup();
  EXPECT_EQ(actions.totalActions(), 0u);
  EXPECT_EQ(timers.timerCount(), 0u);
  EXPECT_EQ(listeners.listenerCount(), 0u);
  EXPECT_FALSE(layer->isKeypadEnabled());
}

TEST_F(NodeServicesTest, WithoutServicesANodesCallsDoNothing) {
  use({});
  eng::RefPtr<eng::Node> node = eng::Node::create();
  eng::Action* delay = eng::DelayTime::create(1);
  // The action is handed back even though nothing runs it.
  EXPECT_EQ(node->runAction(delay), delay);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(node->getActionByTag(1), nullptr);
  node->scheduleOnce([](float) {}, 1, "later");
  EXPECT_FALSE(node->isScheduled("later"));
  eng::RefPtr<eng::Layer> layer = eng::Layer::create();
  EXPECT_EQ(layer->getContentSize(), eng::Size());
  // Nothing to compare from here on: these calls must simply return.
  layer->setKeypadEnabled(true);
  node->cleanup();
  layer->cleanup();
}

// The director installs its own when it is made, and a reset puts them back.
TEST_F(NodeServicesTest, TheDirectorsServicesAreTheCurrentOnes) {
  // Fetched before use({}), so that making the director cannot be what fills the services in; the
  // reset alone has to.
  eng::Director& director = eng::Director::instance();
  use({});
  director.reset();
  const NodeServices& current = NodeServices::current();
  EXPECT_EQ(current.actions, &director.getActionManager());
  EXPECT_EQ(current.timers, &director.getScheduler());
  EXPECT_EQ(current.listeners, &director.getEventDispatcher());
  // An assertion, because the next line calls it.
  ASSERT_TRUE(current.windowSize);
  EXPECT_EQ(current.windowSize(), director.getWinSize());
}

}  // namespace
