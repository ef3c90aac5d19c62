#include "engine/platform/android/android_surface_host.h"

#include "engine/base/key_code.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/render/gl_context_state.h"

namespace eng {

namespace {
EventDispatcher& input() { return Director::instance().getEventDispatcher(); }
}  // namespace

AndroidSurfaceHost::~AndroidSurfaceHost() {
  if (Director::instance().getOpenGLView() == view_.get()) Director::instance().setOpenGLView(nullptr);
}

void AndroidSurfaceHost::surfaceCreated() {
  GLContextState::contextCreated();
  contextReady_ = true;
  if (launched_) {
    Director::instance().contextRecreated();
    catchUp_.restart();
    return;
  }
  launchIfReady();
}

void AndroidSurfaceHost::surfaceChanged(int width, int height) {
  if (width < 1 || height < 1) return;
  if (!view_) view_ = std::make_unique<AndroidGLView>(viewName_);
  // The design resolution the application set stays; only the stretch changes.
  view_->setFrameSize(float(width), float(height));
  launchIfReady();
}

void AndroidSurfaceHost::launchIfReady() {
  // The launch reads the frame size, so it waits for the surface's first size.
  if (launched_ || !contextReady_ || !view_) return;
  Application* app = Application::getInstance();
  if (!app) {
    log("android: no application to launch");
    return;
  }
  Director::instance().setOpenGLView(view_.get());
  launched_ = true;
  if (!app->applicationDidFinishLaunching()) log("android: the application did not launch");
  catchUp_.restart();
}

void AndroidSurfaceHost::drawFrame(int64_t nanoseconds) {
  if (!launched_ || paused_) return;
  Director& director = Director::instance();
  catchUp_.setStep(director.getAnimationInterval());
  const int steps = catchUp_.stepsFor(double(nanoseconds) / 1e9);
  // The host swaps after every callback: a display faster than the game's
  // step still needs the frame drawn, not left undefined.
  if (steps == 0) director.drawScene();
  for (int i = 0; i < steps; ++i) director.mainLoop();
}

void AndroidSurfaceHost::touch(TouchPhase phase, int pointerId, float x, float y) {
  if (!launched_ || paused_ || !view_) return;
  if (phase == TouchPhase::kCancel) {
    cancelFingers();
    return;
  }
  const Vec2 at = view_->frameToDesign(Vec2(x, y));
  auto down = fingers_.find(pointerId);
  switch (phase) {
    case TouchPhase::kDown:
      // While images come back after a context loss the screen is blank: nothing to touch.
      if (Director::instance().isRestoringContext()) return;
      // Android never repeats a down, but a lost up must not leave a claim behind.
      if (down != fingers_.end()) input().touchCancelled(pointerId, down->second);
      fingers_[pointerId] = at;
      input().touchBegan(pointerId, at);
      break;
    case TouchPhase::kMove:
      if (down == fingers_.end() || down->second == at) return;
      down->second = at;
      input().touchMoved(pointerId, at);
      break;
    case TouchPhase::kUp:
      if (down == fingers_.end()) return;
      fingers_.erase(down);
      input().touchEnded(pointerId, at);
      break;
    case TouchPhase::kCancel:
      break;
  }
}

void AndroidSurfaceHost::cancelFingers() {
  const auto down = fingers_;
  fingers_.clear();
  for (const auto& [id, at] : down) input().touchCancelled(id, at);
}

void AndroidSurfaceHost::backKey(bool down) {
  if (!launched_ || paused_) return;
  if (down)
    input().keyPressed(KeyCode::kBack);
  else
    input().keyReleased(KeyCode::kBack);
}

void AndroidSurfaceHost::pause() {
  if (paused_) return;
  paused_ = true;
  cancelFingers();  // their lifts would go to nobody
  if (launched_) {
    Director::instance().contextWillBeLost();
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
  }
  // The host's view lets the context go once this returns.
  GLContextState::contextLost();
  contextReady_ = false;
}

void AndroidSurfaceHost::resume() {
  if (!paused_) return;
  paused_ = false;
  if (!launched_) return;
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
  catchUp_.restart();  // the time away is not made up
}

}  // namespace eng
