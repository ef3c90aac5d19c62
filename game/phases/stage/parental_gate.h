#pragma once

#include <array>
#include <functional>

#include "engine/scene/layer.h"

namespace eng {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace eng

// What stands between a child and sharing the photo: a card that asks, in
// words, to hold one of three shapes (star, heart, moon, in a new order each
// time) for three seconds. Only a finger that stays on the named shape for
// the whole hold passes; lifting, a cancel, sliding off or touching another
// shape starts again, and a touch off the card closes it. While open it
// takes every touch, so nothing under it reacts.
class ParentalGate : public eng::Layer {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr int kShapes = 3;

  // `onPass` runs once per passed gate, after it has closed. Auto-released.
  static ParentalGate* create(std::function<void()> onPass);

  void open();
  void close();
  bool isOpen() const { return isVisible(); }

  // For tests and scripts.
  int target() const { return target_; }  // 0 star, 1 heart, 2 moon
  eng::Sprite* shape(int kind) const;     // null outside 0..2
  float heldSeconds() const { return held_; }
  eng::Label* question() const { return question_; }

 protected:
  bool init() override;

 private:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void tick(float dt);
  void stopHold();
  int shapeAt(eng::Vec2 point) const;

  std::function<void()> onPass_;
  eng::Sprite* card_ = nullptr;
  eng::Label* question_ = nullptr;
  eng::Sprite* ring_ = nullptr;
  std::array<eng::Sprite*, kShapes> shapes_{};
  int target_ = 0;
  int holdTouch_ = -1;  // the finger holding the target, or -1
  float held_ = 0;
};
