#pragma once

#include "engine/scene/layer.h"

namespace eng {
class Scene;
}

// Stands in for a phase that is not built yet: shows the phase's name on the
// level-select background; the home button and the back key return to the
// level select.
class phase_placeholder : public eng::Layer {
 public:
  static eng::Scene* createScene(int phase);
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  int phase() const { return phase_; }

 protected:
  bool initWithPhase(int phase);

 private:
  int phase_ = 0;
};
