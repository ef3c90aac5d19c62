#include "game/widgets/hand_indication.h"

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/events/touch_listener_for.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/touch_binding.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"

using namespace eng;

namespace {

constexpr const char* kHandImage = "Hand_Indication.png";
constexpr const char* kRingImage = "Round_indication.png";
constexpr const char* kSparkle = "toolComplete.plist";
constexpr const char* kSparkleSound = "tool_particle.mp3";

// A hint sprite draws nothing while hidden: it spends most of a phase at
// opacity 0, and skipping it saves a draw call a frame for the hand and one
// for the rings.
class HintSprite : public Sprite {
 public:
  static HintSprite* create(const std::string& file) {
    auto* s = new HintSprite();
    s->setTexture(file);
    s->autorelease();
    return s;
  }
  void draw(Renderer& renderer, const AffineTransform& worldTransform) override {
    if (getDisplayedOpacity() > 0) Sprite::draw(renderer, worldTransform);
  }
};

// A count of -1 becomes 4294967295 passes: without end in practice.
uint32_t passes(int count) { return static_cast<uint32_t>(count); }

FiniteTimeAction* opacityAtOnce(uint8_t opacity) { return FadeTo::create(0, opacity); }

// The end of every finite hint: the state the hide routines leave.
FiniteTimeAction* vanish() { return Sequence::create({opacityAtOnce(0), Place::create(kParkingPoint)}); }

}  // namespace

Hand_Indication* Hand_Indication::create() { return Node::createAndInit<Hand_Indication>(); }

Scene* Hand_Indication::createScene() {
  Scene* scene = Scene::create();
  if (Hand_Indication* layer = create()) scene->addChild(layer);
  return scene;
}

Hand_Indication::~Hand_Indication() {
  // The phase keeps only a plain pointer; it must never outlive the layer.
  if (phase2_hand_indication == this) phase2_hand_indication = nullptr;
}

bool Hand_Indication::init() {
  if (!Layer::init()) return false;

  hand_ = HintSprite::create(kHandImage);
  setDesignScale(hand_, 0);  // grows when a hand routine gives it a scale
  addChild(hand_, 0);
  hand_->setAnchorPoint({0.3f, 1.0f});  // the fingertip
  hand_->setPosition(kParkingPoint);
  hand_->setOpacity(0);

  ring1_ = HintSprite::create(kRingImage);
  setDesignScale(ring1_, 1);
  addChild(ring1_);
  ring1_->setPosition(kParkingPoint);
  ring1_->setOpacity(0);

  ring2_ = HintSprite::create(kRingImage);
  setDesignScale(ring2_, 0);
  addChild(ring2_);
  ring2_->setPosition(kParkingPoint);
  ring2_->setOpacity(0);

  // Not swallowing: the scene below must see every touch.
  bindTouches(touchListenerFor(this, /*swallow=*/false, &Hand_Indication::onTouchBegan,
                               &Hand_Indication::onTouchMoved, &Hand_Indication::onTouchEnded,
                               &Hand_Indication::onTouchEnded),  // a cancel only moves the point too
              this);
  return true;
}

bool Hand_Indication::onTouchBegan(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
  return true;
}

void Hand_Indication::onTouchMoved(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void Hand_Indication::onTouchEnded(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int angle, float delay, float scale, int count) {
  hand_->setPosition(from);
  hand_->setRotation(float(angle));
  hand_->setScale(meanDesignScale() * scale);
  auto* pass = Sequence::create(
      {opacityAtOnce(255), MoveTo::create(1.0f, to), FadeTo::create(0.5f, 0), Place::create(from)});
  hand_->runAction(
      Sequence::create({DelayTime::create(delay), Repeat::create(pass, passes(count)), vanish()}));
}

void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int angle, float delay, float scale, int count) {
  hand_->setPosition(from);
  hand_->setRotation(float(angle));
  hand_->setScale(meanDesignScale() * scale);
  // Shown once before the repeat, so the hand stays visible going back and forth.
  auto* pass = Sequence::create({MoveTo::create(1.0f, to), MoveTo::create(1.0f, from)});
  hand_->runAction(Sequence::create(
      {DelayTime::create(delay), opacityAtOnce(255), Repeat::create(pass, passes(count)), vanish()}));
}

