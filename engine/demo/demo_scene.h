#pragma once

#include "engine/scene/layer.h"

namespace eng {

class Scene;
class Texture2D;

// Layer of the demo: a soft background, three bobbing discs, and a disc that
// pops up wherever the player touches.
class DemoLayer : public Layer {
 public:
  static Scene* createScene();
  static DemoLayer* create();
  // A filled disc of the given colour, made in memory (no asset needed).
  static Texture2D* makeDisc(int diameter, uint8_t r, uint8_t g, uint8_t b);

 protected:
  bool init() override;
  void onKeyReleased(KeyCode key, Event* event) override;
};

}  // namespace eng
