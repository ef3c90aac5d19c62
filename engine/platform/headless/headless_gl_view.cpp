/*
 * Forwards the view's calls to an EglContext; in logic-only mode that pointer is null and both
 * calls do nothing.
 */
#include "engine/platform/headless/headless_gl_view.h"

#include "engine/base/log.h"
#include "engine/platform/headless/egl_context.h"

namespace eng {

HeadlessGLView::HeadlessGLView(const std::string& name, int w, int h, bool tryGL) : GLView(name) {
  setFrameSize(float(w), float(h));
  if (tryGL) context_ = EglContext::create(w, h);
  if (!context_) log("headless: no GL here, running logic only (no pictures)");
}

// Defined here because unique_ptr needs the complete EglContext to delete it.
HeadlessGLView::~HeadlessGLView() = default;

void HeadlessGLView::makeCurrent() {
  if (context_) context_->makeCurrent();
}

void HeadlessGLView::swapBuffers() {
  if (context_) context_->finishFrame();
}

}  // namespace eng
