#pragma once

#include "engine/base/autorelease_pool.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/engine/base/frame_fixture.h"

// A frame test whose objects may use the hue program: that program is made
// once per process and outlives every test, so it is in the cache before the
// leak count is taken.
class HueFrameTest : public core_test::FrameTest {
 protected:
  void SetUp() override {
    SpriteWithHue::createWithTexture(nullptr);
    eng::AutoreleasePool::instance().drain();
    FrameTest::SetUp();
  }
};
