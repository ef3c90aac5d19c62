/*
 * Wraps an optional offscreen GL context as a view. A null context_ is the logic-only mode, in
 * which the frame size still holds and the GL calls do nothing.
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

bool HeadlessGLView::recreateContext() {
  if (!context_) return false;
  // The size is read before the reset destroys its owner.
  const int w = context_->width(), h = context_->height();
  context_.reset();  // every texture, program and buffer goes with it
  context_ = EglContext::create(w, h);
  if (!context_) log("headless: no new GL context, running logic only from now on");
  return context_ != nullptr;
}

}  // namespace eng
