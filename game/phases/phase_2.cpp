#include "game/phases/phase_2.h"

#include <cmath>
#include <string>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/shell/screen_effects.h"
#include "game/widgets/hand_indication.h"

using namespace eng;
using namespace legcare;

namespace {
Vec2 dp(Vec2 p) { return designPoint(p.x, p.y); }
}  // namespace

Scene* phase_2::createScene() { return sceneWith<phase_2>(); }

Vec2 phase_2::panelSlot() const {
  const Size window = Director::instance().getWinSize();
  return {designScaleX() * window.width / 2, kPanelSlotY * designScaleY()};
}

void phase_2::buildContent() {
  tool_sound_ = 0;
  Hand_Indication* hand = Hand_Indication::create();
  keepInGlobal(phase2_hand_indication, hand);
  if (hand) addChild(hand, 1000);

  const float sx = designScaleX(), sy = designScaleY();
  addSprite("phase_2_Bg.png", designPoint(384, 512), 1);
  leg_ = addSprite("phase_2_Leg.png", designPoint(499.81f, 636.79f), 2);

  const Size window = Director::instance().getWinSize();
  scratch_layer_ =
      RenderTexture::create(Director::instance().getRenderer(), int(window.width), int(window.height));
  scratch_layer_->setPosition(window.width / 2, window.height / 2);
  addChild(scratch_layer_, 4);
  scratch_layer_->clear(0, 0, 0, 0);

  brush_ = Sprite::create(Scratcher::kStampImage);
  brush_->setPosition(kParkingPoint);
  brush_->setScale(1.8f * sx, 1.8f * sy * ScaleXY);
  addChild(brush_, -5000);
  brush_->setVisible(false);

  // Never seen (they lie under the background, and hidden so they cost
  // nothing to draw): only their boxes and opacities count, as the spots
  // the trimmer and the wax stick must pass.
  Hidden_PointGet();
  for (int i = 0; i < kHiddenMarkCount; ++i) {
    Sprite* mark = Sprite::create(Scratcher::kStampImage);
    mark->setPosition(hidden_points_[size_t(i)]);
    mark->setScale(0.8f * sx, 0.8f * sy * ScaleXY);
    mark->setVisible(false);
    addChild(mark, -200);
    hidden_marks_[size_t(i)] = mark;
  }

  tool_panel_ = addSprite("down_Panal.png", designPoint(383, -200), 5);
  tool_panel_->runAction(MoveTo::create(1, designPoint(383, 92)));
  buildTools();
  buildLegLayers();

  // From here on the hair seen on the leg is the picture held by scratch_layer.
  // It is copied there on whole pixels: off them every texel is filtered with
  // its neighbours, a softer copy, and one that the hair's atlas mesh and its
  // plain quad round a step apart (each triangle interpolates its own way).
  const Vec2 hairAt = hair_->getPosition();
  hair_->setPosition(std::round(hairAt.x), std::round(hairAt.y));
  scratch_layer_->begin();
  scratch_layer_->drawNode(hair_);
  scratch_layer_->end();
  hair_->setPosition(hairAt);
  hair_->setVisible(false);

  addItemSparkle(Vec2(512, 384));
  showHint(1);
}

// Leaving the phase with a finger still on the shower (the back key and the
// exit popup work while it is held) must not leave its loop playing on.
void phase_2::cleanup() {
  if (tool_sound_) AudioEngine::instance().stopEffect(tool_sound_);
  tool_sound_ = 0;
  PhaseLayer::cleanup();
}

void phase_2::buildTools() {
  for (int i = 0; i < kToolCount; ++i) {
    Sprite* tool = Sprite::create(kTools[size_t(i)].stripImage);
    tool->setScale(0);
    tool->runAction(
        Sequence::create({DelayTime::create(1), ScaleTo::create(0.5f, designScaleX(), designScaleY())}));
    tool->setPosition(dp(kToolWaitingPlace));
    // Off screen until its turn; hidden there so it costs no draw call.
    tool->setVisible(i == 0);
    addChild(tool, 6);
    tools_[size_t(i)] = tool;
  }
  tools_[0]->setPosition(panelSlot());
}

