#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/draw_shortcuts.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/gl_state_cache.h"
#include "engine/render/png_file.h"
#include "engine/render/texture2d.h"

namespace eng {

namespace {

constexpr size_t kMaxBatchVertices = 65536;      // 16-bit indices
constexpr size_t kMaxPendingVertices = 1 << 20;  // about 24 MB of vertices

// Column-major orthographic projection of [0, w] x [0, h] onto clip space.
void ortho(const Size& points, float out[16]) {
  std::fill(out, out + 16, 0.0f);
  const float w = points.width > 0 ? points.width : 1, h = points.height > 0 ? points.height : 1;
  out[0] = 2.0f / w;
  out[5] = 2.0f / h;
  out[10] = -1.0f / 1024.0f;  // z in [-1024, 1024] stays visible
  out[12] = -1.0f;
  out[13] = -1.0f;
  out[15] = 1.0f;
}

uint32_t boundFramebuffer() {
  GLint fbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  return uint32_t(fbo);
}

}  // namespace

Renderer::Renderer() {
  current_ = {0, int(frameSize_.width), int(frameSize_.height), designSize_, {}};
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

Renderer::~Renderer() {
  if (vbo_ && buffersGeneration_ == GLContextState::generation() && GLContextState::isCurrent()) {
    GLStateCache::forgetBuffer(vbo_);
    GLStateCache::forgetBuffer(ibo_);
    const GLuint buffers[2] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
  }
}

bool Renderer::hasGL() const { return GLContextState::isCurrent(); }

void Renderer::setDesignSize(const Size& points) {
  designSize_ = points;
  if (targets_.empty()) current_.points = points;
}

void Renderer::setFrameSize(const Size& pixels) {
  frameSize_ = pixels;
  if (targets_.empty()) {
    current_.pixelsWide = int(pixels.width);
    current_.pixelsHigh = int(pixels.height);
  }
}

float Renderer::pixelsPerPoint() const {
  if (current_.points.empty()) return 1.0f;
  return std::max(float(current_.pixelsWide) / current_.points.width,
                  float(current_.pixelsHigh) / current_.points.height);
}

void Renderer::bindTarget(TargetState target) {
  current_ = std::move(target);
  if (!hasGL()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, current_.framebuffer);
  glViewport(0, 0, current_.pixelsWide, current_.pixelsHigh);
  // The clip is set by the next flush, which is when it is needed.
}

Vec2 Renderer::pixelsPerPointXY() const {
  const Size& points = current_.points;
  return {points.width > 0 ? float(current_.pixelsWide) / points.width : 1.0f,
          points.height > 0 ? float(current_.pixelsHigh) / points.height : 1.0f};
}

void Renderer::applyScissor() {
  if (current_.scissors.empty()) {
    GLStateCache::setScissorTest(false);
    return;
  }
  const Vec2 k = pixelsPerPointXY();
  const float kx = k.x, ky = k.y;
  const Rect& r = current_.scissors.back();
  // Rounding both edges keeps neighbouring clips seamless.
  const long x0 = std::lround(r.minX() * kx), y0 = std::lround(r.minY() * ky);
  const long x1 = std::lround(r.maxX() * kx), y1 = std::lround(r.maxY() * ky);
  GLStateCache::setScissorTest(true);
  GLStateCache::setScissorBox(int(x0), int(y0), int(std::max(0L, x1 - x0)), int(std::max(0L, y1 - y0)));
}

void Renderer::pushScissor(const Rect& rect) {
  flush();
  auto& clips = current_.scissors;
  if (clips.empty()) {
    clips.push_back(rect);
  } else {
    const Rect& outer = clips.back();
    const float x0 = std::max(outer.minX(), rect.minX()), y0 = std::max(outer.minY(), rect.minY());
    const float x1 = std::min(outer.maxX(), rect.maxX()), y1 = std::min(outer.maxY(), rect.maxY());
    clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
  }
}

void Renderer::popScissor() {
  if (current_.scissors.empty()) return;
  flush();
  current_.scissors.pop_back();
}

Rect Renderer::currentScissor() const {
  if (current_.scissors.empty()) return {0, 0, current_.points.width, current_.points.height};
  return current_.scissors.back();
}

void Renderer::beginFrame(const Color4F& clearColor) {
  flush();
  stats_ = {};
  runs_.clear();  // a run left open (a visit cut short) ends with its frame
  picturesDrawn_.clear();
#ifndef NDEBUG
  coverPromises_.clear();  // those of draws outside a frame (into a picture) end with them
#endif
  // Draws never leak from one frame into the next, even after a missed pop.
  while (!targets_.empty()) popRenderTarget();
  // A fresh frame state: no clip survives from the last frame either.
  TargetState frame{0, int(frameSize_.width), int(frameSize_.height), designSize_, {}};
  if (hasGL()) {
    frame.framebuffer = boundFramebuffer();  // the platform's (the headless FBO, or 0)
    // Whatever ran between frames (the platform, a host view) may have changed GL state.
    GLStateCache::invalidate();
  }
  bindTarget(std::move(frame));
  inFrame_ = true;
  frameClear_ = FrameClear::kUndecided;
  frameClearColor_ = clearColor;
}

void Renderer::endFrame() {
  flush();
  inFrame_ = false;
#ifndef NDEBUG
  if (!coverPromises_.empty()) {
    log("renderer: a cover a sprite left a hole for was not drawn after it in the frame");
    assert(false && "cover not drawn after what it covers");
  }
#endif
  lastStats_ = stats_;
}

void Renderer::clear(const Color4F& c) {
  closeBatch();
  // Nothing drawn yet on the frame: this clear stands in for the frame's own.
  if (batches_.empty() && targets_.empty()) frameClear_ = FrameClear::kNone;
  flush();
  issueClear(c);
}

void Renderer::issueClear(const Color4F& c) {
  if (!hasGL()) return;
  ++stats_.clears;
  // A clear covers the whole target, whatever clip is active; the next flush sets the clip again.
  GLStateCache::setScissorTest(false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  // 2D draws never test depth or stencil; clearing them too would cost another
  // full-target pass (a fifth of a frame on llvmpipe).
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::pushRenderTarget(const RenderTarget& target) {
  flush();
  TargetState saved = current_;
  // Outside a frame the platform may have bound another framebuffer since.
  if (hasGL()) saved.framebuffer = boundFramebuffer();
  targets_.push_back(std::move(saved));
  // A clip of the frame (a scroll view) means nothing on another surface: start unclipped.
  bindTarget({target.framebuffer, target.pixelsWide, target.pixelsHigh, target.points, {}});
}

void Renderer::popRenderTarget() {
  if (targets_.empty()) return;
  flush();
  TargetState previous = std::move(targets_.back());
  targets_.pop_back();
  bindTarget(std::move(previous));  // brings its clips back
}

size_t Renderer::prepareBatch(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                              size_t vertexCount) {
  if (!texture) texture = whiteTexture();
  if (!state) state = GLProgramState::getDefault();
  if (open_) {
    // Each program state is its own batch; states with per-draw callbacks are
    // therefore never merged with another state's draws.
    const Batch& b = batches_.back();
    if (texture != b.texture.get() || state != b.state.get() || !(blend == b.blend)) closeBatch();
  }
  // 16-bit indices reach 65536 vertices past the run's base: start a new run beyond that.
  if (vertices_.size() - vertexBase_ + vertexCount > kMaxBatchVertices) {
    closeBatch();
    vertexBase_ = vertices_.size();
  }
  // Bound the memory of one target's pending work.
  if (!open_ && vertices_.size() + vertexCount > kMaxPendingVertices) flush();
  if (!open_) {
    texture->markDrawn();
    batches_.push_back(Batch{texture, state, blend, vertexBase_, indices_.size(), 0});
    open_ = true;
  }
  return vertices_.size() - vertexBase_;
}

bool Renderer::replacesTarget(const V3F_C4B_T2F_Quad& q, GLProgramState* state,
                              const BlendFunc& blend) const {
  // Only the standard program is known to write every fragment (a custom one may discard).
  if (!(blend == BlendFunc::disabled()) || (state && state != GLProgramState::getDefault())) return false;
  if (!current_.scissors.empty() || current_.points.empty()) return false;
  constexpr float kSame = 1e-3f;
  auto same = [](float a, float b) { return std::fabs(a - b) <= kSame; };
  // Axis-aligned, flipped or not: left and right edges upright, top and bottom level.
  if (!same(q.bl.x, q.tl.x) || !same(q.br.x, q.tr.x) || !same(q.bl.y, q.br.y) || !same(q.tl.y, q.tr.y))
    return false;
  for (const V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr})
    if (!(std::fabs(v->z) < 1024.0f)) return false;  // outside the projection's depth range
  // Every pixel centre covered: edges may fall short of the border by under half a pixel.
  const float slackX = 0.25f * current_.points.width / float(std::max(1, current_.pixelsWide));
  const float slackY = 0.25f * current_.points.height / float(std::max(1, current_.pixelsHigh));
  return std::min(q.bl.x, q.br.x) <= slackX && std::max(q.bl.x, q.br.x) >= current_.points.width - slackX &&
         std::min(q.bl.y, q.tl.y) <= slackY && std::max(q.bl.y, q.tl.y) >= current_.points.height - slackY;
}

void Renderer::noteFirstDraw(bool replaces) {
  frameClear_ = replaces && drawShortcutsOn() ? FrameClear::kNone : FrameClear::kPending;
}

void Renderer::closeBatch() {
  if (!open_) return;
  open_ = false;
  Batch& b = batches_.back();
  b.indexCount = indices_.size() - b.firstIndex;
  if (b.indexCount == 0) {
    batches_.pop_back();
    return;
  }
  ++stats_.drawCalls;
}

void Renderer::drawQuadsWithHoles(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                                  const V3F_C4B_T2F_Quad* quads, size_t count,
                                  const V3F_C4B_T2F_Quad& whole) {
  if (frameClear_ == FrameClear::kUndecided && quads && count > 0)
    noteFirstDraw(replacesTarget(whole, state, blend));
  drawQuads(texture, state, blend, quads, count);
}

void Renderer::drawQuads(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                         const V3F_C4B_T2F_Quad* quads, size_t count) {
  if (!quads || count == 0) return;
  if (frameClear_ == FrameClear::kUndecided) noteFirstDraw(replacesTarget(quads[0], state, blend));
  stats_.quads += int(count);
  constexpr size_t kMaxQuads = kMaxBatchVertices / 4;
  while (count > 0) {
    const size_t n = std::min(count, kMaxQuads);
    auto base = uint16_t(prepareBatch(texture, state, blend, n * 4));
    for (size_t q = 0; q < n; ++q, base = uint16_t(base + 4)) {
      const V3F_C4B_T2F_Quad& quad = quads[q];
      vertices_.insert(vertices_.end(), {quad.bl, quad.br, quad.tl, quad.tr});
      indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1),
                                       uint16_t(base + 3), uint16_t(base + 2)});
    }
    quads += n;
    count -= n;
  }
}

