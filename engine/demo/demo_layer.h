#pragma once

#include "engine/scene/layer.h"

namespace eng {

class DemoBuddy;
class DemoPalette;
class DemoSizeSlider;
class DemoSparkles;
class Scene;
struct DemoColour;

// The engine's showcase on one screen: a dancing skeletal star buddy on a
// meadow, sparkles wherever the player taps (the buddy hops when tapped),
// bubbles drifting up, a scroll view of colour buttons that paint the buddy
// and an upright slider that sizes it, under a title in the demo's font.
class DemoLayer : public Layer {
 public:
  static Scene* createScene();
  static DemoLayer* create();

  DemoBuddy* getBuddy() const { return buddy_; }
  DemoSparkles* getSparkles() const { return sparkles_; }
  DemoPalette* getPalette() const { return palette_; }
  DemoSizeSlider* getSizeSlider() const { return sizeSlider_; }

 protected:
  bool init() override;
  void onKeyReleased(KeyCode key, Event* event) override;

 private:
  void addScenery();
  void addControls();
  void listenForTaps();
  void sayWhichFrameF12Saves();  // logs "demo frame N" when F12 goes down
  void paintBuddy(const DemoColour& colour);

  DemoBuddy* buddy_ = nullptr;  // children, all of them
  DemoSparkles* sparkles_ = nullptr;
  DemoPalette* palette_ = nullptr;
  DemoSizeSlider* sizeSlider_ = nullptr;
};

}  // namespace eng