void phase_2::buildLegLayers() {
  const float sy = designScaleY();
  auto hidden = [&](const char* file, Vec2 at, int z) {
    Sprite* s = addSprite(file, designPoint(at.x, at.y), z);
    s->setVisible(false);
    return s;
  };
  auto clear = [&](const char* file, Vec2 at, int z) {
    Sprite* s = addSprite(file, designPoint(at.x, at.y), z);
    s->setOpacity(0);
    return s;
  };
  hair_ = addSprite("leg_Hair.png", designPoint(466.86f, 558.92f), 3);
  stubble_ = clear("use_Cut_hair.png", {466.86f, 558.92f}, 3);
  wax_stick_ = hidden("Wex_Stick.png", kWaxStickRest, 10);
  wax_layer_ = hidden("Wex_lap.png", {465.87f, 568.91f}, 3);
  dragged_strip_ = hidden("use_wax.png", {454.88f, 544.95f}, 3);
  strip_on_leg_ = hidden("use_wax.png", {420, 561}, 3);
  red_skin_ = clear("leg_injury_lap.png", {452, 554}, 3);
  lotion_hand_ = hidden("tool_4_Hand.png", {420, 561}, 100);
  lotion_layer_ = clear("Losen_lap.png", {452, 554}, 3);
  for (int i = 0; i < kBubbleCount; ++i) bubbles_[size_t(i)] = hidden("leg_soap_foam.png", {0, 0}, 4);
  for (int i = 0; i < kBubbleCount; ++i) bubbles_[size_t(i)]->setPosition(dp(kBubblePositions[size_t(i)]));
  soap_ = hidden("Soap_use.png", {420, 561}, 100);

  // The spray leaves the shower head to the left: mirrored, on the shower image.
  shower_spray_ = ParticleSystem::create("Shower_Particle.plist");
  shower_spray_->setPosition(29, 255);
  shower_spray_->setScale(-1, sy);
  tools_[5]->addChild(shower_spray_, 7);
  shower_spray_->stopSystem();

  for (int i = 0; i < kDropCount; ++i) {
    Sprite* drop = addSprite("Water_drops.png", {0, 0}, 5);
    drop->setOpacity(0);
    drop->setVisible(false);
    drops_[size_t(i)] = drop;
  }
  for (int i = 0; i < kDropCount; ++i) drops_[size_t(i)]->setPosition(dp(kDropPositions[size_t(i)]));
}

void phase_2::Hidden_PointGet() {
  for (int i = 0; i < kHiddenMarkCount; ++i) hidden_points_[size_t(i)] = dp(kHiddenPoints[size_t(i)]);
}

void phase_2::showHint(int tool) {
  if (!phase2_hand_indication) return;
  const Vec2 from = tool == 1 ? panelSlot() : dp(kTools[size_t(tool - 1)].hintStart);
  phase2_hand_indication->TowWayMove(from, dp(kHintTarget), kHintAngle, kHintDelay, 1, -1);
}

void phase_2::Sound_Allow(float) { sound_lock_ = false; }

// --- picking up and putting back ---------------------------------------------

bool phase_2::onTouchBegan(Touch* touch, Event*) {
  const Vec2 p = record(touch);
  for (int i = 1; i <= kToolCount; ++i) {
    Sprite* image = toolImage(i);
    if (!image->getBoundingBox().containsPoint(p) || image->getOpacity() != 255) continue;
    hideHint();
    // Tool 2 is the wax stick beside its strip image; the image only ends the hint.
    if (i == 2) continue;
    which_tool_ = i;
    tap_sound();
    tool_zorder_ = image->getLocalZOrder();
    image->setLocalZOrder(100);
    pickUp(i, p);
  }
  if (wax_stick_->getBoundingBox().containsPoint(p) && wax_stick_->isVisible() &&
      wax_stick_->getOpacity() == 255) {
    tap_sound();
    tool_zorder_ = wax_stick_->getLocalZOrder();
    wax_stick_->setLocalZOrder(100);
    which_tool_ = 2;
  }
  return true;
}

void phase_2::pickUp(int tool, Vec2 p) {
  Sprite* image = toolImage(tool);
  auto raise = [&](Sprite* s) {
    // Picked up again while still sliding home from the last lift: that
    // slide (and the hide at its end) must not take it from under the finger.
    s->stopAllActions();
    s->setVisible(true);
    s->setLocalZOrder(1000);
    s->setPosition(image->getPosition());
  };
  if (const char* held = kTools[size_t(tool - 1)].inUseImage) image->setTexture(held);
  switch (tool) {
    case 3:
      raise(dragged_strip_);
      break;
    case 4:
      raise(lotion_hand_);
      break;
    case 5:
      raise(soap_);  // leaving the empty dish
      break;
    case 6:
      image->setPosition(p + Vec2(300 * designScaleX(), -80 * designScaleY()));
      shower_spray_->resetSystem();
      AudioEngine::instance().stopEffect(tool_sound_);  // never two loops, nor one without its id
      tool_sound_ = AudioEngine::instance().playEffect("Shower.mp3", true);
      break;
    default:
      break;
  }
}

