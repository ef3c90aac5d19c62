#pragma once

#include <benchmark/benchmark.h>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace bench_render {

// Draws `root` once per benchmark iteration on a fresh renderer of `size`
// (points = pixels), waiting for the GPU through a one-pixel readback, and
// returns the last frame's counts.
inline eng::Renderer::FrameStats drawEachIteration(benchmark::State& state, eng::Node* root, eng::Size size) {
  eng::Renderer renderer;
  renderer.setFrameSize(size);
  renderer.setDesignSize(size);
  for (auto _ : state) {
    renderer.beginFrame({0, 0, 0, 1});
    root->visit(renderer, eng::AffineTransform::identity(), 255);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.readPixels(0, 0, 1, 1));
  }
  return renderer.lastFrameStats();
}

}  // namespace bench_render
