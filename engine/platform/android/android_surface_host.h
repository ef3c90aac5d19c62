#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/android/android_gl_view.h"
#include "engine/platform/frame_catch_up.h"

namespace eng {

class Application;

// What the host's GL surface view tells the game, on its GL thread (the
// game's one thread: the host queues touches, keys and life-cycle changes
// onto it). Holds no JNI and no NDK call, so the Linux tests drive it.
//
// Every surface-created comes with a new GL context: the first launches the
// application (once the surface has a size), every later one has the
// director make again what the old context took with it.
class AndroidSurfaceHost {
 public:
  enum class TouchPhase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

  explicit AndroidSurfaceHost(std::string viewName) : viewName_(std::move(viewName)) {}
  ~AndroidSurfaceHost();

  void surfaceCreated();
  void surfaceChanged(int width, int height);  // pixels
  void drawFrame(int64_t nanoseconds);         // the display's frame time
  // One finger, `x`, `y` in surface pixels (origin top left). A move or lift
  // of a finger that is not down is dropped; a down of one that is already
  // down cancels it first. kCancel ends every finger.
  void touch(TouchPhase phase, int pointerId, float x, float y);
  void backKey(bool down);
  // The activity pauses: fingers are cancelled, render targets keep their
  // pictures (the context is still current here), then the application goes
  // to the background. The context is gone after this.
  void pause();
  void resume();

  bool launched() const { return launched_; }
  bool paused() const { return paused_; }
  size_t fingersDown() const { return fingers_.size(); }
  AndroidGLView* view() const { return view_.get(); }

 private:
  void launchIfReady();
  void cancelFingers();

  std::string viewName_;
  std::unique_ptr<AndroidGLView> view_;
  FrameCatchUp catchUp_{1.0 / 60};
  std::map<int, Vec2> fingers_;  // down now, in design points
  bool contextReady_ = false;
  bool launched_ = false;
  bool paused_ = false;
};

}  // namespace eng
