#include "engine/scene/render_texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/base/file_utils.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"

namespace eng {

namespace {

// Every render texture alive, for keepPicturesForNextContext (one thread).
std::unordered_set<RenderTexture*>& liveRenderTextures() {
  static std::unordered_set<RenderTexture*> all;
  return all;
}

// The smallest rectangle holding both; an empty one holds nothing.
Rect united(const Rect& a, const Rect& b) {
  if (a.size.empty()) return b;
  if (b.size.empty()) return a;
  const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// A sprite that writes (0, 0, 0, 0) over what it covers, like the scratching
// stamp: the standard shader, no blending, no opacity. It can only make
// pixels transparent, so it paints nothing.
bool onlyErases(const Node& node, unsigned opacity) {
  const auto* sprite = dynamic_cast<const Sprite*>(&node);
  return sprite && opacity == 0 && sprite->getBlendFunc() == BlendFunc::disabled() &&
         !sprite->getGLProgramState();
}

// The axis-aligned box, in the space `parent` maps into, of the content
// rectangles of the visible nodes of the subtree, as drawing places them.
// Nodes without a content size add nothing (their children still do).
Rect drawnBox(const Node& node, const AffineTransform& parent, unsigned parentOpacity) {
  if (!node.isVisible()) return Rect();
  const AffineTransform m = parent.after(node.getNodeToParentTransform());
  const unsigned opacity = node.getOpacity() * parentOpacity / 255;
  const Size& size = node.getContentSize();
  Rect box;
  if (!size.empty() && !onlyErases(node, opacity)) box = m.applyToRect(Rect(0, 0, size.width, size.height));
  for (const Node* child : node.getChildren()) box = united(box, drawnBox(*child, m, opacity));
  return box;
}

}  // namespace

RenderTexture* RenderTexture::create(Renderer& renderer, int width, int height, Format, bool depthStencil) {
  auto* rt = new RenderTexture(renderer);
  liveRenderTextures().insert(rt);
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
  shown_ = Rect(0, 0, float(width), float(height));
  showPaintedBounds();  // nothing yet
  return true;
}

RenderTexture::~RenderTexture() {
  liveRenderTextures().erase(this);
  if (begun_) end();
  if (fbo_ && generation_ == GLContextState::generation() && GLContextState::isCurrent()) {
    glDeleteFramebuffers(1, &fbo_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  }
}

bool RenderTexture::ensureFramebuffer() {
  if (!GLContextState::isCurrent()) return false;
  if (fbo_ && generation_ == GLContextState::generation()) return true;
  // A new context lost the old picture: it starts from the copy kept for it
  // (keepPicturesForNextContext), else transparent again.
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
  clear(r, g, b, a);
}

void RenderTexture::end() {
  if (!begun_) return;
  begun_ = false;
  renderer_.popRenderTarget();
  showPaintedBounds();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  const bool wasBegun = begun_;
  begin();
  renderer_.clear({r, g, b, a});
  painted_ = Rect();
  if (a > 0) paint(Rect(0, 0, float(width_), float(height_)));
  if (!wasBegun) end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  const bool wasBegun = begun_;
  begin();
  paint(drawnBox(*node, AffineTransform::identity(), 255));
  node->visit(renderer_, AffineTransform::identity(), 255);
  if (!wasBegun) end();
}

bool RenderTexture::copyFromCurrentTarget() {
  if (!renderer_.copyTargetInto(texture_.get())) return false;
  paint(Rect(0, 0, float(width_), float(height_)));
  showPaintedBounds();
  return true;
}

void RenderTexture::paint(const Rect& box) {
  if (box.size.empty()) return;
  // Whole pixels, outward: every pixel whose centre a draw covers is inside.
  // Rounding noise of a turn (an edge at 105.00001) may be ignored: a pixel
  // is drawn only when the draw covers its centre, half a pixel in.
  constexpr float kNoise = 1.0f / 256;
  const float x0 = std::max(0.0f, std::floor(box.minX() + kNoise));
  const float y0 = std::max(0.0f, std::floor(box.minY() + kNoise));
  const float x1 = std::min(float(width_), std::ceil(box.maxX() - kNoise));
  const float y1 = std::min(float(height_), std::ceil(box.maxY() - kNoise));
  if (x1 <= x0 || y1 <= y0) return;  // off the texture
  painted_ = united(painted_, Rect(x0, y0, x1 - x0, y1 - y0));
}

void RenderTexture::showPaintedBounds() {
  if (painted_ == shown_) return;
  shown_ = painted_;
  // The painted part as the trimmed rectangle of an image of the texture's
  // size: the sprite keeps its box and its flip but draws only that part,
  // with the one-pixel ring a trimmed frame keeps so filtering at its edges
  // reads the transparent texels it would read on the whole texture. GL's
  // rows run bottom-up and the sprite is flipped, so image rows are the
  // texture's points as they stand.
  const Size size{float(width_), float(height_)};
  sprite_->setSpriteFrame(
      SpriteFrame::create(texture_.get(), texture_->path(), painted_, painted_.origin, size, false));
}

void RenderTexture::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  const Rect& b = painted_;
  out.emplace_back("painted", std::to_string(int(b.minX())) + " " + std::to_string(int(b.minY())) + " " +
                                  std::to_string(int(b.size.width)) + " " +
                                  std::to_string(int(b.size.height)));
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

size_t RenderTexture::keepPicturesForNextContext() {
  size_t kept = 0;
  for (RenderTexture* rt : liveRenderTextures()) {
    // Only a framebuffer of this context holds a picture; nothing painted, nothing to keep.
    if (!rt->fbo_ || rt->generation_ != GLContextState::generation() || rt->painted_.size.empty()) continue;
    std::vector<uint8_t> rows = rt->readPixels();
    if (rows.empty()) continue;
    // readPixels gives rows top first; a render target's texture holds them bottom first.
    const size_t stride = size_t(rt->width_) * 4;
    for (int y = 0; y < rt->height_ / 2; ++y)
      std::swap_ranges(rows.begin() + ptrdiff_t(y * stride), rows.begin() + ptrdiff_t((y + 1) * stride),
                       rows.end() - ptrdiff_t((y + 1) * stride));
    rt->texture_->keepPictureForNextContext(std::move(rows));
    ++kept;
  }
  return kept;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat) {
  auto pixels = readPixels();
  if (pixels.empty()) return false;
  return savePremultipliedPng(FileUtils::instance().writablePath() + fileName, width_, height_,
                              std::move(pixels));
}

}  // namespace eng
