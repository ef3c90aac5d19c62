// What a cached backdrop run costs in the frame it changes: an opaque
// full-frame image under three big blended ones (a phase's background,
// pattern, bride) with one smaller image that swaps every frame (an item
// shown), drawn the plain way, or from the picture with the changed part
// drawn again over it. Run it under callgrind to count instructions.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/render/gl_context.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/draw_cache.h"
#include "engine/render/draw_shortcuts.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;

eng::RefPtr<eng::Texture2D> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(64 * 64 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = uint8_t(r * a / 255), px[i + 1] = uint8_t(g * a / 255), px[i + 2] = uint8_t(b * a / 255);
    px[i + 3] = a;
  }
  return eng::RefPtr<eng::Texture2D>(eng::Texture2D::createWithRGBA(px.data(), 64, 64, false));
}

eng::V3F_C4B_T2F_Quad quad(float x, float y, float w, float h) {
  const eng::Color4B white{255, 255, 255, 255};
  eng::V3F_C4B_T2F_Quad q;
  q.bl = {x, y, 0, white, 0, 1};
  q.br = {x + w, y, 0, white, 1, 1};
  q.tl = {x, y + h, 0, white, 0, 0};
  q.tr = {x + w, y + h, 0, white, 1, 0};
  return q;
}

// Argument: the side of the swapping image, in points (its share of the frame is side² / 786,432).
void BM_BackdropChangingInAPart(benchmark::State& state, bool shortcuts) {
  if (!bench_render::glContext(kWidth, kHeight)) {
    state.SkipWithError("no GLES2 context");
    return;
  }
  eng::setDrawShortcutsOn(shortcuts);
  const auto bg = solid(200, 120, 150, 255), glass = solid(250, 250, 250, 90),
             skin = solid(230, 190, 160, 230);
  const auto itemA = solid(180, 80, 20, 200), itemB = solid(120, 40, 10, 200);
  const float side = float(state.range(0));
  eng::Renderer renderer;
  renderer.setFrameSize({kWidth, kHeight});
  renderer.setDesignSize({kWidth, kHeight});
  eng::DrawCache cache;
  uint64_t frame = 0;
  // Two frames alike first: the picture is taken, as on a settled screen;
  // from then on every frame swaps the image.
  auto draw = [&](bool swap) {
    renderer.beginFrame({0, 0, 0, 1});
    renderer.beginCachedRun();
    const eng::V3F_C4B_T2F_Quad whole = quad(0, 0, kWidth, kHeight), pattern = quad(60, 150, 650, 750),
                                bride = quad(230, 200, 320, 600),
                                item = quad(384 - side / 2, 500 - side / 2, side, side);
    renderer.drawQuads(bg.get(), nullptr, eng::BlendFunc::disabled(), &whole, 1);
    renderer.drawQuads(glass.get(), nullptr, eng::BlendFunc::premultiplied(), &pattern, 1);
    renderer.drawQuads(skin.get(), nullptr, eng::BlendFunc::premultiplied(), &bride, 1);
    if (swap) ++frame;
    renderer.drawQuads((frame % 2 ? itemA : itemB).get(), nullptr, eng::BlendFunc::premultiplied(), &item, 1);
    renderer.endCachedRun(cache);
    renderer.endFrame();
    glFinish();
  };
  draw(false);
  draw(false);
  for (auto _ : state) draw(true);
  state.counters["repairs"] = double(cache.repairs());
  eng::setDrawShortcutsOn(true);
}

void sides(benchmark::internal::Benchmark* b) {
  for (int side : {128, 320, 512}) b->Arg(side);
}

BENCHMARK_CAPTURE(BM_BackdropChangingInAPart, plain, false)->Apply(sides);
BENCHMARK_CAPTURE(BM_BackdropChangingInAPart, mended, true)->Apply(sides);

}  // namespace
