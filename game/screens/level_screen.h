#pragma once

#include "engine/scene/layer.h"

namespace eng {
class Event;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

// The level select: one big picture per level with its title; arrows swing
// the pictures in and out, a tap on the picture starts that level's phase.
class LevelScreen : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static LevelScreen* create();

  void selectScreen();  // the phase of whichCurrenLevel, no transition; input on
  void homeScreen();    // the title screen, no transition
  void Touch_Enable(float dt = 0);
  void Touch_Disable();
  void KeyBackOn(float dt = 0);
  void Tap_Sound();
  void viewScale(float dt = 0);

  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  // The phase scene a level starts (levels 4 to 6 are not in phase order);
  // null outside 1..6.
  static eng::Scene* sceneForLevel(int level);

 protected:
  bool init() override;

 private:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  bool arrowReady(eng::Sprite* arrow, eng::Vec2 p) const;
  void swing(eng::Sprite* picture, eng::Vec2 to, float rotation);
  void wiggle(eng::Sprite* arrow, float dx, float degrees, uint8_t endOpacity);

  eng::Sprite* background_ = nullptr;
  eng::Sprite* nextButton_ = nullptr;
  eng::Sprite* previousButton_ = nullptr;
  eng::Sprite* homeButton_ = nullptr;
  eng::Sprite* pictures_[7] = {};  // 1-based
  eng::Sprite* titles_[7] = {};    // 1-based
  eng::ParticleSystem* sparkle_ = nullptr;
  eng::Vec2 touchPoint_;
};
