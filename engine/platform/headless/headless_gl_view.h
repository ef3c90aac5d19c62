#pragma once

#include <memory>

#include "engine/render/gl_view.h"

namespace eng {

class EglContext;

// A render view without a window: an offscreen GL frame through EGL when the
// machine has it, or no GL at all (logic-only: everything runs, nothing is drawn).
class HeadlessGLView : public GLView {
 public:
  // `tryGL` false forces the logic-only mode.
  HeadlessGLView(const std::string& name, int frameWidth, int frameHeight, bool tryGL);
  ~HeadlessGLView() override;

  bool hasGL() const override { return context_ != nullptr; }
  void makeCurrent() override;
  // Ends the frame: without a window nothing else hands the queued commands
  // to the driver, and Mesa keeps every frame's worth until it is told to.
  void swapBuffers() override;
  // The GL context destroyed and a new one of the same size made current, as
  // a new Android surface brings. False (logic only from now on) without GL
  // or when no new one can be had.
  bool recreateContext();

 private:
  std::unique_ptr<EglContext> context_;
};

}  // namespace eng
