#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/events/touch.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop/desktop_gl_view.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/render/gl_context_state.h"
#include "tests/engine/base/frame_fixture.h"

namespace {

// Writes down the life-cycle calls the platform makes.
class RecordingApp : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override {
    journal.push_back("launch");
    if (onLaunch) onLaunch();
    return launchResult;
  }
  void applicationDidEnterBackground() override { journal.push_back("background"); }
  void applicationWillEnterForeground() override { journal.push_back("foreground"); }
  void initGLContextAttrs() override {
    journal.push_back("attrs");
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
  }

  std::vector<std::string> journal;
  std::function<void()> onLaunch;
  bool launchResult = true;
};

// SDL's offscreen video driver has EGL windows, so the real view runs without
// a display. ctest runs with SDL_VIDEODRIVER=dummy, which has no GL: override
// it. Video and the GL library stay loaded for the whole process: SDL unloads
// the library with the last GL window, and Mesa's driver leaves a few bytes
// behind when it is unloaded, which the leak checker would blame on the test.
bool holdOffscreenVideo() {
  static const bool ok = [] {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  return ok;
}

class DesktopWindowTest : public core_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!holdOffscreenVideo()) GTEST_SKIP() << "no offscreen video with GL: " << SDL_GetError();
    view_ = eng::DesktopGLView::create("Test", 300, 400, eng::GLContextAttrs{});
    // Small enough for the driver's 1024 x 768 screen, so the window is not shrunk to fit.
    if (!view_) GTEST_SKIP() << "no GLES window on the offscreen driver: " << SDL_GetError();
    view_->setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
    director().setOpenGLView(view_.get());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  void TearDown() override {
    FrameTest::TearDown();  // the scene goes while the context still exists
    view_.reset();
  }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    push(e);
  }
  // A finger at a fraction of the window, as SDL reports touch screens.
  static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  static void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    push(e);
  }
  static void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }

  // A running scene whose listeners write down every touch (in design
  // points) and key they get.
  void listen() {
    eng::Layer* layer = runLayerScene();
    auto* touch = eng::EventListenerTouchOneByOne::create();
    auto note = [this](const char* what, eng::Touch* t) {
      const eng::Vec2 p = t->getLocation();
      events.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " + std::to_string(int(p.x)) +
                       "," + std::to_string(int(p.y)));
    };
    touch->onTouchBegan = [note](eng::Touch* t, eng::Event*) {
      note("began", t);
      return true;
    };
    touch->onTouchMoved = [note](eng::Touch* t, eng::Event*) { note("moved", t); };
    touch->onTouchEnded = [note](eng::Touch* t, eng::Event*) { note("ended", t); };
    touch->onTouchCancelled = [note](eng::Touch* t, eng::Event*) { note("cancelled", t); };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode k, eng::Event*) {
      events.push_back("down " + std::to_string(int(k)));
    };
    keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) {
      events.push_back("up " + std::to_string(int(k)));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
  }

  std::unique_ptr<eng::DesktopGLView> view_;
  std::vector<std::string> events;
};

TEST_F(DesktopWindowTest, OpensAGLES2WindowWithTheRequestedBuffers) {
  EXPECT_TRUE(eng::GLContextState::isCurrent());
  EXPECT_EQ(view_->getViewName(), "Test");
  EXPECT_FLOAT_EQ(view_->getFrameSize().width, 300);
  EXPECT_FLOAT_EQ(view_->getFrameSize().height, 400);
  int profile = 0, major = 0, depth = 0, stencil = 0, alpha = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
  EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_ES);
  EXPECT_EQ(major, 2);
  EXPECT_GE(depth, 24);
  EXPECT_GE(stencil, 8);
  EXPECT_GE(alpha, 8);
}

