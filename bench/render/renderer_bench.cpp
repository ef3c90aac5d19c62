// Frame cost of many sprites: our batcher on the headless EGL context, next
// to SDL2's own 2D renderer (its GLES2 back end on the same Mesa driver, and
// its software one) drawing the same sprites. Each frame ends with a 1x1
// readback so the GPU (llvmpipe: CPU threads) work is inside the timing.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/render/gl_context.h"
#include "bench/render/scene_draw_loop.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSpriteSize = 32;

struct Placement {
  float x, y;
  int texture;
};

// The same scene for every renderer: sprites spread over the frame, texture i % textures.
std::vector<Placement> placements(int sprites, int textures) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kWidth - kSpriteSize), y(0, kHeight - kSpriteSize);
  std::vector<Placement> out;
  for (int i = 0; i < sprites; ++i) out.push_back({x(rng), y(rng), i % textures});
  return out;
}

std::vector<uint8_t> texturePixels(int index) {
  std::vector<uint8_t> px(kSpriteSize * kSpriteSize * 4);
  for (int i = 0; i < kSpriteSize * kSpriteSize; ++i) {
    const bool inside =
        (i % kSpriteSize - 16) * (i % kSpriteSize - 16) + (i / kSpriteSize - 16) * (i / kSpriteSize - 16) <
        225;
    px[size_t(i) * 4 + 0] = uint8_t(40 + 20 * index);
    px[size_t(i) * 4 + 1] = uint8_t(200 - 15 * index);
    px[size_t(i) * 4 + 2] = 180;
    px[size_t(i) * 4 + 3] = inside ? 255 : 0;  // a disc: blending has real work
  }
  return px;
}

void BM_EngineRenderer(benchmark::State& state) {
  if (!bench_render::glContext(kWidth, kHeight)) {
    state.SkipWithError("no GLES2 context");
    return;
  }
  const int sprites = int(state.range(0)), textureCount = int(state.range(1));
  std::vector<eng::RefPtr<eng::Texture2D>> textures;
  for (int i = 0; i < textureCount; ++i)
    textures.emplace_back(
        eng::Texture2D::createWithRGBA(texturePixels(i).data(), kSpriteSize, kSpriteSize, false));
  eng::RefPtr<eng::Node> root = eng::Node::create();
  for (const Placement& p : placements(sprites, textureCount)) {
    eng::Sprite* s = eng::Sprite::createWithTexture(textures[size_t(p.texture)].get());
    s->setAnchorPoint({0, 0});
    s->setPosition(p.x, float(kHeight - kSpriteSize) - p.y);  // SDL's y runs down
    root->addChild(s);
  }
  state.counters["drawCalls"] =
      bench_render::drawEachIteration(state, root.get(), {kWidth, kHeight}).drawCalls;
}

void sdlBench(benchmark::State& state, const char* driver) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const bool gl = SDL_strcmp(driver, "software") != 0;
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strcmp(info.name, driver) != 0) {
    state.SkipWithError(renderer ? "another SDL render driver was picked" : SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  const int sprites = int(state.range(0)), textureCount = int(state.range(1));
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < textureCount; ++i) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       kSpriteSize, kSpriteSize);
    SDL_UpdateTexture(t, nullptr, texturePixels(i).data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures.push_back(t);
  }
  const std::vector<Placement> scene = placements(sprites, textureCount);
  uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : scene) {
      const SDL_FRect dst{p.x, p.y, kSpriteSize, kSpriteSize};
      SDL_RenderCopyF(renderer, textures[size_t(p.texture)], nullptr, &dst);
    }
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_Sdl2RendererGles2(benchmark::State& state) { sdlBench(state, "opengles2"); }
void BM_Sdl2RendererSoftware(benchmark::State& state) { sdlBench(state, "software"); }

// Arguments: sprites, textures (interleaved: sprite i uses texture i % textures).
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({1000, 1})->Args({1000, 10})->Args({10000, 1})->Args({10000, 10})->Unit(benchmark::kMillisecond);
  b->UseRealTime();  // llvmpipe rasterises on its own threads
}

// SDL picks its video back end from the environment; without a display the
// offscreen one (EGL on Mesa) is the one that offers its GLES2 renderer.
const bool kOffscreen = [] {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

}  // namespace

BENCHMARK(BM_EngineRenderer)->Apply(sizes);
BENCHMARK(BM_Sdl2RendererGles2)->Apply(sizes);
BENCHMARK(BM_Sdl2RendererSoftware)->Apply(sizes);
