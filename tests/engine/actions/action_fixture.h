#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "tests/engine/base/frame_fixture.h"

namespace actions_test {

using core_test::kFrame;

// A running scene with one layer; every node a test adds to it takes part in
// the director's frames, which step the actions in fixed 1/60 s steps.
class ActionTest : public core_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    layer = runLayerScene();
  }

  eng::Node* addNode(eng::Vec2 position = {}) {
    eng::Node* n = eng::Node::create();
    n->setPosition(position);
    layer->addChild(n);
    return n;
  }

  // Frame number of the frame that is running (inside callbacks) or ran last.
  static uint64_t frameNumber() { return director().getFrameCount(); }

  eng::Layer* layer = nullptr;
};

}  // namespace actions_test
