// Cached runs: a frame's opening draws replaced by a picture of them while
// they repeat (see DrawCache and Renderer::beginCachedRun).
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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
  runs_.push_back({});
  // The picture is a copy of the frame: the run must be all the frame holds so far.
  if (!inFrame_ || !hasGL() || !targets_.empty() || !current_.scissors.empty() || !batches_.empty() ||
      !drawShortcutsOn())
    return;
  RunStart& run = runs_.back();
  run.active = true;
  run.clear = frameClear_;
  run.stats = stats_;
}

void Renderer::endCachedRun(DrawCache& cache) {
  if (runs_.empty()) return;
  const RunStart run = runs_.back();
  runs_.pop_back();
  if (!run.active) return;
  closeBatch();
  // A render target's pixels change without its draws changing: never cached.
  // An inner run's picture is the exception: in a frame that changes it, it
  // is drawn (flushed) on the way, so this run is not cached then anyway.
  const bool drawsTarget = std::any_of(batches_.begin(), batches_.end(), [this](const Batch& b) {
    return b.texture->isRenderTarget() &&
           std::find(picturesDrawn_.begin(), picturesDrawn_.end(), b.texture.get()) == picturesDrawn_.end();
  });
  if (run.flushed || drawsTarget || batches_.empty()) {
    cache.reset();
    return;
  }
  const bool pictured = cache.pictureValid_ && cache.pictureGeneration_ == GLContextState::generation();
  if (!cache.recorded_ || !sameRun(cache)) {
    int box[4];
    const bool mend =
        pictured && cache.recorded_ && cache.run_.target == runTarget() && changedPixels(cache, box);
    recordRun(cache);
    if (mend) {
      repairPicture(cache, run, box);
      ++cache.repairs_;
    } else {
      cache.pictureValid_ = false;
    }
    return;
  }
  if (pictured) {
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    vertexBase_ = 0;
    stats_ = run.stats;  // the run was never drawn
    frameClear_ = run.clear;
    drawPicture(cache);
    ++cache.hits_;
    return;
  }
  takePicture(cache);  // the second frame alike; the next ones use it
}

namespace {

// One triangle of a run, with what its pixels depend on besides its corners.
struct RunTriangle {
  const void* texture;
  const void* state;
  uint64_t stamp;
  BlendFunc blend;
  const V3F_C4B_T2F* corners[3];

  bool operator==(const RunTriangle& o) const {
    if (texture != o.texture || state != o.state || stamp != o.stamp || !(blend == o.blend)) return false;
    for (int i = 0; i < 3; ++i)
      if (std::memcmp(corners[i], o.corners[i], sizeof(V3F_C4B_T2F)) != 0) return false;
    return true;
  }
};

// Grows the pixel box [x0, x1) x [y0, y1) by a triangle's corners (in points).
void cover(const RunTriangle& t, float kx, float ky, float box[4]) {
  for (const V3F_C4B_T2F* v : t.corners) {
    box[0] = std::min(box[0], v->x * kx);
    box[1] = std::min(box[1], v->y * ky);
    box[2] = std::max(box[2], v->x * kx);
    box[3] = std::max(box[3], v->y * ky);
  }
}

}  // namespace

