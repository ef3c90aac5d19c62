/*
 * Opens an SDL window with a GLES 2 context and turns SDL's events into engine touches, keys and
 * background changes. create() makes the window and context, and the constructor makes the context
 * current and takes the first frame size. After that pollEvents() empties the SDL queue through
 * handleEvent(), which passes window and finger events to their own handlers. Closing and
 * screenshots are only flags when requested: pollEvents() reports the first, and swapBuffers()
 * acts on the second. Touch state is kept between events so that going to the background can
 * cancel what is still down.
 */
#include "engine/platform/desktop/desktop_gl_view.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop/desktop_input.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

constexpr int kTouchId = 0;  // the mouse is a single finger

// Shrinks the requested window, keeping its shape, to what the screen can show.
void fitToScreen(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // Room for the title bar and borders, which the usable bounds still include.
  const float scale =
      std::min({1.0f, 0.95f * float(usable.w) / float(width), 0.92f * float(usable.h) / float(height)});
  // The 1.0 in the minimum means a window is never enlarged. For example, 576x768 on a usable area
  // of 1366x728 gives factors of about 2.25 and 0.872, so the height decides and the window
  // becomes 502x669.
  if (scale >= 1.0f) return;
  width = std::max(1, int(float(width) * scale));
  height = std::max(1, int(float(height) * scale));
}

// SDL uses these values when it creates the window and its context, so they must be set before
// SDL_CreateWindow.
void setContextAttributes(const GLContextAttrs& attrs) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<DesktopGLView> DesktopGLView::create(const std::string& name, int windowWidth,
                                                     int windowHeight, const GLContextAttrs& attrs) {
  // EGL on X11 too, as on Android, and the GLES library rather than desktop GL.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  setContextAttributes(attrs);
  // At least 1 each, also because fitToScreen() divides by both.
  int width = std::max(1, windowWidth), height = std::max(1, windowHeight);
  fitToScreen(width, height);
  SDL_Window* window =
      SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log("desktop: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log("desktop: cannot make a GLES 2 context: %s", SDL_GetError());
    // No view owns the window yet, so it is destroyed here.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Vsync paces the frames where the screen offers it; the loop's limiter does elsewhere.
  if (SDL_GL_SetSwapInterval(1) != 0) log("desktop: no vsync: %s", SDL_GetError());
  // The constructor is private, out of reach of std::make_unique. From here the view owns both the
  // window and the context.
  return std::unique_ptr<DesktopGLView>(new DesktopGLView(name, window, context));
}

DesktopGLView::DesktopGLView(const std::string& name, SDL_Window* window, void* context)
    : GLView(name), window_(window), context_(context) {
  SDL_SetWindowMinimumSize(window_, 120, 160);
  // The context is made current before GLContextState hears of it.
  SDL_GL_MakeCurrent(window_, context_);
  GLContextState::contextCreated();
  updateFrameSize();
  const Size win = getWindowSize(), frame = getFrameSize();
  log("desktop: window %gx%g points, frame %gx%g pixels", double(win.width), double(win.height),
      double(frame.width), double(frame.height));
}

DesktopGLView::~DesktopGLView() {
  // GLContextState is told first, while the handles are still valid. Then the context is unbound
  // and deleted, and the window it was made for goes last.
  GLContextState::contextLost();
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void DesktopGLView::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void DesktopGLView::swapBuffers() {
  // The frame just drawn is still in the back buffer; after the swap it is undefined.
  if (screenshotPending_) saveScreenshot();
  SDL_GL_SwapWindow(window_);
}

bool DesktopGLView::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  // Looked at after the queue is empty, so events queued behind a close are still handled.
  return !closed_;
}

// Only sets the flag: the window stays open until the view is destroyed, and the next pollEvents()
// returns false.
void DesktopGLView::end() { closed_ = true; }

Size DesktopGLView::getWindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Size(float(w), float(h));
}

// Several requests before the next swap give one file, since they set the same flag.
void DesktopGLView::requestScreenshot() { screenshotPending_ = true; }

void DesktopGLView::updateFrameSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // A drawable without a size keeps the last frame size, which the touch conversions rely on.
  if (w > 0 && h > 0) setFrameSize(float(w), float(h));
}

Vec2 DesktopGLView::mouseToDesign(int x, int y) const {
  // With a window of 800x600 points and a frame of 1600x1200 pixels, the mouse at (100, 50)
  // becomes pixel (200, 100), which frameToDesign() then converts.
  return frameToDesign(windowPointToFramePixel(Vec2(float(x), float(y)), getWindowSize(), getFrameSize()));
}