TEST_F(DesktopWindowTest, TheMouseIsOneFingerInDesignPoints) {
  listen();
  pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button: no touch
  pushMouse(SDL_MOUSEBUTTONDOWN, 150, 200);
  pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);  // other buttons are ignored
  pushMouse(SDL_MOUSEMOTION, 300, 400);
  pushMouse(SDL_MOUSEBUTTONUP, 0, 0);
  pushMouse(SDL_MOUSEMOTION, 20, 20);
  EXPECT_TRUE(view_->pollEvents());
  EXPECT_EQ(events, (std::vector<std::string>{"began 0 384,512", "moved 0 768,0", "ended 0 0,1024"}));
}

// Touch screens: every finger has its own touch id from 1 up, SDL's copy of
// a touch as the mouse is not a second touch, and the layer's single-touch
// listener keeps its one finger while another is down.
TEST_F(DesktopWindowTest, FingersAreTouchesOfTheirOwn) {
  listen();
  pushFinger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = SDL_TOUCH_MOUSEID;
  mouse.button.button = SDL_BUTTON_LEFT;
  push(mouse);
  pushFinger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);  // a second finger: the listener is busy
  pushFinger(SDL_FINGERMOTION, 77, 0.2f, 0.2f);
  pushFinger(SDL_FINGERMOTION, 9001, 1, 1);
  pushFinger(SDL_FINGERUP, 9001, 1, 1);
  pushFinger(SDL_FINGERUP, 77, 0.2f, 0.2f);
  pushFinger(SDL_FINGERMOTION, 5, 0.3f, 0.3f);  // never down: nothing
  pushFinger(SDL_FINGERDOWN, 5, 0, 0);          // the first free id again
  pushFinger(SDL_FINGERUP, 5, 0, 0);
  EXPECT_TRUE(view_->pollEvents());
  EXPECT_EQ(events, (std::vector<std::string>{"began 1 384,512", "moved 1 768,0", "ended 1 768,0",
                                              "began 1 0,1024", "ended 1 0,1024"}));
}

TEST_F(DesktopWindowTest, EscapeAndBackspaceAreTheBackKey) {
  listen();
  const std::string back = std::to_string(int(eng::KeyCode::kBack));
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // auto-repeat while held: not another press
  pushKey(SDL_KEYUP, SDLK_ESCAPE);
  pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
  pushKey(SDL_KEYUP, SDLK_BACKSPACE);
  pushKey(SDL_KEYDOWN, SDLK_q);  // not a game key
  view_->pollEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"down " + back, "up " + back, "down " + back, "up " + back}));
}

TEST_F(DesktopWindowTest, BackgroundAndForegroundOncePerRealChange) {
  RecordingApp app;
  listen();
  pushMouse(SDL_MOUSEBUTTONDOWN, 150, 200);
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushMouse(SDL_MOUSEBUTTONUP, 150, 200);  // its button-down was cancelled
  view_->pollEvents();
  EXPECT_EQ(app.journal, (std::vector<std::string>{"background", "foreground"}));
  // A finger held while the window lost the focus would never come up otherwise.
  EXPECT_EQ(events, (std::vector<std::string>{"began 0 384,512", "cancelled 0 384,512"}));
  EXPECT_FALSE(view_->inBackground());
}

// Fingers on a touch screen held while the window loses the focus: each is
// cancelled where it was last, and its later up goes nowhere.
TEST_F(DesktopWindowTest, FingersDownAtAFocusLossAreCancelled) {
  RecordingApp app;
  listen();
  pushFinger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
  pushFinger(SDL_FINGERMOTION, 9001, 1, 1);
  pushFinger(SDL_FINGERDOWN, 77, 0, 0);  // the listener is busy with the first
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushFinger(SDL_FINGERUP, 9001, 1, 1);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushFinger(SDL_FINGERDOWN, 5, 0, 0);  // ids 1 and 2 are free again
  pushFinger(SDL_FINGERUP, 5, 0, 0);
  view_->pollEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"began 1 384,512", "moved 1 768,0", "cancelled 1 768,0",
                                              "began 1 0,1024", "ended 1 0,1024"}));
}