void Hand_Indication::TowMove(Vec2 first, Vec2 second, Vec2 third, int angle, float delay, float scale,
                              int count) {
  hand_->setPosition(first);
  hand_->setRotation(float(angle));
  hand_->setScale(meanDesignScale() * scale);
  auto* pass = Sequence::create({opacityAtOnce(255), MoveTo::create(1.0f, second),
                                 MoveTo::create(1.0f, third), FadeTo::create(0.5f, 0), Place::create(first)});
  hand_->runAction(
      Sequence::create({DelayTime::create(delay), Repeat::create(pass, passes(count)), vanish()}));
}

void Hand_Indication::Blink(Vec2 point, int angle, float delay, float scale, int count) {
  hand_->setPosition(point);
  hand_->setRotation(float(angle));
  hand_->setScale(meanDesignScale() * scale);
  auto* pass = Sequence::create({FadeTo::create(0.5f, 255), FadeTo::create(0.5f, 0)});
  hand_->runAction(
      Sequence::create({DelayTime::create(delay), Repeat::create(pass, passes(count)), vanish()}));
}

void Hand_Indication::Round1Indi1(Vec2 point, float delay, int count) {
  ringPulse(ring1_, point, delay, count);
}

void Hand_Indication::Round1Indi2(Vec2 point, float delay, int count) {
  ringPulse(ring2_, point, delay, count);
}

void Hand_Indication::ringPulse(Sprite* ring, Vec2 point, float delay, int count) {
  ring->setPosition(point);  // the scale stays as the last pulse left it
  const float m = meanDesignScale();
  auto* pulse = Sequence::create({ScaleTo::create(0.4f, 1.1f * m), ScaleTo::create(0.4f, 0.9f * m)});
  ring->runAction(Sequence::create(
      {DelayTime::create(delay), FadeTo::create(0.1f, 255), Repeat::create(pulse, passes(count)), vanish()}));
}

void Hand_Indication::hide(Sprite* sprite) {
  sprite->stopAllActions();
  sprite->setOpacity(0);
  sprite->setPosition(kParkingPoint);
}

void Hand_Indication::HideHand() { hide(hand_); }
void Hand_Indication::HideRound1() { hide(ring1_); }
void Hand_Indication::HideRound2() { hide(ring2_); }

void Hand_Indication::Particle(Vec2 point, float delay, bool skip) {
  if (skip) return;
  ParticleSystem* sparkle = ParticleSystem::create(kSparkle);
  sparkle->setScale(meanDesignScale());
  sparkle->setPosition(point);
  sparkle->stopSystem();
  addChild(sparkle, 0);
  particle_ = sparkle;
  // Each call bursts its own sparkle, even when a later call comes before
  // this one's delay is over.
  RefPtr<ParticleSystem> mine = sparkle;
  runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([mine] {
                                mine->resetSystem();
                                mine->setAutoRemoveOnFinish(true);  // spent sparkles leave the layer
                                AudioEngine::instance().playEffect(kSparkleSound, false, 1.0f, 0.0f, 1.0f);
                              })}));
}

void Hand_Indication::zoom_image(Node* sprite, float scale, float count) {
  if (!sprite) return;
  // Truncated like the whole counts; -1 wraps to without end.
  uint32_t n = 0;
  if (count >= 4294967295.0f)
    n = UINT32_MAX;
  else if (count > -2147483648.0f)
    n = static_cast<uint32_t>(static_cast<int64_t>(count));
  const float sx = designScaleX(), sy = designScaleY();
  auto* pulse = Sequence::create({ScaleTo::create(0.5f, 1.1f * scale * sx, 1.1f * scale * sy),
                                  ScaleTo::create(0.5f, scale * sx, scale * sy)});
  sprite->runAction(Repeat::create(pulse, n));
}

void Hand_Indication::stop_image_zoom(Node* sprite) {
  if (sprite) sprite->stopAllActions();
}