void DesktopGLView::handleEvent(const SDL_Event& event) {
  EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;  // holding Escape is one back press
      const KeyCode key = keyCodeForSdlKey(event.key.keysym.sym);
      if (key == KeyCode::kUnknown) break;
      if (event.type == SDL_KEYDOWN) {
        // F12 is also sent on to the dispatcher like the other known keys.
        if (key == KeyCode::kF12) requestScreenshot();
        dispatcher.keyPressed(key);
      } else {
        dispatcher.keyReleased(key);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event.tfinger);
      break;
    // SDL also reports a touch as the mouse; the finger events above have it.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // mouseDown_ pairs each began with one ended or cancelled, so a second press without a
      // release between them is dropped.
      if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      lastTouch_ = mouseToDesign(event.button.x, event.button.y);
      dispatcher.touchBegan(kTouchId, lastTouch_);
      break;
    case SDL_MOUSEMOTION:
      // Motion counts as a touch only while the button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      lastTouch_ = mouseToDesign(event.motion.x, event.motion.y);
      dispatcher.touchMoved(kTouchId, lastTouch_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // Also drops the release of a press that apply() has already cancelled.
      if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      lastTouch_ = mouseToDesign(event.button.x, event.button.y);
      dispatcher.touchEnded(kTouchId, lastTouch_);
      break;
    default:
      break;
  }
}

void DesktopGLView::handleFinger(const SDL_TouchFingerEvent& finger) {
  EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
  // Finger positions are fractions of the window.
  const Size window = getWindowSize();
  const Vec2 at = frameToDesign(windowPointToFramePixel(
      Vec2(finger.x * window.width, finger.y * window.height), window, getFrameSize()));
  // SDL 2 has no cancel of its own for a finger: a cancelled touch comes as
  // an up, and the fingers still down at a focus loss are cancelled below.
  if (finger.type == SDL_FINGERDOWN) {
    // When all ids are taken this is -1 and the finger is ignored; its later motion and up find no
    // id either.
    if (const int id = fingers_.down(finger.fingerId); id >= 0) {
      // Remembered for apply(), which has no event to take a position from when it cancels. Ids
      // start at 1, so slot 0 stays unused.
      fingerAt_[size_t(id)] = at;
      dispatcher.touchBegan(id, at);
    }
  } else if (finger.type == SDL_FINGERMOTION) {
    if (const int id = fingers_.find(finger.fingerId); id >= 0) {
      fingerAt_[size_t(id)] = at;
      dispatcher.touchMoved(id, at);
    }
  } else if (const int id = fingers_.up(finger.fingerId); id >= 0) {
    // up() has already freed the id, so a finger put down from now on may get it again.
    dispatcher.touchEnded(id, at);
  }
}

void DesktopGLView::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another pixel density
      updateFrameSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      apply(background_.setMinimized(true));
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A maximised window is on the screen, so this ends the minimised state just as a restore
    // does.
    case SDL_WINDOWEVENT_MAXIMIZED:
      apply(background_.setMinimized(false));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      apply(background_.setFocused(false));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      apply(background_.setFocused(true));
      break;
    default:
      break;
  }
}

// Acts on a change from the tracker; kNone matches neither branch and does nothing. Touches are
// cancelled before the application hears that it is in the background.
void DesktopGLView::apply(BackgroundTracker::Change change) {
  Application* app = Application::getInstance();
  if (change == BackgroundTracker::Change::kToBackground) {
    // The button-up (and any finger's up) will go to whichever window has
    // the focus now; without this they would stay down for good.
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    if (mouseDown_) {
      mouseDown_ = false;
      dispatcher.touchCancelled(kTouchId, lastTouch_);
    }
    // takeAll() empties the table before the first cancel is sent, while the positions stay
    // readable in fingerAt_.
    for (const int id : fingers_.takeAll()) dispatcher.touchCancelled(id, fingerAt_[size_t(id)]);
    if (app) app->applicationDidEnterBackground();
  } else if (change == BackgroundTracker::Change::kToForeground) {
    if (app) app->applicationWillEnterForeground();
  }
}

void DesktopGLView::saveScreenshot() {
  // Cleared before the attempt, so a failed save is not tried again on each following frame.
  screenshotPending_ = false;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The stamp has a resolution of one second; the counter keeps two shots within the same second
  // apart, as -1.png and -2.png. It also advances when a save fails.
  const std::string path = FileUtils::instance().writablePath() + "screenshot-" + stamp + "-" +
                           std::to_string(++screenshotCount_) + ".png";
  std::string why;
  if (Director::instance().getRenderer().saveFramePng(path, &why)) {
    // Set only on success, so after a failure the path of the last good screenshot remains.
    lastScreenshot_ = path;
    log("desktop: screenshot saved to %s", path.c_str());
  } else {
    log("desktop: screenshot could not be written to %s: %s", path.c_str(), why.c_str());
  }
}

}  // namespace eng
