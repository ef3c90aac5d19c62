// Objects a test made and never handed to anyone sit in the autorelease pool
// until a frame ends. Tests that draw or build nodes without running frames
// would leave them there at exit, where the leak checker reports them; drain
// the pool after every test, as the end of a frame would.
#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"

namespace {

class DrainPool : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
  return true;
}();

}  // namespace
