#include "engine/scene/render_texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/base/file_utils.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"

namespace eng {

RenderTexture* RenderTexture::create(Renderer& renderer, int width, int height, Format, bool depthStencil) {
  auto* rt = new RenderTexture(renderer);
  if (!rt->initWithSize(width, height, depthStencil)) {
    rt->release();
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithSize(int width, int height, bool depthStencil) {
  texture_ = Texture2D::createRenderTarget(width, height);
  if (!texture_) return false;
  width_ = width;
  height_ = height;
  depthStencil_ = depthStencil;
  setContentSize(Size(float(width), float(height)));
  setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite_ = Sprite::createWithTexture(texture_.get());
  // GL renders rows bottom-up; the sprite reads image rows top-down.
  sprite_->setFlippedY(true);
  sprite_->setAnchorPoint(Vec2(0, 0));
  addChild(sprite_);
  return true;
}

RenderTexture::~RenderTexture() {
  if (begun_) end();
  if (fbo_ && generation_ == GLContextState::generation() && GLContextState::isCurrent()) {
    glDeleteFramebuffers(1, &fbo_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  }
}

bool RenderTexture::ensureFramebuffer() {
  if (!GLContextState::isCurrent()) return false;
  if (fbo_ && generation_ == GLContextState::generation()) return true;
  // A new context lost the old picture: it starts transparent again.
  if (!texture_->bind()) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
  depthBuffer_ = 0;
  if (depthStencil_) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool packed = ext && std::strstr(ext, "GL_OES_packed_depth_stencil");
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, packed ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT16, width_,
                          height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    if (packed) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    depthBuffer_ = rb;
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  fbo_ = fbo;
  generation_ = GLContextState::generation();
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("render texture %dx%d: framebuffer incomplete (0x%x)", width_, height_, unsigned(status));
    return false;
  }
  return true;
}

void RenderTexture::begin() {
  if (begun_) return;
  begun_ = true;
  // Without GL the target is a placeholder so the renderer still counts draws.
  const uint32_t fbo = ensureFramebuffer() ? fbo_ : 0;
  renderer_.pushRenderTarget({fbo, width_, height_, Size(float(width_), float(height_))});
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  renderer_.clear({r, g, b, a});
}

void RenderTexture::end() {
  if (!begun_) return;
  begun_ = false;
  renderer_.popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  const bool wasBegun = begun_;
  begin();
  renderer_.clear({r, g, b, a});
  if (!wasBegun) end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  const bool wasBegun = begun_;
  begin();
  node->visit(renderer_, AffineTransform::identity(), 255);
  if (!wasBegun) end();
}

std::vector<uint8_t> RenderTexture::readPixels() {
  if (!ensureFramebuffer()) return {};
  Renderer& renderer = renderer_;
  const bool wasBegun = begun_;
  begin();
  auto pixels = renderer.readFrame();
  if (!wasBegun) end();
  return pixels;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat) {
  auto pixels = readPixels();
  if (pixels.empty()) return false;
  return savePremultipliedPng(FileUtils::instance().writablePath() + fileName, width_, height_,
                              std::move(pixels));
}

}  // namespace eng
