#pragma once

#include <functional>
#include <string>

#include "game/phases/common/phase_layer.h"

namespace eng {
class Label;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace eng
class ParentalGate;
class StageBride;

// The wedding stage: the whole bride in everything chosen this run, under
// a mandap with garlands and lights while petals fall. A tap on her gives a
// sparkle and a praise voice; the camera takes a photo of the stage (the
// buttons left out) that the host keeps; sharing it waits behind a gate for
// grown-ups. It has a phase's conventions (the settings panel with its exit
// popup, the first-second lock, the back key), and leaving goes back to the
// screen it was opened from.
class WeddingStage : public PhaseLayer {
 public:
  using SceneMaker = std::function<eng::Scene*()>;

  static const PhaseTraits kTraits;  // its atlas group "stage" among them
  WeddingStage();

  // `leaveTo` makes the scene that leaving the stage goes back to; the
  // images of `leaveToGroup` (its atlas group, if not the menus') are
  // decoded on the worker before it is made.
  static eng::Scene* createScene(SceneMaker leaveTo, std::string leaveToGroup = {});
  // A stage opened from the level select: leaving goes back there.
  static eng::Scene* createScene();

  void takePhoto();   // the camera's flash, then the photo saved and handed to the host
  void askToShare();  // the grown-ups' gate; passed, the photo is shared
  void leave();       // back to where the stage was opened from (its images decoded first)

  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  // For tests and scripts.
  StageBride* bride() const { return bride_; }
  eng::Sprite* camera() const { return camera_; }
  eng::Sprite* share() const { return share_; }
  eng::Sprite* flash() const { return flash_; }
  eng::Label* note() const { return note_; }
  bool noteShown() const;
  ParentalGate* gate() const { return gate_; }
  bool hasPhoto() const { return hasPhoto_; }

 protected:
  void buildContent() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

 private:
  void capture();  // "ScreenShot.png" of the stage as drawn, without its controls
  void showNote(const std::string& text);

  SceneMaker leaveTo_;
  std::string leaveToGroup_;
  StageBride* bride_ = nullptr;
  eng::Sprite* camera_ = nullptr;
  eng::Sprite* share_ = nullptr;
  eng::Sprite* flash_ = nullptr;
  eng::Node* noteBox_ = nullptr;
  eng::Label* note_ = nullptr;
  eng::ParticleSystem* petals_ = nullptr;
  ParentalGate* gate_ = nullptr;
  bool hasPhoto_ = false;
};