void Renderer::drawTriangles(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                             const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount) {
  if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
  const bool inRange =
      vertexCount <= kMaxBatchVertices &&
      std::all_of(indices, indices + indexCount, [&](uint16_t i) { return i < vertexCount; });
  if (!inRange) {
    if (!warnedBadIndices_) log("renderer: dropped a triangle draw with indices out of range");
    warnedBadIndices_ = true;
    return;
  }
  indexCount -= indexCount % 3;
  if (frameClear_ == FrameClear::kUndecided) noteFirstDraw(false);
  stats_.triangles += int(indexCount / 3);
  const size_t base = prepareBatch(texture, state, blend, vertexCount);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) indices_.push_back(uint16_t(base + indices[i]));
}

void Renderer::flush() {
  closeBatch();
  for (RunStart& run : runs_) run.flushed |= run.active;
  // Any flush settles the frame's clear: later work (a readback, another
  // target, a clip) must find the frame cleared.
  if (frameClear_ != FrameClear::kNone) {
    frameClear_ = FrameClear::kNone;
    issueClear(frameClearColor_);
  }
  if (hasGL() && !batches_.empty()) {
    // Outside a frame (a render texture filled while a scene is built) the
    // platform may have set GL state since the last frame began.
    if (!inFrame_) GLStateCache::invalidate();
    // One upload for all batches: far cheaper than a buffer per draw call.
    ensureBuffers();
    GLStateCache::bindBuffers(vbo_, ibo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(V3F_C4B_T2F)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    GLStateCache::setFixedState();
    applyScissor();
    ortho(current_.points, projection_);
    for (const Batch& b : batches_) issue(b);
  }
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  vertexBase_ = 0;
}

void Renderer::ensureBuffers() {
  if (vbo_ && buffersGeneration_ == GLContextState::generation()) return;
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  vbo_ = buffers[0];
  ibo_ = buffers[1];
  buffersGeneration_ = GLContextState::generation();
}

void Renderer::issue(const Batch& b) {
  GLProgramState* state = b.state.get();
  if (!state->apply() || !b.texture->bind()) return;  // both log their own failures once
  // Uniform changes make the driver revalidate the draw: the program sends
  // the projection only when it differs from what it holds.
  state->program()->setRendererUniforms(projection_);
  GLStateCache::setBlend(b.blend);
  auto pot = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
  noteVariant({state->program(), b.blend, !targets_.empty(), pot(b.texture->pixelsWide()),
               pot(b.texture->pixelsHigh())});

  // The batch's indices count from its run's base: point the attributes there when that moved.
  constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
  const size_t base = b.vertexBase * sizeof(V3F_C4B_T2F);
  if (GLStateCache::needsVertexLayout(vbo_, base)) {
    auto at = [&](size_t field) { return reinterpret_cast<const void*>(base + field); };
    glVertexAttribPointer(GLProgram::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(V3F_C4B_T2F, x)));
    glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(V3F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(V3F_C4B_T2F, u)));
  }
  glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(b.firstIndex * sizeof(uint16_t)));
}

