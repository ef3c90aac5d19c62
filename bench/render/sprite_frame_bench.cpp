// Fill saved by a frame's mesh: many large images that are mostly empty (an
// L over 44 % of a 256 x 256 square), drawn as their whole rectangles or as
// the few triangles that cover their pixels. Same pixels either way; each
// frame ends with a 1x1 readback so llvmpipe's rasterising is inside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/render/gl_context.h"
#include "bench/render/scene_draw_loop.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024, kImage = 256, kArm = 64;

eng::Texture2D* sparseImage() {
  std::vector<uint8_t> px(size_t(kImage) * kImage * 4, 0);
  for (int y = 0; y < kImage; ++y)
    for (int x = 0; x < kImage; ++x)
      if (x < kArm || y >= kImage - kArm) {
        uint8_t* p = &px[(size_t(y) * kImage + size_t(x)) * 4];
        p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 160, p[3] = 200;
      }
  return eng::Texture2D::createWithRGBA(px.data(), kImage, kImage, false);
}

eng::SpriteFrame::Mesh lMesh() {
  const float a = kArm, b = kImage - kArm, s = kImage;
  return {{{0, 0}, {a, 0}, {a, b}, {0, b}, {s, b}, {s, s}, {0, s}},
          {0, 1, 2, 0, 2, 3, 3, 2, 6, 2, 4, 5, 2, 5, 6}};
}

void BM_SparseImages(benchmark::State& state) {
  if (!bench_render::glContext(kWidth, kHeight)) {
    state.SkipWithError("no GLES2 context");
    return;
  }
  const bool mesh = state.range(0) != 0;
  const int sprites = int(state.range(1));
  eng::RefPtr<eng::Texture2D> texture = sparseImage();
  eng::RefPtr<eng::SpriteFrame> frame =
      eng::SpriteFrame::create(texture.get(), "sparse.png", eng::Rect(0, 0, kImage, kImage), eng::Vec2(),
                               eng::Size(kImage, kImage), false, mesh ? lMesh() : eng::SpriteFrame::Mesh());
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  for (int i = 0; i < sprites; ++i) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrame(frame.get());
    s->setPosition(x(rng), y(rng));
    root->addChild(s);
  }
  const eng::Renderer::FrameStats stats =
      bench_render::drawEachIteration(state, root.get(), {kWidth, kHeight});
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles + 2 * stats.quads;
}

// Arguments: mesh (0: the whole rectangle, 1: the mesh), sprites.
BENCHMARK(BM_SparseImages)
    ->ArgNames({"mesh", "sprites"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
