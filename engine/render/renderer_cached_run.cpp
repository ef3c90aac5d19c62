// Cached runs: a frame's opening draws replaced by a picture of them while
// they repeat (see DrawCache and Renderer::beginCachedRun).
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/render/draw_cache.h"
#include "engine/render/draw_shortcuts.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/renderer.h"

namespace eng {

void DrawCache::reset() {
  run_ = {};
  recorded_ = false;
  pictureValid_ = false;
}

void Renderer::beginCachedRun() {
  closeBatch();
  run_ = {};
  // The picture is a copy of the frame: the run must be all the frame holds so far.
  if (!inFrame_ || !hasGL() || !targets_.empty() || !current_.scissors.empty() || !batches_.empty() ||
      !drawShortcutsOn())
    return;
  run_.active = true;
  run_.clear = frameClear_;
  run_.stats = stats_;
}

void Renderer::endCachedRun(DrawCache& cache) {
  if (!run_.active) return;
  closeBatch();
  run_.active = false;
  const bool drawsTarget = std::any_of(batches_.begin(), batches_.end(),
                                       [](const Batch& b) { return b.texture->isRenderTarget(); });
  // A render target's pixels change without its draws changing: never cached.
  if (run_.flushed || drawsTarget || batches_.empty()) {
    cache.reset();
    return;
  }
  if (!cache.recorded_ || !sameRun(cache)) {
    recordRun(cache);
    cache.pictureValid_ = false;
    return;
  }
  if (cache.pictureValid_ && cache.pictureGeneration_ == GLContextState::generation()) {
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    vertexBase_ = 0;
    stats_ = run_.stats;  // the run was never drawn
    frameClear_ = run_.clear;
    drawPicture(cache);
    ++cache.hits_;
    return;
  }
  takePicture(cache);  // the second frame alike; the next ones use it
}

bool Renderer::sameRun(const DrawCache& cache) const {
  const DrawCache::Run& r = cache.run_;
  if (!(r.target == runTarget()) || r.batches.size() != batches_.size()) return false;
  if (r.vertices.size() != vertices_.size() || r.indices.size() != indices_.size()) return false;
  for (size_t i = 0; i < batches_.size(); ++i) {
    const Batch& b = batches_[i];
    const DrawCache::Batch& c = r.batches[i];
    if (c.texture.get() != b.texture.get() || c.state.get() != b.state.get() ||
        c.stateStamp != b.state->stamp() || !(c.blend == b.blend) || c.indexCount != b.indexCount ||
        c.vertexBase != b.vertexBase)
      return false;
  }
  return std::memcmp(r.vertices.data(), vertices_.data(), vertices_.size() * sizeof(V3F_C4B_T2F)) == 0 &&
         std::memcmp(r.indices.data(), indices_.data(), indices_.size() * sizeof(uint16_t)) == 0;
}

void Renderer::recordRun(DrawCache& cache) const {
  DrawCache::Run& r = cache.run_;
  r.batches.clear();
  for (const Batch& b : batches_)
    r.batches.push_back({b.texture, b.state, b.state->stamp(), b.blend, b.indexCount, b.vertexBase});
  r.vertices = vertices_;
  r.indices = indices_;
  r.target = runTarget();
  cache.recorded_ = true;
}

CachedRunTarget Renderer::runTarget() const {
  return {frameClearColor_, current_.pixelsWide, current_.pixelsHigh, current_.points};
}

void Renderer::takePicture(DrawCache& cache) {
  flush();  // the clear and the run, onto the frame
  const int w = current_.pixelsWide, h = current_.pixelsHigh;
  if (!cache.picture_ || cache.picture_->pixelsWide() != w || cache.picture_->pixelsHigh() != h)
    cache.picture_ = Texture2D::createRenderTarget(w, h);
  cache.pictureValid_ = cache.picture_ && copyTargetInto(cache.picture_.get());
  cache.pictureGeneration_ = GLContextState::generation();
  if (cache.pictureValid_) ++cache.pictures_;
}

void Renderer::drawPicture(DrawCache& cache) {
  // The copy's rows are bottom-up, as GL keeps them: v = 0 is the frame's bottom.
  const float w = current_.points.width, h = current_.points.height;
  const Color4B white{255, 255, 255, 255};
  V3F_C4B_T2F_Quad quad;
  quad.bl = {0, 0, 0, white, 0, 0};
  quad.br = {w, 0, 0, white, 1, 0};
  quad.tl = {0, h, 0, white, 0, 1};
  quad.tr = {w, h, 0, white, 1, 1};
  drawQuads(cache.picture_.get(), nullptr, BlendFunc::disabled(), &quad, 1);
}

}  // namespace eng
