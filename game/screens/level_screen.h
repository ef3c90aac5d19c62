#pragma once

#include <vector>

#include "game/shell/screen_layer.h"

namespace eng {
class Event;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

// The level select: one big picture per level with its title; arrows swing
// the pictures in and out, a tap on the picture starts that level's phase.
class LevelScreen : public ScreenLayer {
 public:
  static eng::Scene* createScene();
  static LevelScreen* create() { return createAndInit<LevelScreen>(); }

  void selectScreen();  // input on, then the phase of whichCurrenLevel, no transition
  void homeScreen();    // the title screen, no transition
  void stageScreen();   // the wedding stage, coming back here when left

  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  // The scene of the activity a level starts; null outside 1..levelCount().
  static eng::Scene* sceneForLevel(int level);
  static int levelCount();  // one level per activity with a page

 protected:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

 private:
  bool arrowReady(eng::Sprite* arrow, eng::Vec2 p) const;
  void swing(eng::Sprite* picture, eng::Vec2 to, float rotation);
  void wiggle(eng::Sprite* arrow, float dx, float degrees, uint8_t endOpacity);

  eng::Sprite* background_ = nullptr;
  eng::Sprite* nextButton_ = nullptr;
  eng::Sprite* previousButton_ = nullptr;
  eng::Sprite* homeButton_ = nullptr;
  eng::Sprite* stageButton_ = nullptr;
  std::vector<eng::Sprite*> pictures_;  // 1-based, a level each
  std::vector<eng::Sprite*> titles_;    // 1-based
  eng::ParticleSystem* sparkle_ = nullptr;
};
