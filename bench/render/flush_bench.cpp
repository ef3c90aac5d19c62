// What the flush costs: a full-screen background drawn opaque (blending off,
// the frame's clear skipped) against the same picture blended over a clear,
// and batches that change only the texture against batches that change the
// blend function too. "glStateCalls" is what GLStateCache let through a frame.
// Each frame ends with a 1x1 readback so llvmpipe's work is inside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/render/gl_context.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_state_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;

eng::Texture2D* texture(int w, int h, uint8_t shade) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 255);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = uint8_t(shade + i / 4 % 64);
  return eng::Texture2D::createWithRGBA(px.data(), w, h, false);
}

eng::V3F_C4B_T2F_Quad quad(float x, float y, float w, float h) {
  const eng::Color4B c{255, 255, 255, 255};
  return {{x, y, 0, c, 0, 1}, {x + w, y, 0, c, 1, 1}, {x, y + h, 0, c, 0, 0}, {x + w, y + h, 0, c, 1, 0}};
}

struct Setup {
  eng::Renderer renderer;
  Setup() {
    renderer.setFrameSize({kWidth, kHeight});
    renderer.setDesignSize({kWidth, kHeight});
  }
};

// range(0): 1 draws the background with blend (GL_ONE, GL_ZERO), 0 blended.
void BM_FullScreenBackground(benchmark::State& state) {
  if (!bench_render::glContext(kWidth, kHeight)) {
    state.SkipWithError("no GLES2 context");
    return;
  }
  Setup s;
  eng::RefPtr<eng::Texture2D> background = texture(kWidth, kHeight, 40);
  const eng::BlendFunc blend = state.range(0) ? eng::BlendFunc::disabled() : eng::BlendFunc::premultiplied();
  const eng::V3F_C4B_T2F_Quad q = quad(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    s.renderer.beginFrame({0, 0, 0, 1});
    s.renderer.drawQuads(background.get(), nullptr, blend, &q, 1);
    s.renderer.endFrame();
    benchmark::DoNotOptimize(s.renderer.readPixels(0, 0, 1, 1));
  }
  state.counters["clears"] = s.renderer.lastFrameStats().clears;
}
BENCHMARK(BM_FullScreenBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(0) batches of small quads; range(1): 0 only the texture changes
// between them, 1 the blend function changes too.
void BM_FlushBatches(benchmark::State& state) {
  if (!bench_render::glContext(kWidth, kHeight)) {
    state.SkipWithError("no GLES2 context");
    return;
  }
  Setup s;
  eng::RefPtr<eng::Texture2D> a = texture(16, 16, 10), b = texture(16, 16, 120);
  const int batches = int(state.range(0));
  const bool blends = state.range(1) != 0;
  for (auto _ : state) {
    s.renderer.beginFrame({0, 0, 0, 1});
    eng::GLStateCache::resetCounts();
    for (int i = 0; i < batches; ++i) {
      const eng::V3F_C4B_T2F_Quad q = quad(float(i % 48) * 16, float(i / 48 % 64) * 16, 16, 16);
      const eng::BlendFunc blend =
          blends && i % 2 ? eng::BlendFunc::additive() : eng::BlendFunc::premultiplied();
      s.renderer.drawQuads(i % 2 ? b.get() : a.get(), nullptr, blend, &q, 1);
    }
    s.renderer.endFrame();
    benchmark::DoNotOptimize(s.renderer.readPixels(0, 0, 1, 1));
  }
  state.counters["drawCalls"] = s.renderer.lastFrameStats().drawCalls;
  state.counters["glStateCalls"] = eng::GLStateCache::counts().total();
}
BENCHMARK(BM_FlushBatches)->Args({64, 0})->Args({64, 1})->Args({512, 0})->Args({512, 1});

}  // namespace