void phase_2::onTouchEnded(Touch*, Event*) {
  letGo();
  ++Hidden_CNT_;  // every lift of the finger is a step of progress
}

// The finger was taken away (the window or page left, or it lifted while
// input was locked): no lift, so no progress, but nothing may stay in the air
// or keep sounding.
void phase_2::onTouchCancelled(Touch* touch, Event*) {
  record(touch);
  letGo();
}

void phase_2::letGo() {
  sound_lock_ = false;
  AudioEngine::instance().stopEffect(tool_sound_);
  putBack(which_tool_);
  which_tool_ = 0;
}

void phase_2::putBack(int tool) {
  if (tool < 1 || tool > kToolCount) return;
  Sprite* image = toolImage(tool);
  auto slideHome = [&](Sprite* s) {
    s->runAction(Sequence::create({MoveTo::create(0.2f, image->getPosition()), Hide::create()}));
  };
  switch (tool) {
    case 1:
      image->setTexture(kTools[0].stripImage);
      image->setPosition(panelSlot());
      image->setLocalZOrder(tool_zorder_);
      break;
    case 2:
      wax_stick_->setPosition(dp(kWaxStickRest));
      wax_stick_->setLocalZOrder(tool_zorder_);
      break;
    case 3:
      slideHome(dragged_strip_);
      break;
    case 4:
      slideHome(lotion_hand_);
      break;
    case 5:
      soap_->runAction(Sequence::create({Hide::create(), MoveTo::create(0.2f, image->getPosition())}));
      image->setTexture(kTools[4].stripImage);
      break;
    case 6:
      image->setPosition(panelSlot());
      image->setTexture(kTools[5].stripImage);
      shower_spray_->stopSystem();
      break;
    case 7:
      image->setPosition(panelSlot());
      image->setTexture(kTools[6].stripImage);
      break;
    default:
      break;
  }
}

// --- from one tool to the next -----------------------------------------------

void phase_2::hideHint() {
  if (phase2_hand_indication) phase2_hand_indication->HideHand();
}

void phase_2::handOver(int finished, int next) {
  hideHint();
  showHint(next);
  toolImage(finished)->runAction(
      Sequence::create({MoveTo::create(1, dp(kToolLeavingPlace)), ScaleTo::create(0, 0),
                        Place::create(kGonePlace), FadeTo::create(0, 0), Hide::create()}));
  toolImage(next)->setVisible(true);
  toolImage(next)->runAction(MoveTo::create(1, panelSlot()));
}

// The finishes of tools 3 to 6 lock input; it returns once the next tool is in place.
void phase_2::unlockAfterHandOver() {
  scheduleOnce([this](float dt) { touch_on(dt); }, 1.5f, traits().unlockName);
}

void phase_2::second_tool_entry() {
  handOver(1, 2);
  Hidden_CNT_ = 0;
  wax_stick_->runAction(Sequence::create({DelayTime::create(1), Show::create()}));
  wax_layer_->setVisible(true);
  // The leg with its stubble becomes the picture the wax stick scratches away,
  // revealing the wax below. drawNode ignores the parents' transforms, so the
  // banner squeeze of the layer needs no pause here.
  scratch_layer_->begin();
  scratch_layer_->drawNode(leg_);
  scratch_layer_->drawNode(stubble_);
  scratch_layer_->end();
  for (Sprite* mark : hidden_marks_) mark->setOpacity(255);
}

void phase_2::third_tool_entry() {
  handOver(2, 3);
  wax_stick_->setVisible(false);
  wax_stick_->setScale(0);
  wax_stick_->setPosition(kGonePlace);
  wax_stick_->setOpacity(0);
}

void phase_2::four_tool_entry() {
  handOver(3, 4);
  stubble_->setVisible(false);
  unlockAfterHandOver();
}

void phase_2::fifth_tool_entry() {
  handOver(4, 5);
  Hidden_CNT_ = 0;
  lotion_hand_->setVisible(false);
  lotion_hand_->setScale(0);
  unlockAfterHandOver();
}

void phase_2::sixth_tool_entry() {
  handOver(5, 6);
  Hidden_CNT_ = 0;
  soap_->setVisible(false);
  soap_->setScale(0);
  unlockAfterHandOver();
}

void phase_2::seven_tool_entry() {
  handOver(6, 7);
  Hidden_CNT_ = 0;
  unlockAfterHandOver();
}
