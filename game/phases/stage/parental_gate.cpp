/*
 * Runs a press-and-hold check on a layer that is built once and then shown or hidden. open() picks
 * the target and lays out the shapes, a touch on the target starts a hold, and the scheduled tick
 * adds up time until the hold passes. holdTouch_ links these steps: it is the id of the one finger
 * that counts, and -1 stops the clock. Every way out of a hold goes through stopHold, so time
 * never carries over to the next try.
 */
#include "game/phases/stage/parental_gate.h"

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/events/touch.h"
#include "engine/events/touch_listener_for.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/touch_binding.h"
#include "game/app/design_scale.h"

using namespace eng;

namespace {
// The index is the shape's kind everywhere: in shapes_, in target_, in the picture's file name and
// in the question's wording.
constexpr const char* kShapeNames[ParentalGate::kShapes] = {"star", "heart", "moon"};
constexpr float kSlotX[ParentalGate::kShapes] = {224, 384, 544};
constexpr float kShapesY = 430, kQuestionY = 610, kHintY = 316;
constexpr Vec2 kCardAt{384, 512};
constexpr float kRingStart = 0.55f;
}  // namespace

// onPass_ is set only after the gate has been created, so init cannot use it. An empty function is
// accepted, as tick tests it before calling.
ParentalGate* ParentalGate::create(std::function<void()> onPass) {
  ParentalGate* gate = createAndInit<ParentalGate>();
  if (gate) gate->onPass_ = std::move(onPass);
  return gate;
}

bool ParentalGate::init() {
  if (!Layer::init()) return false;
  // A shade over the stage: the card is all there is while it is open.
  Sprite* shade = Sprite::create("stage_flash.png");
  shade->setColor(Color3B{40, 0, 30});
  shade->setOpacity(120);
  shade->setPosition(designPoint(384, 512));
  shade->setScale(designScaleX() * 768 / 64, designScaleY() * 1024 / 64);
  addChild(shade, -1);

  card_ = Sprite::create("stage_gate_card.png");
  card_->setPosition(designPoint(kCardAt.x, kCardAt.y));
  setDesignScale(card_, 1);
  addChild(card_, 0);

  question_ = Label::createWithTTF("", "BD_Cartoon_Shout_0.ttf", 40, Size(520, 0), TextHAlignment::kCenter);
  question_->setTextColor(Color4B{176, 18, 79, 255});
  question_->setPosition(designPoint(kCardAt.x, kQuestionY));
  setDesignScale(question_, 1);
  addChild(question_, 1);

  Label* hint = Label::createWithTTF("Tap outside the card to go back", "BD_Cartoon_Shout_0.ttf", 26);
  hint->setTextColor(Color4B{150, 110, 130, 255});
  hint->setPosition(designPoint(kCardAt.x, kHintY));
  setDesignScale(hint, 1);
  addChild(hint, 1);

  for (int kind = 0; kind < kShapes; ++kind) {
    shapes_[kind] = Sprite::create(std::string("stage_gate_") + kShapeNames[kind] + ".png");
    setDesignScale(shapes_[kind], 1);
    addChild(shapes_[kind], 1);
  }
  ring_ = Sprite::create("stage_ring.png");
  ring_->setColor(Color3B{240, 69, 143});
  ring_->setVisible(false);
  addChild(ring_, 2);

  // onTouchEnded is given twice so that a cancelled touch drops the hold just as a lifted finger
  // does.
  bindTouches(
      touchListenerFor(this, /*swallow=*/true, &ParentalGate::onTouchBegan, &ParentalGate::onTouchMoved,
                       &ParentalGate::onTouchEnded, &ParentalGate::onTouchEnded),
      this);
  schedule([this](float dt) { tick(dt); }, "gateHold");
  setVisible(false);
  return true;
}

Sprite* ParentalGate::shape(int kind) const { return kind >= 0 && kind < kShapes ? shapes_[kind] : nullptr; }

void ParentalGate::open() {
  // A new shape to hold and a new order each time, so a remembered spot is no way round.
  target_ = Random::shared().uniformInt(0, kShapes - 1);
  // order[kind] is the slot a shape goes to, so no two shapes share one. With {2, 0, 1} the star
  // stands at x 544, the heart at 224 and the moon at 384.
  std::array<int, kShapes> order{0, 1, 2};
  std::shuffle(order.begin(), order.end(), Random::shared().engine());
  for (int kind = 0; kind < kShapes; ++kind)
    shapes_[kind]->setPosition(designPoint(kSlotX[order[kind]], kShapesY));
  question_->setString(std::string("Grown-ups: to share the photo, hold the ") + kShapeNames[target_] +
                       " for three seconds");
  stopHold();
  setVisible(true);
}

void ParentalGate::close() {
  stopHold();
  setVisible(false);
}

// The point must be in this layer's space, as the bounding boxes of its children are. The boxes
// are rectangles, so a touch just beside the drawn outline can still count.
int ParentalGate::shapeAt(Vec2 point) const {
  for (int kind = 0; kind < kShapes; ++kind)
    if (shapes_[kind]->getBoundingBox().containsPoint(point)) return kind;
  return -1;
}

bool ParentalGate::onTouchBegan(Touch* touch, Event*) {
  if (!isVisible()) return false;
  const Vec2 point = convertToNodeSpace(touch->getLocation());
  // Tested before the running hold, so a second finger that lands off the card closes the gate
  // even while the first is holding.
  if (!card_->getBoundingBox().containsPoint(point)) {
    close();
    return true;
  }
  if (holdTouch_ >= 0) return true;  // a second finger changes nothing
  const int kind = shapeAt(point);
  if (kind < 0) return true;
  if (kind != target_) {
    AudioEngine::instance().playEffect("tap button.mp3");
    shapes_[kind]->runAction(Sequence::create(
        {RotateTo::create(0.08f, 12), RotateTo::create(0.16f, -12), RotateTo::create(0.08f, 0)}));
    return true;
  }
  holdTouch_ = touch->getId();
  held_ = 0;
  ring_->setPosition(shapes_[kind]->getPosition());
  setDesignScale(ring_, kRingStart);
  ring_->setVisible(true);
  return true;
}

// Sliding off ends the hold for good: only a new touch sets holdTouch_, so sliding back onto the
// shape does not resume it.
void ParentalGate::onTouchMoved(Touch* touch, Event*) {
  if (touch->getId() != holdTouch_) return;
  if (shapeAt(convertToNodeSpace(touch->getLocation())) != target_) stopHold();
}

void ParentalGate::onTouchEnded(Touch* touch, Event*) {
  if (touch->getId() == holdTouch_) stopHold();
}

void ParentalGate::tick(float dt) {
  if (holdTouch_ < 0 || !isVisible()) return;
  held_ += dt;
  // The ring grows with the hold: at 1.5 of 3 seconds its scale is 0.55 + 0.45 * 0.5 = 0.775. The
  // min keeps a long last frame from pushing it past 1.
  setDesignScale(ring_, kRingStart + (1 - kRingStart) * std::min(held_ / kHoldSeconds, 1.0f));
  if (held_ < kHoldSeconds) return;
  // Closing first clears the hold, so the next tick cannot pass again, and a callback that reopens
  // the gate is not undone by a late close.
  close();
  if (onPass_) onPass_();
}

void ParentalGate::stopHold() {
  holdTouch_ = -1;
  held_ = 0;
  if (ring_) ring_->setVisible(false);
}
