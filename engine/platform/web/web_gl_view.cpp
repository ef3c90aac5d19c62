/*
 * Runs the game's view on a canvas of the page: it sizes the canvas, and turns browser events into
 * the engine's touches, back key and background changes. create() makes the WebGL context; the
 * constructor then makes it current, fits the canvas and registers callbacks that carry `this`.
 * Touches and the mouse share one map of the fingers that are down, so the dispatcher hears of a
 * move or an end only for a finger that began. Losing the context keeps the view alive until the
 * browser restores it.
 */
#include "engine/platform/web/web_gl_view.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/render/gl_context_state.h"

namespace eng {

namespace {

enum Phase { kBegan, kMoved, kEnded, kCancelled };
// Browser identifiers may start at 0, so the shift keeps the first touch apart from the mouse.
constexpr int kMouseId = 0;  // touches are 1 + the browser's identifier

EventDispatcher& input() { return Director::instance().getEventDispatcher(); }

// The page's viewport in CSS pixels.
// clang-format off
EM_JS(void, pageSize, (double* width, double* height), {
  HEAPF64[width >> 3] = window.innerWidth;
  HEAPF64[height >> 3] = window.innerHeight;
});
// clang-format on

// Fingers the page loses without a touch or mouse event of ours: the page
// hidden away (pagehide, also into the back-forward cache) and the mouse's
// pointer capture taken while its button is held (no mouseup follows). The
// page counts them; each frame takes the count.
// clang-format off
EM_JS(void, listenForLostFingers, (const char* canvas), {
  Module.lostFingers = 0;
  var lost = function() { Module.lostFingers++; };
  window.addEventListener('pagehide', lost);
  var target = document.querySelector(UTF8ToString(canvas));
  if (target) target.addEventListener('lostpointercapture', function(e) {
    // Capture is also lost after an ordinary release, but then the left button's bit is clear and
    // mouseup ends the finger.
    if (e.pointerType === 'mouse' && (e.buttons & 1)) lost();
  });
});

EM_JS(int, takeLostFingers, (), {
  var n = Module.lostFingers || 0;
  Module.lostFingers = 0;
  return n;
});
// clang-format on

}  // namespace

std::unique_ptr<WebGLView> WebGLView::create(const std::string& name, const std::string& canvas,
                                             const GLContextAttrs& attrs, float designWidth,
                                             float designHeight) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 1;  // WebGL 1 is GL ES 2
  a.minorVersion = 0;
  // WebGL takes a yes or no here, not a size: 1 bit and 8 bits both ask for the buffer, 0 for
  // none.
  a.alpha = attrs.alphaBits > 0;
  a.depth = attrs.depthBits > 0;
  a.stencil = attrs.stencilBits > 0;
  a.antialias = false;  // the game's sprites are drawn at their own size; no need
  a.premultipliedAlpha = false;
  a.preserveDrawingBuffer = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas.c_str(), &a);
  // Valid handles are positive; zero or less means failure, and no view is built.
  if (context <= 0) {
    log("web: no WebGL context on %s (%d)", canvas.c_str(), int(context));
    return nullptr;
  }
  return std::unique_ptr<WebGLView>(new WebGLView(name, canvas, int(context), designWidth, designHeight));
}

WebGLView::WebGLView(const std::string& name, const std::string& canvas, int context, float designWidth,
                     float designHeight)
    : GLView(name),
      canvas_(canvas),
      context_(context),
      designWidth_(designWidth),
      designHeight_(designHeight) {
  // GL calls act on the current context, so it is chosen before the engine is told that a context
  // exists.
  emscripten_webgl_make_context_current(context_);
  GLContextState::contextCreated();
  fitToPage();
  // Comes after fitToPage(), so the sizes that cssToDesign() divides and scales by are set before
  // an event can arrive.
  registerCallbacks();
  const Size frame = getFrameSize();
  log("web: canvas %gx%g CSS pixels, frame %gx%g pixels", cssWidth_, cssHeight_, double(frame.width),
      double(frame.height));
}

