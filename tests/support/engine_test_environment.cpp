// What every test of this binary starts and ends with.
//
// The engine has no design size of its own: the game's application sets it
// on the view. Tests without a view get the game's 768 x 1024 from the
// director, as a launch would give them.
//
// Objects a test made and never handed to anyone sit in the autorelease pool
// until a frame ends. Tests that draw or build nodes without running frames
// would leave them there at exit, where the leak checker reports them; drain
// the pool after every test, as the end of a frame would.
#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/director/director.h"

namespace {

class EngineTestEnvironment : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    eng::Director::instance().setDesignSize(eng::Size(768, 1024));
  }
  void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EngineTestEnvironment);
  return true;
}();

}  // namespace