bool Renderer::changedPixels(const DrawCache& cache, int box[4]) const {
  std::vector<RunTriangle> before, after;
  size_t firstIndex = 0;
  for (const DrawCache::Batch& b : cache.run_.batches) {
    for (size_t i = 0; i + 2 < b.indexCount; i += 3) {
      const uint16_t* at = &cache.run_.indices[firstIndex + i];
      const V3F_C4B_T2F* v = &cache.run_.vertices[b.vertexBase];
      before.push_back(
          {b.texture.get(), b.state.get(), b.stateStamp, b.blend, {v + at[0], v + at[1], v + at[2]}});
    }
    firstIndex += b.indexCount;
  }
  for (const Batch& b : batches_) {
    for (size_t i = 0; i + 2 < b.indexCount; i += 3) {
      const uint16_t* at = &indices_[b.firstIndex + i];
      const V3F_C4B_T2F* v = &vertices_[b.vertexBase];
      after.push_back(
          {b.texture.get(), b.state.get(), b.state->stamp(), b.blend, {v + at[0], v + at[1], v + at[2]}});
    }
  }
  // Drawn in order, the triangles both runs start and end with give the same
  // pixels wherever none of the ones between them (of either run) reaches.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const Vec2 k = pixelsPerPointXY();
  const float kx = k.x, ky = k.y;
  float reach[4] = {1e30f, 1e30f, -1e30f, -1e30f};
  for (size_t i = head; i < before.size() - tail; ++i) cover(before[i], kx, ky, reach);
  for (size_t i = head; i < after.size() - tail; ++i) cover(after[i], kx, ky, reach);
  const int w = current_.pixelsWide, h = current_.pixelsHigh;
  if (reach[0] > reach[2]) {  // no triangle changed: the picture is the run
    box[0] = box[1] = box[2] = box[3] = 0;
    return true;
  }
  // A pixel is drawn when its centre is inside: one more pixel around is safe.
  const int x0 = std::clamp(int(std::floor(reach[0])) - 1, 0, w),
            y0 = std::clamp(int(std::floor(reach[1])) - 1, 0, h);
  const int x1 = std::clamp(int(std::ceil(reach[2])) + 1, 0, w),
            y1 = std::clamp(int(std::ceil(reach[3])) + 1, 0, h);
  box[0] = x0;
  box[1] = y0;
  box[2] = x1 - x0;
  box[3] = y1 - y0;
  // The picture and the clipped run cost more than the run alone once the
  // part passes about a quarter of the frame on llvmpipe (bench/render/
  // cached_run_bench.cpp: 2 % of the frame 0.57x the plain draw, 13 % 0.77x,
  // 33 % 1.04x): a fifth keeps clear of that.
  return int64_t(box[2]) * box[3] * 5 <= int64_t(w) * h;
}

void Renderer::repairPicture(DrawCache& cache, const RunStart& run, const int box[4]) {
  // Whether the run's first draw covered the frame, so that it was never cleared.
  const bool cleared = !(run.clear == FrameClear::kUndecided && frameClear_ == FrameClear::kNone);
  std::vector<Batch> runBatches = std::move(batches_);
  std::vector<V3F_C4B_T2F> runVertices = std::move(vertices_);
  std::vector<uint16_t> runIndices = std::move(indices_);
  const size_t runBase = vertexBase_;
  const FrameStats runStats = stats_;
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  vertexBase_ = 0;
  stats_ = run.stats;
  frameClear_ = run.clear;
  drawPicture(cache);
  flush();
  if (box[2] > 0 && box[3] > 0) {
    const Vec2 k = pixelsPerPointXY();
    pushScissor({float(box[0]) / k.x, float(box[1]) / k.y, float(box[2]) / k.x, float(box[3]) / k.y});
    // Inside the part, the run as it would be drawn: on the frame's clear
    // where it had one. (A backdrop that opens with an opaque full-frame
    // image has none, which spares the clipped clear: some drivers draw that
    // with a shader of its own, built the first time.)
    if (cleared) {
      applyScissor();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      const Color4F& c = frameClearColor_;
      glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    batches_ = std::move(runBatches);
    vertices_ = std::move(runVertices);
    indices_ = std::move(runIndices);
    vertexBase_ = runBase;
    flush();
    popScissor();
    if (cache.picture_->bind())
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box[0], box[1], box[0], box[1], box[2], box[3]);
  }
  // What the frame really drew: the picture and the whole run, clipped.
  stats_ = runStats;
  ++stats_.drawCalls;
  ++stats_.quads;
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
  picturesDrawn_.push_back(cache.picture_.get());
}

}  // namespace eng