// A null callback removes a handler. The targets must match those in registerCallbacks(), with
// mouseup and the keys on the window, or the browser would keep calling with a dead `this`.
WebGLView::~WebGLView() {
  const char* c = canvas_.c_str();
  emscripten_set_touchstart_callback(c, nullptr, false, nullptr);
  emscripten_set_touchmove_callback(c, nullptr, false, nullptr);
  emscripten_set_touchend_callback(c, nullptr, false, nullptr);
  emscripten_set_touchcancel_callback(c, nullptr, false, nullptr);
  emscripten_set_mousedown_callback(c, nullptr, false, nullptr);
  emscripten_set_mousemove_callback(c, nullptr, false, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
  emscripten_set_webglcontextlost_callback(c, nullptr, false, nullptr);
  emscripten_set_webglcontextrestored_callback(c, nullptr, false, nullptr);
  GLContextState::contextLost();
  emscripten_webgl_destroy_context(context_);
}

void WebGLView::makeCurrent() {
  // The comparison spares a context switch when this one is already current.
  if (emscripten_webgl_get_current_context() != context_) emscripten_webgl_make_context_current(context_);
}

void WebGLView::followPage() {
  double width = 0, height = 0;
  pageSize(&width, &height);
  const double ratio = emscripten_get_device_pixel_ratio();
  // The pixel ratio is compared as well: moving the window to a denser screen can leave the CSS
  // size alone and still need a larger drawing buffer.
  if (width != pageWidth_ || height != pageHeight_ || ratio != pixelRatio_) fitToPage();
}

void WebGLView::fitToPage() {
  double pageWidth = 0, pageHeight = 0;
  pageSize(&pageWidth, &pageHeight);
  // The page's own size is kept, before the fallback below replaces the locals. A page of 0 by 0
  // then compares equal in followPage() and is not fitted again at each check.
  pageWidth_ = pageWidth;
  pageHeight_ = pageHeight;
  pixelRatio_ = emscripten_get_device_pixel_ratio();
  if (pageWidth <= 0 || pageHeight <= 0) {
    pageWidth = designWidth_;
    pageHeight = designHeight_;
  }
  // The largest rectangle of the design's shape: nothing stretched, the page's
  // background shows on the two free sides.
  const double scale = std::min(pageWidth / designWidth_, pageHeight / designHeight_);
  // A 960 by 640 design on a 1920 by 1000 page has scale min(2, 1.5625) = 1.5625, so the canvas
  // becomes 1500 by 1000 CSS pixels. Rounding down keeps it within the page, and the lower limit
  // of 1 avoids an empty canvas.
  cssWidth_ = std::max(1.0, std::floor(designWidth_ * scale));
  cssHeight_ = std::max(1.0, std::floor(designHeight_ * scale));
  emscripten_set_element_css_size(canvas_.c_str(), cssWidth_, cssHeight_);
  // The drawing buffer is counted in device pixels: 1500 by 1000 at ratio 2 gives 3000 by 2000.
  // The lower limit keeps a zero ratio from shrinking it to a single pixel.
  const double ratio = std::max(0.25, pixelRatio_);
  const int width = std::max(1, int(std::lround(cssWidth_ * ratio)));
  const int height = std::max(1, int(std::lround(cssHeight_ * ratio)));
  emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
  setFrameSize(float(width), float(height));
}

void WebGLView::registerCallbacks() {
  const char* c = canvas_.c_str();
  auto touch = &WebGLView::onTouch;
  emscripten_set_touchstart_callback(c, this, false, touch);
  emscripten_set_touchmove_callback(c, this, false, touch);
  emscripten_set_touchend_callback(c, this, false, touch);
  emscripten_set_touchcancel_callback(c, this, false, touch);
  auto mouse = &WebGLView::onMouse;
  emscripten_set_mousedown_callback(c, this, false, mouse);
  emscripten_set_mousemove_callback(c, this, false, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, mouse);
  auto key = &WebGLView::onKey;
  // Keys are heard on the window because a canvas gets them only while it has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, key);
  emscripten_set_visibilitychange_callback(this, false, &WebGLView::onVisibility);
  listenForLostFingers(c);
  emscripten_set_webglcontextlost_callback(c, this, false, &WebGLView::onContextLost);
  emscripten_set_webglcontextrestored_callback(c, this, false, &WebGLView::onContextRestored);
}

// Goes from CSS pixels to frame pixels to design units. With a canvas 1500 CSS pixels wide and a
// frame of 3000, x = 300 becomes 600 before frameToDesign(). A canvas size of zero skips the
// scaling instead of dividing by it.
Vec2 WebGLView::cssToDesign(long x, long y) const {
  const Size frame = getFrameSize();
  const float px = cssWidth_ > 0 ? float(double(x) * frame.width / cssWidth_) : float(x);
  const float py = cssHeight_ > 0 ? float(double(y) * frame.height / cssHeight_) : float(y);
  return frameToDesign(Vec2(px, py));
}

// Drops events that do not fit what is down: a second begin for the same id, or a move or end
// without a begin. The stored point is the last known place, which cancelFingers() and the mouse
// release use because they have no usable position of their own.
void WebGLView::finger(int phase, int id, long x, long y) {
  const Vec2 at = cssToDesign(x, y);
  switch (phase) {
    case kBegan:
      if (fingers_.count(id)) return;
      fingers_[id] = at;
      input().touchBegan(id, at);
      break;
    case kMoved:
      if (!fingers_.count(id)) return;
      fingers_[id] = at;
      input().touchMoved(id, at);
      break;
    case kEnded:
    case kCancelled:
      // The finger leaves the map before the dispatcher is called, so a handler that leads to
      // cancelFingers() cannot have it cancelled a second time.
      if (!fingers_.erase(id)) return;
      if (phase == kEnded)
        input().touchEnded(id, at);
      else
        input().touchCancelled(id, at);
      break;
  }
}

void WebGLView::cancelLostFingers() {
  // The page does not say which finger was lost, so one loss or several lift them all.
  if (takeLostFingers() > 0) cancelFingers();
}

void WebGLView::cancelFingers() {
  // Walks a copy, since handlers may change `fingers_` during the loop. With the map already
  // empty, a late touchend for one of these fingers is ignored.
  const auto down = fingers_;
  fingers_.clear();
  // Moves with the button still held are then ignored until the next press.
  mouseDown_ = false;
  for (const auto& [id, at] : down) input().touchCancelled(id, at);
}

void WebGLView::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  Application* app = Application::getInstance();
  if (background) {
    cancelFingers();  // their ends would go to nobody
    if (app) app->applicationDidEnterBackground();
  } else if (app) {
    app->applicationWillEnterForeground();
  }
  // Told after the application, and also when there is no application.
  if (backgroundObserver_) backgroundObserver_(background);
}

