#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/gl_view.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;

namespace eng {

// The render view in a browser: a WebGL 1 context (GL ES 2 to the engine) on
// the page's canvas. The canvas takes the largest rectangle of the design's
// shape that the page holds, and has as many pixels as the screen shows
// there (CSS size times the device pixel ratio). A lost context is taken
// back when the browser restores it. Touches (every finger) and
// the left mouse button are fingers; Escape and Backspace the back key; the
// page being hidden and shown again sends the application to the background
// and back.
class WebGLView : public GLView {
 public:
  // `canvas` is a CSS selector ("#canvas"); `designWidth` x `designHeight`
  // the shape the canvas keeps. nullptr, with one log line, when the browser
  // gives no WebGL context.
  static std::unique_ptr<WebGLView> create(const std::string& name, const std::string& canvas,
                                           const GLContextAttrs& attrs, float designWidth,
                                           float designHeight);
  ~WebGLView() override;
  WebGLView(const WebGLView&) = delete;
  WebGLView& operator=(const WebGLView&) = delete;

  bool hasGL() const override { return true; }
  void makeCurrent() override;

  // Fits the canvas to the page again when the page's size or pixel ratio
  // changed since (a resize, a zoom, a move to another screen). Called every
  // frame: resize events come late or not at all for some of these.
  void followPage();
  void fitToPage();  // now, whether changed or not
  // Cancels the fingers down when the page lost them (hidden away, the
  // mouse's capture taken) since the last call. Called every frame.
  void cancelLostFingers();
  bool inBackground() const { return background_; }
  // While the browser has taken the WebGL context away (until it restores it).
  bool contextLost() const { return contextLost_; }
  // Told after the application of each change (true: to the background).
  void setBackgroundObserver(std::function<void(bool)> observer) {
    backgroundObserver_ = std::move(observer);
  }

 private:
  WebGLView(const std::string& name, const std::string& canvas, int context, float designWidth,
            float designHeight);
  void registerCallbacks();
  Vec2 cssToDesign(long x, long y) const;
  void finger(int phase, int id, long x, long y);
  void cancelFingers();
  void setBackground(bool background);

  // emscripten's html5 callbacks; true keeps the browser's own handling away.
  static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static int onContextLost(int type, const void* reserved, void* self);
  static int onContextRestored(int type, const void* reserved, void* self);

  std::string canvas_;
  int context_;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  float designWidth_, designHeight_;
  double cssWidth_ = 0, cssHeight_ = 0;
  double pageWidth_ = 0, pageHeight_ = 0, pixelRatio_ = 0;  // what the canvas was fitted to
  bool mouseDown_ = false;
  std::map<int, Vec2> fingers_;  // down now, where they last were: cancelled when the page hides
  bool background_ = false;
  bool contextLost_ = false;
  std::function<void(bool)> backgroundObserver_;
};

}  // namespace eng
