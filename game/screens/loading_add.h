#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "game/shell/screen_layer.h"

namespace eng {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace eng

// The screen between menus. The first one of the process fills a loading bar
// in 7 s and goes on to the title screen; later ones (after Play) show only
// the title art for 2 s, may ask for an interstitial, and fade to the level
// select screen.
class loading_add : public ScreenLayer {
 public:
  static eng::Scene* createScene();
  static loading_add* create() { return createAndInit<loading_add>(); }
  // The files its first frame draws from (decoded ahead of it at launch), and
  // the colour shown until they are in: the mean of its background.
  static std::vector<std::string> firstImages();
  static constexpr eng::Color4F kWaitingColour{0.974f, 0.803f, 0.798f, 1.0f};

  void ReplaceToMainScreen(float dt);  // the title screen, no transition
  void ReplaceScene(float dt);         // the level select screen, 1 s fade
  void Full_Add(float dt);             // an interstitial on every second pass

 protected:
  bool init() override;

 private:
  eng::Sprite* background_ = nullptr;
  eng::Sprite* popup_ = nullptr;
  eng::Sprite* titleWords_[4] = {};
  eng::Label* label_ = nullptr;
  eng::Sprite* barBack_ = nullptr;
  eng::ProgressTimer* progressBar_ = nullptr;
};