void Renderer::noteVariant(const DrawVariant& v) {
  // A new context has built nothing yet.
  if (variantsGeneration_ != GLContextState::generation()) {
    variants_.clear();
    variantsGeneration_ = GLContextState::generation();
  }
  if (variants_.insert(v).second && variantObserver_) variantObserver_(v);
}

void Renderer::prepareVariant(GLProgramState* state, const BlendFunc& blend, Texture2D* texture) {
  if (!hasGL()) return;
  const Rect target = currentScissor();
  V3F_C4B_T2F_Quad quad{};
  for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
    v->x = target.midX();
    v->y = target.midY();
    v->color = {255, 255, 255, 255};
  }
  drawQuads(texture, state, blend, &quad, 1);
  flush();
}

void Renderer::releaseCachedResources() { white_.reset(); }

Texture2D* Renderer::whiteTexture() {
  if (!white_) {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Texture2D::createWithRGBA(white, 1, 1, true);
  }
  return white_.get();
}

bool Renderer::copyTargetInto(Texture2D* texture) {
  flush();
  if (!hasGL() || !texture || !texture->bind()) return false;
  // GL copies into an RGBA texture only from a target that keeps alpha.
  GLint alphaBits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  if (alphaBits <= 0) return false;
  const int w = std::min(texture->pixelsWide(), current_.pixelsWide);
  const int h = std::min(texture->pixelsHigh(), current_.pixelsHigh);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  return true;
}

