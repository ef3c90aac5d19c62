// One move of the leg-care scratching: a stroke of N points cuts N stamps
// into a window-sized render texture. Batched is what the phase does (all
// stamps of a move in one draw call); PerStampTarget wraps every stamp in its
// own begin/end, as a naive loop would, to show what the batching saves.
// Each iteration ends with a 1x1 readback so llvmpipe's work is timed too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/phases/phase_2_scratch.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;

// GL, the director's renderer over the window, and a 40 x 40 stamp image.
bool setUp() {
  static std::unique_ptr<eng::EglContext> ctx = eng::EglContext::create(kWidth, kHeight);
  if (!ctx) return false;
  ctx->makeCurrent();
  static const bool stamp = [] {
    const auto dir = std::filesystem::temp_directory_path() / "tamburel-scratch-bench";
    std::filesystem::create_directories(dir);
    eng::savePremultipliedPng((dir / legcare::Scratcher::kStampImage).string(), 40, 40,
                              std::vector<uint8_t>(40 * 40 * 4, 255));
    eng::FileUtils::instance().setAssetRoot(dir.string());
    return true;
  }();
  eng::Renderer& r = eng::Director::instance().getRenderer();
  r.setFrameSize({kWidth, kHeight});
  r.setDesignSize({kWidth, kHeight});
  return stamp;
}

// A stroke across the leg, as the trimmer sees it: current point, previous point.
constexpr eng::Vec2 kCurrent{300, 400};
eng::Vec2 previousFor(int points) {
  return {kCurrent.x + float(points) * 0.6f, kCurrent.y + float(points) * 0.8f};
}

void BM_ScratchMove_Batched(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no GLES2 context");
  const int points = int(state.range(0));
  eng::Renderer& r = eng::Director::instance().getRenderer();
  eng::RefPtr<eng::RenderTexture> layer =
      eng::RenderTexture::create(eng::Director::instance().getRenderer(), kWidth, kHeight);
  layer->clear(0.5f, 0.3f, 0.2f, 1);
  legcare::Scratcher scratcher;
  int drawCalls = 0, stamps = 0;
  for (auto _ : state) {
    const int before = r.currentStats().drawCalls;
    stamps = scratcher.scratch(layer.get(), kCurrent, previousFor(points), {-50, 50}, 1.3f, 1.3f);
    drawCalls = r.currentStats().drawCalls - before;
    layer->begin();
    benchmark::DoNotOptimize(r.readPixels(0, 0, 1, 1));
    layer->end();
  }
  state.counters["stamps"] = stamps;
  state.counters["drawCalls"] = drawCalls;
}

void BM_ScratchMove_PerStampTarget(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no GLES2 context");
  const int points = int(state.range(0));
  eng::Renderer& r = eng::Director::instance().getRenderer();
  eng::RefPtr<eng::RenderTexture> layer =
      eng::RenderTexture::create(eng::Director::instance().getRenderer(), kWidth, kHeight);
  layer->clear(0.5f, 0.3f, 0.2f, 1);
  int drawCalls = 0;
  for (auto _ : state) {
    const int before = r.currentStats().drawCalls;
    for (eng::Vec2 p : legcare::Scratcher::stampPoints(kCurrent, previousFor(points))) {
      eng::RefPtr<eng::Sprite> stamp = eng::Sprite::create(legcare::Scratcher::kStampImage);
      stamp->setScale(1.3f);
      stamp->setBlendFunc(eng::BlendFunc::disabled());
      stamp->setOpacity(0);
      stamp->setPosition(p + eng::Vec2(-50, 50));
      layer->drawNode(stamp.get());  // its own begin/end: a flush per stamp
    }
    drawCalls = r.currentStats().drawCalls - before;
    layer->begin();
    benchmark::DoNotOptimize(r.readPixels(0, 0, 1, 1));
    layer->end();
  }
  state.counters["drawCalls"] = drawCalls;
}

}  // namespace

BENCHMARK(BM_ScratchMove_Batched)->Arg(200)->Arg(40)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScratchMove_PerStampTarget)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();
