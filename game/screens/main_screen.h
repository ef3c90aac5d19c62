#pragma once

#include "game/shell/screen_layer.h"

namespace eng {
class Event;
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace eng

// The title screen: the title popup drops in, the bride slides in from the
// right, and Play, rate, sound and more-games buttons arrive one by one.
class Main_Screen : public ScreenLayer {
 public:
  static eng::Scene* createScene();
  static Main_Screen* create() { return createAndInit<Main_Screen>(); }

  void Title_Effect();   // jingle, then the first three title words pulse in turn
  void Replace_Level();  // to the loading screen, 1 s fade
  void MoreAppCall();
  void Title_Sound();

  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

 protected:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

 private:
  eng::Sprite* background_ = nullptr;
  eng::Sprite* popup_ = nullptr;
  eng::Sprite* titleWords_[4] = {};
  eng::Sprite* rays_ = nullptr;
  eng::SkeletonAnimation* character_ = nullptr;
  eng::Sprite* playButton_ = nullptr;
  eng::Sprite* starButton_ = nullptr;
  eng::Sprite* speakerButton_ = nullptr;
  eng::Sprite* moreGamesButton_ = nullptr;
  eng::ParticleSystem* sparkle_ = nullptr;
};