std::vector<uint8_t> Renderer::readPixels(int x, int y, int width, int height) {
  flush();
  if (!hasGL() || width <= 0 || height <= 0) return {};
  std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom; callers think from the top.
  glReadPixels(x, current_.pixelsHigh - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<uint8_t> out(rows.size());
  const size_t stride = size_t(width) * 4;
  for (int r = 0; r < height; ++r)
    std::copy_n(rows.data() + size_t(height - 1 - r) * stride, stride, out.data() + size_t(r) * stride);
  return out;
}

std::vector<uint8_t> Renderer::readFrame() {
  return readPixels(0, 0, current_.pixelsWide, current_.pixelsHigh);
}

bool Renderer::saveFramePng(const std::string& path, std::string* why) {
  auto pixels = readFrame();
  if (pixels.empty()) {
    if (why) *why = "the frame could not be read";
    return false;
  }
  return savePremultipliedPng(path, current_.pixelsWide, current_.pixelsHigh, std::move(pixels), why);
}

#ifndef NDEBUG
void Renderer::expectCover(const void* cover) { coverPromises_.push_back({cover, targets_.size()}); }

void Renderer::noteDrawn(const void* node) {
  for (size_t i = 0; i < coverPromises_.size();) {
    if (coverPromises_[i].cover != node) {
      ++i;
      continue;
    }
    const bool kept = coverPromises_[i].targetDepth == targets_.size() && current_.scissors.empty();
    if (!kept) log("renderer: a cover was drawn on another target or clipped");
    assert(kept && "cover drawn on another target or clipped");
    coverPromises_.erase(coverPromises_.begin() + long(i));
  }
}
#endif

}  // namespace eng
