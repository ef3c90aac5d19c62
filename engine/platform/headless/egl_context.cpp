/*
 * Builds an offscreen GLES2 context and the FBO its frames are drawn into. create() goes through
 * display, API, config, context, optional pbuffer and finally createFramebuffer(), storing handles
 * in the object as it goes, so that on an early return the destructor releases what was reached.
 * GLContextState is told when the context is created, made current again and lost, under the id
 * kept in generation_. The calls that make or delete the FBO's parts need this context current,
 * which resize() ensures and the destructor checks.
 */
#include "engine/platform/headless/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"

namespace eng {

namespace {

// Matches whole words of a space-separated list, because one extension's name can be the start of
// another's: EGL_KHR_image is found inside EGL_KHR_image_base but rejected, as an underscore
// follows it. A null list, which the query functions give on failure, counts as empty.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Mesa's surfaceless platform needs neither a window system nor a GPU; it is
// reached through EGL_EXT_platform_base, whose entry point must be looked up.
EGLDisplay surfacelessDisplay() {
  // Asking without a display yields the client extensions. An EGL that does not support this
  // answers null, which hasExtension() takes as none.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(client, "EGL_MESA_platform_surfaceless") ||
      !hasExtension(client, "EGL_EXT_platform_base"))
    return EGL_NO_DISPLAY;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height) {
  if (width < 1 || height < 1) {
    log("no GL: bad frame size %dx%d", width, height);
    return nullptr;
  }
  std::unique_ptr<EglContext> ctx(new EglContext());
  ctx->width_ = width;
  ctx->height_ = height;

  EGLint major = 0, minor = 0;
  bool surfaceless = true;
  EGLDisplay display = surfacelessDisplay();
  // A surfaceless display can be found and still fail to initialise, so both cases lead to the
  // default display. The flag then decides which config and surface are asked for below.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    surfaceless = false;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
      log("no GL: no EGL display (error 0x%x)", unsigned(eglGetError()));
      return nullptr;
    }
  }
  ctx->display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    log("no GL: EGL cannot bind the GLES API (error 0x%x)", unsigned(eglGetError()));
    return nullptr;
  }

  // The surface type is spelled out even when no surface is needed: EGL's default for it is the
  // window bit, which would drop configs without window support.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                  surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  eglChooseConfig(display, configAttribs, &config, 1, &configCount);
  const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
  // Surfaceless Mesa offers no configs at all; a context without one is fine
  // because it only ever renders into our FBO.
  const bool configless = hasExtension(displayExtensions, "EGL_KHR_no_config_context") ||
                          hasExtension(displayExtensions, "EGL_MESA_configless_context");
  if (configCount < 1) {
    if (!surfaceless || !configless) {
      log("no GL: EGL has no GLES2 config");
      return nullptr;
    }
    config = EGL_NO_CONFIG_KHR;
  }

  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    log("no GL: cannot create a GLES2 context (error 0x%x)", unsigned(eglGetError()));
    return nullptr;
  }
  ctx->context_ = context;

  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless || !hasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
    // Some drivers refuse to make a context current without a surface; a
    // 1x1 pbuffer satisfies them, the FBO does the real work.
    const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // A pbuffer needs a real config. EGL_NO_CONFIG_KHR is null, so a configless context on a
    // display that also lacks EGL_KHR_surfaceless_context ends here.
    surface = config ? eglCreatePbufferSurface(display, config, pbufferAttribs) : EGL_NO_SURFACE;
    if (surface == EGL_NO_SURFACE) {
      log("no GL: cannot create a pbuffer surface (error 0x%x)", unsigned(eglGetError()));
      return nullptr;
    }
  }
  ctx->surface_ = surface;
  if (!eglMakeCurrent(display, surface, surface, context)) {
    log("no GL: cannot make the context current (error 0x%x)", unsigned(eglGetError()));
    return nullptr;
  }
  // generation_ stays zero until this point, so the destructor reports no loss for a context that
  // GLContextState was never told about.
  ctx->generation_ = GLContextState::contextCreated();
  if (!ctx->createFramebuffer()) return nullptr;  // the destructor tells GLContextState
  log("GL: %s, %s (%s EGL %d.%d), frame %dx%d", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
      reinterpret_cast<const char*>(glGetString(GL_VERSION)), surfaceless ? "surfaceless" : "pbuffer", major,
      minor, width, height);
  return ctx;
}

bool EglContext::createFramebuffer() {
  GLuint texture = 0, fbo = 0, depth = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter samples mipmaps, which this single-level texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  // One packed renderbuffer serves both attachment points. Without the extension the frame gets
  // 16-bit depth and no stencil.
  if (hasExtension(extensions, "GL_OES_packed_depth_stencil")) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // Stored before the status check, so that deleteFramebuffer() can still release the parts of an
  // incomplete framebuffer.
  colorTexture_ = texture;
  fbo_ = fbo;
  depthStencil_ = depth;

  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("no GL: the offscreen framebuffer is incomplete (0x%x)", unsigned(status));
    return false;
  }
  glViewport(0, 0, width_, height_);
  return true;
}

void EglContext::makeCurrent() {
  // The switch is skipped when this context is already current, but the FBO is bound each time,
  // since other code may have bound another one in between.
  if (eglGetCurrentContext() != context_) eglMakeCurrent(display_, surface_, surface_, context_);
  GLContextState::contextMadeCurrent(generation_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void EglContext::finishFrame() {
  if (context_) glFlush();
}

const char* EglContext::renderer() const {
  const GLubyte* name = context_ ? glGetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Needs this context current. Zeroing the names makes a second call do nothing.
void EglContext::deleteFramebuffer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  fbo_ = colorTexture_ = depthStencil_ = 0;
}

bool EglContext::resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  if (width == width_ && height == height_) return true;
  makeCurrent();
  const int oldWidth = width_, oldHeight = height_;
  deleteFramebuffer();
  // createFramebuffer() takes its size from these members, so they change before it runs.
  width_ = width;
  height_ = height;
  if (createFramebuffer()) return true;
  deleteFramebuffer();
  width_ = oldWidth;
  height_ = oldHeight;
  return createFramebuffer();
}

EglContext::~EglContext() {
  // Read once, before the context is released below. With another context current, GL deletes
  // would act on that one's objects, so the FBO's parts are then left to go with their own
  // context, which was created without sharing.
  const bool current = context_ && eglGetCurrentContext() == context_;
  if (current) deleteFramebuffer();
  if (display_) {
    // Another context made current since stays current.
    if (current) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) {
      eglDestroyContext(display_, context_);
      if (generation_) GLContextState::contextLost(generation_);
    }
    // The display is left initialised: Mesa shares it process-wide, and
    // terminating it under another live context would pull that one away.
  }
}

}  // namespace eng
