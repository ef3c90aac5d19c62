// The surface host as the app's GL surface view drives it: launch on the
// first sized surface, touches in surface pixels, fingers cancelled on
// pause, a new context on every surface-created.
#include "engine/platform/android/android_surface_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/platform/application.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_context_state.h"
#include "engine/scene/scene.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

using Phase = eng::AndroidSurfaceHost::TouchPhase;

// Nothing here hands this app to the host, which is built from a name only, yet the host's
// life-cycle calls land in `calls`. Their order and number are what the tests check.
class RecordingApp : public eng::Application {
 public:
  std::vector<std::string> calls;
  bool applicationDidFinishLaunching() override {
    // Noting the height shows that the frame size was already set when the launch ran. The int
    // cast keeps the text at "2048", without decimals.
    calls.push_back("launch " + std::to_string(int(eng::Director::instance().getFrameSize().height)));
    eng::Director::instance().getOpenGLView()->setDesignResolutionSize(768, 1024,
                                                                       eng::ResolutionPolicy::kExactFit);
    eng::Director::instance().runWithScene(eng::Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class SurfaceHost : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The context is only 64 by 64. The surface sizes given to the host later are plain numbers
    // and need not match it. After a skip the test body does not run, but TearDown still does.
    context_ = eng::EglContext::create(64, 64);
    if (!context_) GTEST_SKIP() << "no GLES2 context (EGL)";
  }
  void TearDown() override {
    // The context goes last, so that whatever the host and the base fixture let go of is released
    // while it still exists.
    host_.reset();
    FrameTest::TearDown();
    context_.reset();
  }
  // Every touch the scene gets, as "began 3 (75,100)": two single-finger
  // listeners, so that two fingers can be down.
  void listen() {
    listenOne();
    listenOne();
  }
  void listenOne() {
    auto* l = eng::EventListenerTouchOneByOne::create();
    // Swallowing keeps a touch claimed by one listener from the other, so each touch is noted once
    // and a second finger finds the second listener free.
    l->setSwallowTouches(true);
    // Builds one callback per phase. Only the pointer `what` is captured, so it must outlive the
    // listener, as the string literals below do.
    auto note = [this](const char* what) {
      return [this, what](eng::Touch* t, eng::Event*) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d (%g,%g)", what, t->getId(), double(t->getLocation().x),
                      double(t->getLocation().y));
        touches.push_back(line);
      };
    };
    // Began needs its own wrapper because it must return a bool: true claims the touch, and
    // without that its later phases would not come here.
    l->onTouchBegan = [this, began = note("began")](eng::Touch* t, eng::Event* e) {
      began(t, e);
      return true;
    };
    l->onTouchMoved = note("moved");
    l->onTouchEnded = note("ended");
    l->onTouchCancelled = note("cancelled");
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, director().getRunningScene());
  }
  // The order matters: listen() attaches to the running scene, which exists only after the launch.
  // If the launch fails, the assertion leaves this helper before listen().
  void launch() {
    host_->surfaceCreated();
    host_->surfaceChanged(1536, 2048);
    ASSERT_TRUE(host_->launched());
    listen();
  }

  std::unique_ptr<eng::EglContext> context_;
  RecordingApp app_;
  // Built with the fixture, so before SetUp makes the context: constructing a host must not need
  // GL.
  std::unique_ptr<eng::AndroidSurfaceHost> host_ = std::make_unique<eng::AndroidSurfaceHost>("test");
  std::vector<std::string> touches;
};

TEST_F(SurfaceHost, LaunchesOnceOnTheFirstSizedSurfaceAndRunsFixedSteps) {
  host_->surfaceCreated();
  EXPECT_FALSE(host_->launched()) << "the launch reads the frame size, which comes next";
  host_->surfaceChanged(1536, 2048);
  EXPECT_EQ(app_.calls, (std::vector<std::string>{"launch 2048"}));
  // A 120 Hz display: every other callback runs the game's 1/60 s step, each draws.
  const uint64_t before = director().getFrameCount();
  // Twelve callbacks span 11 intervals, about 91.7 ms or 5.5 steps. Six steps fit one at callback
  // 0 and one at every second callback after it.
  for (int i = 0; i < 12; ++i) host_->drawFrame(int64_t(1'000'000'000) + i * 8'333'333);
  EXPECT_EQ(director().getFrameCount() - before, 6u);
  host_->surfaceCreated();  // the context of a later surface: no second launch
  host_->surfaceChanged(2048, 1536);
  EXPECT_EQ(app_.calls.size(), 1u);
  EXPECT_EQ(director().getFrameSize().width, 2048);
}

TEST_F(SurfaceHost, TouchesArriveInDesignPointsWithTheirPointerIds) {
  launch();
  // x is 150 / 2 = 75. y is 1848 from the top, so 200 from the bottom, and 200 / 2 = 100.
  host_->touch(Phase::kDown, 0, 150, 2048 - 200);  // 2 pixels a point, y up
  host_->touch(Phase::kDown, 3, 1000, 48);
  host_->touch(Phase::kMove, 0, 160, 2048 - 200);
  host_->touch(Phase::kMove, 7, 10, 10);  // never down: dropped
  host_->touch(Phase::kUp, 3, 1000, 48);
  host_->touch(Phase::kUp, 3, 1000, 48);  // already up: dropped
  EXPECT_EQ(touches, (std::vector<std::string>{"began 0 (75,100)", "began 3 (500,1000)", "moved 0 (80,100)",
                                               "ended 3 (500,1000)"}));
  // Finger 0 is still down, and the repeated up of finger 3 was not counted twice.
  EXPECT_EQ(host_->fingersDown(), 1u);
}

TEST_F(SurfaceHost, PauseCancelsFingersAndEveryNewSurfaceRestoresTheContext) {
  launch();
  host_->touch(Phase::kDown, 1, 100, 100);
  host_->touch(Phase::kDown, 2, 200, 200);
  const uint32_t generation = eng::GLContextState::generation();
  host_->pause();
  // Two began lines and two cancelled ones. The rfind calls below, with position 0, test how a
  // line starts and leave the coordinates open.
  EXPECT_EQ(touches.size(), 4u);
  EXPECT_EQ(touches[2].rfind("cancelled 1", 0), 0u);
  EXPECT_EQ(touches[3].rfind("cancelled 2", 0), 0u);
  EXPECT_FALSE(eng::GLContextState::isCurrent()) << "the surface view lets the context go";
  host_->touch(Phase::kDown, 4, 10, 10);  // none while paused
  // A late frame callback, while no context is current, must do no harm.
  host_->drawFrame(5'000'000'000);
  host_->resume();
  host_->surfaceCreated();
  EXPECT_TRUE(eng::GLContextState::isCurrent());
  EXPECT_GT(eng::GLContextState::generation(), generation);
  // The surface created after the resume brings a new context but no second launch.
  EXPECT_EQ(app_.calls, (std::vector<std::string>{"launch 2048", "background", "foreground"}));
  EXPECT_EQ(touches.size(), 4u);
  // A cancel from the host (a system gesture) ends every finger.
  host_->touch(Phase::kDown, 5, 10, 10);
  // The id passed is 0 while the finger down is 5: a cancel does not pick its finger by id.
  host_->touch(Phase::kCancel, 0, 0, 0);
  EXPECT_EQ(touches.back().rfind("cancelled 5", 0), 0u);
  EXPECT_EQ(host_->fingersDown(), 0u);
}

}  // namespace
}  // namespace core_test
