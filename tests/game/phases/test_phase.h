#pragma once

#include <cstdlib>
#include <string>

#include "engine/events/touch.h"
#include "engine/scene/scene.h"
#include "game/phases/activities.h"
#include "game/phases/common/phase_layer.h"

// phase_N's conventions, from its row of the activities.
inline const PhaseTraits& phaseTraits(int n) {
  const std::string name = "phase_" + std::to_string(n);
  for (const Activity& a : activities())
    if (name == a.sceneName) return *a.traits;
  std::abort();  // no such phase: the test is wrong
}

// A phase with the conventions of phase_N and no content of its own: it
// counts the touches that reach it and remembers what it saw while building.
template <int N>
class TestPhase : public PhaseLayer {
 public:
  TestPhase() : PhaseLayer(phaseTraits(N)) {}
  static eng::Scene* createScene() { return sceneWith<TestPhase<N>>(); }

  int touches = 0;
  setting_panel* panelWhileBuilding = nullptr;

 protected:
  void buildContent() override {
    panelWhileBuilding = panel();
    if (traits().sparkle == SparkleKind::kRestart || traits().sparkle == SparkleKind::kRestartWithSound)
      addItemSparkle(eng::Vec2(512, 384));
  }
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override {
    ++touches;
    return PhaseLayer::onTouchBegan(touch, event);
  }
};
