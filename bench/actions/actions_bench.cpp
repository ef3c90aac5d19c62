#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/texture2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60.0f;

// The loop of a main-screen button: slide, scale pulse, hop, rest, slide back.
FiniteTimeAction* buttonLoop() {
  return Sequence::create({MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.15f, 1.1f),
                           ScaleTo::create(0.15f, 1.0f), JumpBy::create(1.0f, {}, 5, 3),
                           DelayTime::create(0.5f), MoveBy::create(0.5f, {-10, 0})});
}

// A running scene whose layer holds n textured sprites, each looping
// buttonLoop() from its own phase so that part changes spread over the frames.
void buildScene(int n) {
  Director& d = Director::instance();
  d.reset();
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  RefPtr<Texture2D> texture = Texture2D::createWithRGBA(white.data(), 4, 4, true);
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < n; ++i) {
    Sprite* s = Sprite::createWithTexture(texture.get());
    s->setPosition(float(i % 700), float(i / 700 % 1000));
    layer->addChild(s);
    s->runAction(
        Sequence::create({DelayTime::create(float(i % 180) * kFrame), RepeatForever::create(buttonLoop())}));
  }
  d.runWithScene(scene);
  d.mainLoop();  // starts the actions and empties the autorelease pool
}

// Per-frame cost of stepping the actions of n nodes.
void BM_ActionsStep(benchmark::State& state) {
  const int n = int(state.range(0));
  buildScene(n);
  ActionManager& actions = Director::instance().getActionManager();
  for (auto _ : state) actions.update(kFrame);
  state.counters["per_node_frame"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Director::instance().reset();
}
BENCHMARK(BM_ActionsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Per-frame cost of visiting and drawing the same tree with the logic-only
// renderer (no GL view); the actions keep moving the sprites in between.
void BM_SceneVisit(benchmark::State& state) {
  const int n = int(state.range(0));
  buildScene(n);
  Director& d = Director::instance();
  ActionManager& actions = d.getActionManager();
  for (auto _ : state) {
    state.PauseTiming();
    actions.update(kFrame);
    state.ResumeTiming();
    d.drawScene();
  }
  state.counters["per_node_frame"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  d.reset();
}
BENCHMARK(BM_SceneVisit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
