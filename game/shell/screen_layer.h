#pragma once

#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"  // sceneWith() adds to it

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

// What the menu screens share: a touch listener whose callbacks record the
// last touch point in the layer's space (screens add their own hit tests to
// onTouchBegan), the input lock, and the banner-aware vertical scale.
class ScreenLayer : public eng::Layer {
 public:
  // A plain scene holding one new layer of class T (no layer when T fails to build).
  template <typename T>
  static eng::Scene* sceneWith() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = eng::Node::createAndInit<T>()) scene->addChild(layer);
    return scene;
  }

  void Touch_Enable(float dt = 0);  // the engine's whole input dispatch on
  void Touch_Disable();             // ... and off
  void KeyBackOn(float dt = 0);     // back key reaches onKeyReleased from now on
  void viewScale(float dt = 0);     // vertical scale = the banner squeeze factor
  void Tap_Sound();                 // "tap button.mp3"

  // A sprite of `file` at `position` (points), at design scale 1, added at z-order z.
  eng::Sprite* addSprite(const std::string& file, eng::Vec2 position, int z);

  // A tap that opens another screen: input goes off, the images of `group`
  // (none: empty) decode on the worker while `button` bounces (down to 0.9
  // of `scale` in 0.2 s and back in 0.4 s), and then `open` runs.
  void openAfterBounce(eng::Node* button, eng::Vec2 scale, const std::string& group,
                       std::function<void()> open);

  // Once the screen is in (any fade done), the frame after: the images only
  // the screen before drew from are released.
  void onEnterTransitionDidFinish() override;

 protected:
  // The group of images this screen draws from beside the menus' (see residency).
  virtual std::string textureGroup() const;
  // Registers the touch listener (began always claims the touch).
  void listenToTouches();
  // Anchors the layer at its bottom edge and squeezes it on every frame.
  void followBannerSqueeze();
  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);  // records; true
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);  // records
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);  // records
  // A finger taken away (window left, page hidden, lifted while input is
  // off): records; a screen whose lift has effects undoes them here.
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  eng::Vec2 record(eng::Touch* touch);  // the point in layer space, kept as the last touch point

  eng::Vec2 touchPoint_;
};
