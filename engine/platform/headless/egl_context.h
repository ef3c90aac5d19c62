#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// A windowless GLES2 context for the headless runner and the pixel tests:
// Mesa's surfaceless platform when present, else the default display with a
// tiny pbuffer. Frames are drawn into an FBO of the requested size (RGBA8,
// depth24/stencil8 when the driver has them), which stays bound.
class EglContext {
 public:
  // Makes the context current with its FBO bound; nullptr and one log line
  // when no GLES2 context can be had (the caller falls back to logic-only).
  static std::unique_ptr<EglContext> create(int width, int height);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  int width() const { return width_; }    // pixels
  int height() const { return height_; }  // pixels
  uint32_t framebuffer() const { return fbo_; }
  void makeCurrent();  // current again, FBO bound
  // New frame size: the FBO is made again (contents lost). False, keeping the old one, when that fails.
  bool resize(int width, int height);
  // Hands the frame's commands to the driver, so it can let go of what it
  // queued for them (there is no swap to do it offscreen).
  void finishFrame();
  const char* renderer() const;  // GL_RENDERER, for logs ("llvmpipe ...")

 private:
  EglContext() = default;
  bool createFramebuffer();
  void deleteFramebuffer();

  void* display_ = nullptr;  // EGLDisplay, kept opaque so users need no EGL header
  void* context_ = nullptr;  // EGLContext
  void* surface_ = nullptr;  // EGLSurface; EGL_NO_SURFACE when surfaceless
  int width_ = 0, height_ = 0;
  uint32_t fbo_ = 0, colorTexture_ = 0, depthStencil_ = 0;
  uint32_t generation_ = 0;  // GLContextState's id of this context
};

}  // namespace eng