TEST_F(DesktopWindowTest, FrameSizeFollowsTheWindow) {
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 400);
  view_->pollEvents();
  EXPECT_FLOAT_EQ(view_->getFrameSize().width, 600);
  EXPECT_FLOAT_EQ(view_->getFrameSize().height, 400);
  // Exact fit again: the window's far corner is the design area's bottom right.
  listen();
  pushMouse(SDL_MOUSEBUTTONDOWN, 600, 400);
  pushMouse(SDL_MOUSEBUTTONUP, 300, 200);
  view_->pollEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"began 0 768,0", "ended 0 384,512"}));
}

TEST_F(DesktopWindowTest, F12SavesTheNextFrameAsPng) {
  const std::string dir = ::testing::TempDir() + "desktop_shots_" + std::to_string(getpid());
  eng::FileUtils::instance().setWritablePath(dir);
  director().setClearColor({0.0f, 0.6f, 0.2f, 1.0f});
  pushKey(SDL_KEYDOWN, SDLK_F12);
  view_->pollEvents();
  EXPECT_TRUE(view_->lastScreenshotPath().empty());  // taken when a frame is drawn
  frames(1);
  director().setClearColor({0, 0, 0, 1});
  const std::string path = view_->lastScreenshotPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.rfind(dir + "/screenshot-", 0), 0u) << path;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr) << path;
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 400);
  // The frame just drawn, not whatever the buffer held after the swap.
  EXPECT_NEAR(px[0], 0, 2);
  EXPECT_NEAR(px[1], 153, 2);
  EXPECT_NEAR(px[2], 51, 2);
  stbi_image_free(px);
  std::filesystem::remove_all(dir);
  eng::FileUtils::instance().setWritablePath("./");
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheLoop) {
  EXPECT_TRUE(view_->pollEvents());
  pushWindow(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(view_->pollEvents());
  EXPECT_FALSE(view_->pollEvents());
}

class DesktopLoopTest : public core_test::FrameTest {};

TEST_F(DesktopLoopTest, LaunchesRunsFramesAndShutsDown) {
  if (!holdOffscreenVideo()) GTEST_SKIP() << "no offscreen video with GL: " << SDL_GetError();
  RecordingApp app;
  eng::Size frameAtLaunch;
  app.onLaunch = [&] {
    eng::GLView* view = director().getOpenGLView();
    ASSERT_NE(view, nullptr);
    frameAtLaunch = view->getFrameSize();
    view->setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
    runLayerScene();
  };
  eng::DesktopOptions options;
  options.viewName = "Loop";
  options.audio = false;
  options.windowWidth = 300;  // fits the offscreen driver's 1024 x 768 screen as it is
  options.windowHeight = 400;
  options.maxFrames = 3;
  const int code = eng::runDesktop(app, options);
  if (code != 0 && app.journal.size() == 1) GTEST_SKIP() << "no GLES window on the offscreen driver";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(app.journal, (std::vector<std::string>{"attrs", "launch"}));
  EXPECT_FLOAT_EQ(frameAtLaunch.width, 300);
  EXPECT_FLOAT_EQ(frameAtLaunch.height, 400);
  // All gone again: no scene, no view, no context.
  EXPECT_EQ(director().getOpenGLView(), nullptr);
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_FALSE(eng::GLContextState::isCurrent());
}

TEST_F(DesktopLoopTest, AFailedLaunchEndsWithAnError) {
  if (!holdOffscreenVideo()) GTEST_SKIP() << "no offscreen video with GL: " << SDL_GetError();
  RecordingApp app;
  app.launchResult = false;
  eng::DesktopOptions options;
  options.audio = false;
  const int code = eng::runDesktop(app, options);
  if (code != 0 && app.journal.size() == 1) GTEST_SKIP() << "no GLES window on the offscreen driver";
  EXPECT_EQ(code, 1);
  EXPECT_EQ(app.journal, (std::vector<std::string>{"attrs", "launch"}));
  EXPECT_EQ(director().getOpenGLView(), nullptr);
}

}  // namespace
