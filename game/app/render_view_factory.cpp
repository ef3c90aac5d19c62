#include "game/app/render_view_factory.h"

#include "engine/base/log.h"
#include "engine/platform/headless/headless_gl_view.h"

eng::GLView* createRenderView(const std::string& name) {
  // Every platform attaches its view before launch; this is the fallback for
  // a launch without one (e.g. a test), drawing offscreen at the design size.
  static eng::HeadlessGLView* view = new eng::HeadlessGLView(name, 768, 1024, /*tryGL=*/false);
  eng::log("render view \"%s\" made at launch", name.c_str());
  return view;
}
