#include "game/app/render_view_factory.h"

#include "engine/base/log.h"
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include "engine/platform/headless/headless_gl_view.h"
#endif

eng::GLView* createRenderView(const std::string& name) {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
  // The page's canvas, or the app's surface, is attached before launch; there is no offscreen view.
  eng::log("render view \"%s\": none attached", name.c_str());
  return nullptr;
#else
  // Every platform attaches its view before launch; this is the fallback for
  // a launch without one (e.g. a test), drawing offscreen at the design size.
  static eng::HeadlessGLView* view = new eng::HeadlessGLView(name, 768, 1024, /*tryGL=*/false);
  eng::log("render view \"%s\" made at launch", name.c_str());
  return view;
#endif
}
