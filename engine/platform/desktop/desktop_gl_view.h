#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/platform/desktop/background_tracker.h"
#include "engine/platform/desktop/desktop_input.h"
#include "engine/render/gl_view.h"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;

namespace eng {

// The render view on a desktop: an SDL window with a GLES 2 context. The
// mouse is the one finger (touch id 0), Escape and Backspace the back key;
// minimising the window or leaving it sends the application to the
// background; F12 saves a screenshot into the writable path.
class DesktopGLView : public GLView {
 public:
  // Opens a resizable window of `windowWidth` x `windowHeight` points (made
  // smaller, keeping its shape, when the screen cannot hold it) titled `name`,
  // with a current GLES 2 context of `attrs` and vsync. SDL's video must be
  // initialised. nullptr, with one log line, when the window or the context
  // cannot be made.
  static std::unique_ptr<DesktopGLView> create(const std::string& name, int windowWidth, int windowHeight,
                                               const GLContextAttrs& attrs);
  ~DesktopGLView() override;
  DesktopGLView(const DesktopGLView&) = delete;
  DesktopGLView& operator=(const DesktopGLView&) = delete;

  bool hasGL() const override { return true; }
  void makeCurrent() override;
  void swapBuffers() override;  // saves a requested screenshot of the frame first
  // Handles every pending SDL event; false once the window was closed (or end()).
  bool pollEvents() override;
  void end() override;

  Size getWindowSize() const;  // points; the frame size is in pixels
  void requestScreenshot();    // what F12 does: the next frame drawn is saved
  // Where the last screenshot went; empty until one was saved.
  const std::string& lastScreenshotPath() const { return lastScreenshot_; }
  bool inBackground() const { return background_.inBackground(); }

 private:
  DesktopGLView(const std::string& name, SDL_Window* window, void* context);
  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleFinger(const SDL_TouchFingerEvent& finger);  // real multi-touch, where the screen has it
  void apply(BackgroundTracker::Change change);
  void updateFrameSize();
  Vec2 mouseToDesign(int x, int y) const;
  void saveScreenshot();

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  BackgroundTracker background_;
  bool mouseDown_ = false;
  FingerIds fingers_;
  std::array<Vec2, FingerIds::kMaxFingers + 1> fingerAt_{};  // by touch id, where each was last
  Vec2 lastTouch_;
  bool closed_ = false;
  bool screenshotPending_ = false;
  int screenshotCount_ = 0;
  std::string lastScreenshot_;
};

}  // namespace eng
