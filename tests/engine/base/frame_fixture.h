#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/platform/engine_shutdown.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace core_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Fresh engine state for every test. Time only moves through frames(), in the
// director's fixed 1/60 s steps, and whatever a test made must be gone after
// the director's reset (a leak is a failure, not a shrug).
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::instance().reset();
    baseline_ = eng::Ref::liveCount();
  }

  void TearDown() override {
    eng::Director& d = eng::Director::instance();
    d.setSceneObserver(nullptr);
    eng::AudioEngine::instance().setObserver(nullptr);
    const int64_t alive = eng::shutDownEngine();
    d.setOpenGLView(nullptr);
    // At most as many as before: the shutdown also empties caches filled earlier.
    EXPECT_LE(alive, baseline_) << "objects outlived the engine's shutdown";
  }

  // For tests that count live objects around drawing: what earlier tests
  // left in the texture cache (emptied again before the count) and the
  // renderer's default shader state (made on the first draw and kept for the
  // whole process) are not theirs. Call before FrameTest::SetUp.
  static void settleSharedRenderState() {
    eng::TextureCache::instance().removeAll();
    eng::GLProgramState::getDefault();
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop();
  }
  static eng::Director& director() { return eng::Director::instance(); }
  static eng::EventDispatcher& dispatcher() { return eng::Director::instance().getEventDispatcher(); }
  static eng::Scheduler& scheduler() { return eng::Director::instance().getScheduler(); }

  // A running scene holding one full-window layer, the shape of every screen.
  static eng::Layer* runLayerScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    eng::Director::instance().runWithScene(scene);
    return layer;
  }

  int64_t baseline_ = 0;
  // Outlives TearDown, so probes still in the scene may write into it then.
  std::vector<std::string> journal;
};

// A node that writes what happens to it into a shared journal: its draws,
// its life-cycle calls and its destruction.
class Probe : public eng::Node {
 public:
  static Probe* create(std::string name, std::vector<std::string>* journal = nullptr) {
    auto* p = new Probe(std::move(name), journal);
    p->autorelease();
    return p;
  }

  void draw(eng::Renderer&, const eng::AffineTransform&) override { note("draw"); }
  void onEnter() override {
    eng::Node::onEnter();
    note("enter");
  }
  void onExit() override {
    eng::Node::onExit();
    note("exit");
  }
  void update(float dt) override {
    ++updates;
    lastUpdateDt = dt;
  }

  const std::string label;
  std::function<void()> onDestroy;
  int updates = 0;
  float lastUpdateDt = 0;

 protected:
  Probe(std::string name, std::vector<std::string>* journal) : label(std::move(name)), journal_(journal) {}
  ~Probe() override {
    if (onDestroy) onDestroy();
  }

 private:
  void note(const char* what) {
    if (journal_) journal_->push_back(label + ":" + what);
  }
  std::vector<std::string>* journal_;
};

// Entries of `journal` that end with `suffix`, without it ("a:draw" -> "a").
inline std::vector<std::string> entries(const std::vector<std::string>& journal, const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& e : journal)
    if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e.substr(0, e.size() - suffix.size()));
  return out;
}

// The journal without the draw entries: what happened to the nodes' lives.
inline std::vector<std::string> lifeEvents(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const std::string& e : journal)
    if (e.size() < 5 || e.compare(e.size() - 5, 5, ":draw") != 0) out.push_back(e);
  return out;
}

}  // namespace core_test