int WebGLView::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto* view = static_cast<WebGLView*>(self);
  const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? kBegan
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kMoved
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? kEnded
                                                         : kCancelled;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that did not change; without this test, a second finger's end
    // would end the first one too.
    if (t.isChanged) view->finger(phase, 1 + int(t.identifier), t.targetX, t.targetY);
  }
  return true;  // no scrolling, zooming or mouse events made up from the touch
}

int WebGLView::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto* view = static_cast<WebGLView*>(self);
  // `button` names the button that changed, which means nothing for a move, so moves pass this
  // test.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    view->mouseDown_ = true;
    view->finger(kBegan, kMouseId, e->targetX, e->targetY);
    return true;
  }
  // Hovering and a release whose press began elsewhere are left to the page.
  if (!view->mouseDown_) return false;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    view->finger(kMoved, kMouseId, e->targetX, e->targetY);
    return true;
  }
  // The release is heard on the whole window, so a button let go outside the
  // canvas still lifts the finger, where it was last seen.
  view->mouseDown_ = false;
  // A window event's target position is not measured from the canvas, so finger() could not
  // convert it; the stored point is already in design units.
  const auto last = view->fingers_.find(kMouseId);
  if (last != view->fingers_.end()) {
    const Vec2 at = last->second;
    view->fingers_.erase(last);
    input().touchEnded(kMouseId, at);
  }
  return false;
}

int WebGLView::onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const bool back = std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0 ||
                    std::strcmp(e->key, "GoBack") == 0 || std::strcmp(e->key, "BrowserBack") == 0;
  // Returning true stops the browser's own action for the key, so other keys return false and keep
  // theirs.
  if (!back) return false;
  if (e->repeat) return true;  // holding the key is one press
  if (type == EMSCRIPTEN_EVENT_KEYDOWN)
    input().keyPressed(KeyCode::kBack);
  else
    input().keyReleased(KeyCode::kBack);
  return true;
}

int WebGLView::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebGLView*>(self)->setBackground(e->hidden);
  return false;
}

int WebGLView::onContextLost(int, const void*, void* self) {
  // The browser took the GPU away (a reset, too many pages with WebGL): every
  // texture and program is gone. The game stands still until it comes back.
  static_cast<WebGLView*>(self)->contextLost_ = true;
  GLContextState::contextLost();
  log("web: the WebGL context was lost");
  return true;  // asks the browser to restore it
}

int WebGLView::onContextRestored(int, const void*, void* self) {
  auto* view = static_cast<WebGLView*>(self);
  view->contextLost_ = false;
  // The handle outlives the loss, so the same context is made current again, before the engine is
  // told, as in the constructor.
  view->makeCurrent();
  // A new generation: textures and programs are made again at their next use.
  GLContextState::contextCreated();
  log("web: the WebGL context is back");
  return false;
}

}  // namespace eng
