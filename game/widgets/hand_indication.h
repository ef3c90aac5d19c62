#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "game/app/parking_point.h"

namespace eng {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

// The tutorial hints: a pointing hand that glides between points or blinks
// in place, two pulsing rings that mark a spot, and a one-shot sparkle with a
// sound. Add one instance above the phase's content (the leg care phase puts
// it at z-order 1000) and call a routine whenever the player should be shown
// what to do next.
//
// Each routine sets its sprite up and starts one action on it; nothing is
// polled. Between hints every sprite waits invisible (opacity 0) at
// kParkingPoint (layer points, not design-scaled), where it can be neither
// seen nor hit. A routine does not
// stop what already runs on its sprite: to replace a hint, hide it first
// (HideHand, HideRound1, HideRound2), or both actions fight over the sprite.
//
// Points are in the coordinates of this layer's parent, already design-scaled
// (designPoint()); angles are whole degrees clockwise; the hand, rings and
// sparkle are scaled uniformly by the mean design scale. A count is a number
// of passes; -1 means without end: the hint runs until it is hidden or the
// scene goes. With a finite count the sprite ends invisible and parked.
//
// Touches are never taken from the scene below: the layer listens without
// swallowing, so every touch also reaches the phase's own listener.
//
// The leg care phase, for example:
//   phase2_hand_indication = Hand_Indication::create();
//   addChild(phase2_hand_indication, 1000);
//   // the hand shows up at the tool after 2 s and glides to the leg and back
//   phase2_hand_indication->TowWayMove(tool->getPosition(), designPoint(454.88f, 559.92f), 45, 2, 1, -1);
//   ...
//   phase2_hand_indication->HideHand();  // the player picked the tool up
// When the layer goes (with its scene), phase2_hand_indication is cleared if
// it pointed to it.
class Hand_Indication : public eng::Layer {
 public:
  static Hand_Indication* create();  // null when the layer cannot be initialised; auto-released
  static eng::Scene* createScene();  // a scene holding one Hand_Indication

  // In the hand routines `delay` is the wait in seconds before the first pass
  // and `scale` the hand's size, times the mean design scale.

  // The hand appears at `from`, moves to `to` in 1 s and fades out in 0.5 s;
  // each pass starts again at `from`.
  void OneWayMove(eng::Vec2 from, eng::Vec2 to, int angle, float delay, float scale, int count);
  // The hand appears at `from` after `delay` and glides to `to` and back,
  // 1 s each way, staying visible the whole time.
  void TowWayMove(eng::Vec2 from, eng::Vec2 to, int angle, float delay, float scale, int count);
  // Like OneWayMove with a stop on the way: first -> second -> third, 1 s each leg.
  void TowMove(eng::Vec2 first, eng::Vec2 second, eng::Vec2 third, int angle, float delay, float scale,
               int count);
  // The hand fades in and out at `point`, 0.5 s each.
  void Blink(eng::Vec2 point, int angle, float delay, float scale, int count);
  // A ring fades in at `point` in 0.1 s after `delay` and pulses between 1.1
  // and 0.9 of the mean design scale, 0.4 s each. A ring's scale is never
  // reset: the first starts at the design scale, the second at 0, so the
  // second's first pulse grows it from nothing.
  void Round1Indi1(eng::Vec2 point, float delay, int count);
  void Round1Indi2(eng::Vec2 point, float delay, int count);

  // Stop the hint of one sprite at once: invisible and parked.
  void HideHand();
  void HideRound1();
  void HideRound2();

  // Unless `skip`: a sparkle ("toolComplete.plist") at `point` that bursts
  // after `delay` with the sound "tool_particle.mp3".
  void Particle(eng::Vec2 point, float delay, bool skip);

  // Any sprite breathes between 1.1 x and 1 x the design scale `scale`,
  // 0.5 s each way, `count` times (truncated; -1 without end). Null is ignored.
  void zoom_image(eng::Node* sprite, float scale, float count);
  void stop_image_zoom(eng::Node* sprite);  // stops every action of the sprite; null is ignored

  eng::Sprite* getHand() const { return hand_; }
  eng::Sprite* getFirstRing() const { return ring1_; }
  eng::Sprite* getSecondRing() const { return ring2_; }
  eng::ParticleSystem* getParticleSystem() const { return particle_.get(); }  // the last sparkle; may be null

 protected:
  Hand_Indication() = default;
  ~Hand_Indication() override;
  bool init() override;

  // They only follow the touch in layer points; the touch-begin handler
  // answers true. None of them has a visible effect.
  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

 private:
  friend class eng::Node;  // createAndInit

  void ringPulse(eng::Sprite* ring, eng::Vec2 point, float delay, int count);
  static void hide(eng::Sprite* sprite);

  eng::Sprite* hand_ = nullptr;   // children of the layer
  eng::Sprite* ring1_ = nullptr;  // starts at the design scale
  eng::Sprite* ring2_ = nullptr;  // starts at scale 0
  // Kept even after a spent sparkle has left the layer.
  eng::RefPtr<eng::ParticleSystem> particle_;
  eng::Vec2 touchPoint_;
};
