#pragma once

#include "game/screens/screen_layer.h"

namespace eng {
class Scene;
}

// Stands in for a phase that is not built yet: shows the phase's name on the
// level-select background; the home button and the back key return to the
// level select.
class phase_placeholder : public ScreenLayer {
 public:
  static eng::Scene* createScene(int phase);
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  int phase() const { return phase_; }

 protected:
  bool initWithPhase(int phase);
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;  // the home button

 private:
  int phase_ = 0;
  eng::Sprite* home_ = nullptr;
};
