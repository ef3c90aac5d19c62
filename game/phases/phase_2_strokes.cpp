// What each leg-care tool does while the finger drags it over the leg: the
// scratching of the trimmer and the wax stick, the strip's drop spot, the
// lotion rub, foam, shower and towel, each tool's progress and its finish.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/phases/phase_2.h"
#include "game/shell/screen_effects.h"
#include "game/shell/setting_panel.h"

using namespace eng;
using namespace legcare;

namespace {

// A box of `size` whose lower-left corner is the centre of `node`'s box.
Rect boxAtCentre(const Node* node, float size) {
  // The size is in layer points, not design-scaled. Two such boxes of 20 overlap when the nodes'
  // centres are less than 20 points apart on both axes.
  const Rect b = node->getBoundingBox();
  return {b.midX(), b.midY(), size, size};
}

// Keeps the low eight bits, so a value below zero comes round from the top: 5 - 5 gives 0, but 0 -
// 5 gives 251.
uint8_t wrapping(int opacity) { return uint8_t(opacity & 0xff); }

}  // namespace

// Routes the move to the held tool. Finishing a tool sets which_tool_ to 0 in mid-drag, so the
// rest of that drag does nothing until a new touch picks something up.
void phase_2::onTouchMoved(Touch* touch, Event*) {
  const Vec2 p = record(touch);
  if (which_tool_ <= 0) return;
  const Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
  switch (which_tool_) {
    case 1:
      return moveTrimmer(p, previous);
    case 2:
      return moveWaxStick(p, previous);
    case 3:
      return moveWaxStrip(p);
    case 4:
      return moveLotion(p);
    case 5:
      return moveSoap(p);
    case 6:
      return moveShower(p);
    case 7:
      return moveTowel(p);
    default:
      return;
  }
}

Vec2 phase_2::offset(float x, float y) const { return {x * designScaleX(), y * designScaleY()}; }

// Moves arrive far more often than a rub should sound, so the lock drops further calls until
// sound.delay has passed; letGo() opens it sooner. The id is kept in tool_sound_ so that a finish
// or a lift can stop the sound.
void phase_2::startRubSound(int tool) {
  if (sound_lock_) return;
  const RubSound sound = rubSoundOf(tool);
  if (!sound.file) return;
  sound_lock_ = true;
  tool_sound_ = AudioEngine::instance().playEffect(sound.file);
  scheduleOnce([this](float dt) { Sound_Allow(dt); }, sound.delay, "Sound_Allow");
}

// A mark's opacity serves as its "not yet passed" flag: 255 counts, and 150 afterwards keeps it
// from counting twice. second_tool_entry() sets the marks back to 255, so the wax stick can use
// them again.
void phase_2::passHiddenMarks(bool growStubble) {
  const Rect brush = brush_->getBoundingBox();
  for (Sprite* mark : hidden_marks_) {
    if (!brush.intersects(mark->getBoundingBox()) || mark->getOpacity() <= 249) continue;
    mark->setOpacity(150);
    ++Hidden_CNT_;
    log("Hidden_CNT %d", Hidden_CNT_);
    if (growStubble) {
      // The short hair fades in under the long hair as it is cut.
      stubble_->setOpacity(uint8_t(std::min(255, int(float(stubble_->getOpacity()) + 3.6f))));
      log("leg_cut_hair Opacity %d", int(stubble_->getOpacity()));
    }
  }
}

void phase_2::moveTrimmer(Vec2 p, Vec2 previous) {
  Sprite* trimmer = toolImage(1);
  startRubSound(1);
  trimmer->setPosition(p + offset(0, 20));
  // The hidden brush only lends its box for the mark test, centred at p + (-51, 40) in design
  // units. The visible cutting is done by scratch() along the finger's path.
  brush_->setPosition(trimmer->getPosition() + offset(-51, 20));
  scratcher_.scratch(scratch_layer_, p, previous, offset(-50, 50), 1.3f * designScaleX(),
                     1.3f * designScaleY());
  passHiddenMarks(true);
  // Done from a count of 79 on. Lifts of the finger count too, so fewer marks may be enough. The
  // hair's opacity is the once-only flag: it drops to 254 below, which nobody sees because the
  // hair sprite itself is hidden.
  if (Hidden_CNT_ <= 78 || hair_->getOpacity() != 255) return;

  AudioEngine::instance().stopEffect(tool_sound_);
  // Each mark adds only 3, as the 3.6 is cut to a whole number, so 79 marks would leave 237. It
  // must be full before second_tool_entry() draws the stubble into the scratch layer.
  stubble_->setOpacity(255);
  hair_->setOpacity(254);
  Particle_Call(hair_->getPosition());
  // Removes the hair left over, since second_tool_entry() draws the leg and stubble into this same
  // texture.
  scratch_layer_->clear(0, 0, 0, 0);
  brush_->setPosition(kParkingPoint);
  trimmer->setTexture(kTools[0].stripImage);
  trimmer->setPosition(panelSlot());
  trimmer->setLocalZOrder(tool_zorder_);
  // onTouchBegan() picks up only images at opacity 255, so 254 keeps the trimmer from being
  // grabbed while it slides out.
  trimmer->setOpacity(254);
  which_tool_ = 0;
  second_tool_entry();
}

void phase_2::moveWaxStick(Vec2 p, Vec2 previous) {
  startRubSound(2);
  wax_stick_->setPosition(p + offset(0, 20));
  brush_->setPosition(p + offset(-51, 40));
  scratcher_.scratch(scratch_layer_, p, previous, offset(-50, -30), 1.3f * designScaleX(),
                     1.3f * designScaleY());
  passHiddenMarks(false);
  // Same threshold as the trimmer, on a counter that second_tool_entry() restarted; here the wax
  // layer's opacity is the once-only flag.
  if (Hidden_CNT_ <= 78 || wax_layer_->getOpacity() != 255) return;

  wax_layer_->setOpacity(254);
  Particle_Call(wax_layer_->getPosition());
  // Drops what remains of the leg and stubble picture, so the whole wax layer shows.
  scratch_layer_->clear(0, 0, 0, 0);
  brush_->setPosition(kParkingPoint);
  wax_stick_->setPosition(designPoint(kWaxStickRest.x, kWaxStickRest.y));
  wax_stick_->setLocalZOrder(tool_zorder_);
  which_tool_ = 0;
  third_tool_entry();
}

void phase_2::moveWaxStrip(Vec2 p) {
  dragged_strip_->setPosition(p + offset(0, 20));
  // No counter here: one meeting of the two centres finishes the tool.
  if (!boxAtCentre(dragged_strip_, 20).intersects(boxAtCentre(strip_on_leg_, 20))) return;

  dragged_strip_->setVisible(false);
  strip_on_leg_->setVisible(true);
  strip_on_leg_->runAction(
      Sequence::create({Animate::create({"Usepati_01.png", "Usepati_02.png", "Usepati_03.png"}, 0.35f, false),
                        Hide::create()}));
  // The red skin is fully in at 0.8 s, before the wax goes at 1 s, so the skin is never bare in
  // between.
  wax_layer_->runAction(Sequence::create({DelayTime::create(1), Hide::create(), ScaleTo::create(0, 0)}));
  red_skin_->runAction(Sequence::create({DelayTime::create(0.5f), FadeTo::create(0.3f, 255)}));
  Particle_Call(wax_layer_->getPosition());
  // Input stays off until the timer set by four_tool_entry() fires after 1.5 s, by when the 1 s
  // slide of the next tool is over.
  touch_off();
  which_tool_ = 0;
  four_tool_entry();
}

void phase_2::moveLotion(Vec2 p) {
  lotion_hand_->setPosition(p + offset(0, 20));
  // The lotion's own opacity is the progress, so lifts of the finger don't count for this tool.
  if (!lotion_hand_->getBoundingBox().intersects(boxAtCentre(lotion_layer_, 20)) ||
      lotion_layer_->getOpacity() >= 251)
    return;
  lotion_layer_->setOpacity(uint8_t(lotion_layer_->getOpacity() + 5));
  red_skin_->setOpacity(wrapping(int(red_skin_->getOpacity()) - 5));
  // The exact test works because the lotion starts at 0 and grows by 5: 50 rubbing moves reach 250
  // while the red skin falls from 255 to 5. Another step or starting value could miss it.
  if (lotion_layer_->getOpacity() != 250) return;

  lotion_layer_->setOpacity(255);
  red_skin_->setOpacity(0);
  Particle_Call(red_skin_->getPosition());
  lotion_hand_->runAction(
      Sequence::create({MoveTo::create(0.2f, toolImage(4)->getPosition()), Hide::create()}));
  touch_off();
  which_tool_ = 0;
  fifth_tool_entry();
}

void phase_2::moveSoap(Vec2 p) {
  soap_->setPosition(p + offset(0, 20));
  startRubSound(5);
  const Rect s = boxAtCentre(soap_, 4);
  for (int i = 0; i < kBubbleCount; ++i) {
    Sprite* bubble = bubbles_[size_t(i)];
    // A bubble still hidden is foam not yet made, so each one counts once.
    if (!bubble->getBoundingBox().intersects(s) || bubble->isVisible()) continue;
    // The lotion thins as foam appears: 33 bubbles take it from 255 to 90, and the finish then
    // removes the rest.
    lotion_layer_->setOpacity(wrapping(int(lotion_layer_->getOpacity()) - 5));
    which_bubble_ = i;
    bubble->setVisible(true);
    ++Hidden_CNT_;
    log("counter----------%d and which_bubble------------%d", Hidden_CNT_, which_bubble_);
    if (Hidden_CNT_ <= 33) continue;
    // Enough foam; the loop goes on, but the next tool's counter starts at 0.
    lotion_layer_->setOpacity(0);
    lotion_layer_->setVisible(false);
    lotion_layer_->setScale(0);
    Particle_Call(red_skin_->getPosition());
    soap_->runAction(Sequence::create({Hide::create(), MoveTo::create(0.2f, toolImage(5)->getPosition())}));
    toolImage(5)->setTexture(kTools[4].stripImage);
    which_tool_ = 0;
    touch_off();
    sixth_tool_entry();
  }
}

void phase_2::moveShower(Vec2 p) {
  Sprite* shower = toolImage(6);
  shower->setPosition(p + offset(300, -80));
  // The brush box now stands for the water, so it gives up the larger scale it had for scratching.
  brush_->setScale(meanDesignScale());
  // Works out to p + (-110, 10) in design units. It is set before the stop below, which therefore
  // moves only the shower. At design scale 1 the stop starts without a jump, as 65 + 300 = 365.
  brush_->setPosition(shower->getPosition() + offset(-410, 90));
  // Near the left edge the shower stops while the water keeps following the finger.
  if (p.x <= 65) shower->setPositionX(365 * designScaleX());
  for (int i = 0; i < kBubbleCount; ++i) {
    Sprite* bubble = bubbles_[size_t(i)];
    if (!bubble->getBoundingBox().intersects(brush_->getBoundingBox()) || !bubble->isVisible()) continue;
    which_bubble_ = i;
    bubble->setVisible(false);
    ++Hidden_CNT_;
    log("counter----------%d and which_bubble------------%d", Hidden_CNT_, which_bubble_);
    if (Hidden_CNT_ <= 29) continue;
    // With all bubbles hidden, the rest of the loop finds none to rinse, so the finish runs once.
    for (Sprite* b : bubbles_) b->setVisible(false);
    show_drop();
    scratch_layer_->clear(0, 0, 0, 0);
    Particle_Call(red_skin_->getPosition());
    shower->setPosition(panelSlot());
    shower->setTexture(kTools[5].stripImage);
    shower_spray_->stopSystem();
    which_tool_ = 0;
    // Locking after this call is fine: it only schedules the unlock, 1.5 s ahead.
    seven_tool_entry();
    touch_off();
    // The shower sound loops, so it has to be stopped here rather than at the next lift.
    AudioEngine::instance().stopEffect(tool_sound_);
  }
}

void phase_2::moveTowel(Vec2 p) {
  Sprite* towel = toolImage(7);
  towel->setPosition(p + offset(0, 20));
  startRubSound(7);
  const Rect t = boxAtCentre(towel, 5);
  for (Sprite* drop : drops_) {
    // Visibility is tested, not opacity, so a drop can be wiped even at the faded end of its
    // blink.
    if (!drop->getBoundingBox().intersects(t) || !drop->isVisible()) continue;
    drop->setVisible(false);
    ++Hidden_CNT_;
    log("counter------------%d", Hidden_CNT_);
    // The 13th step finishes; finishTowel() hides all drops, so the loop cannot reach it again.
    if (Hidden_CNT_ > 12) finishTowel();
  }
}

// The last tool has no hand-over: its finish opens the settings drawer instead and leaves input
// on.
void phase_2::finishTowel() {
  Particle_Call(designPoint(456.88f, 543.95f));
  for (Sprite* drop : drops_) drop->setVisible(false);
  Sprite* towel = toolImage(7);
  towel->setPosition(panelSlot());
  towel->setTexture(kTools[6].stripImage);
  towel->setOpacity(254);
  which_tool_ = 0;
  if (setting_panel* settings = panel()) settings->OpenSetting_Pannal();
  const Size window = Director::instance().getWinSize();
  ParticleSystem* celebration = ParticleSystem::create("finalparticle.plist");
  celebration->setScale(meanDesignScale());
  celebration->setPosition(window.width / 2, window.height / 2);
  addChild(celebration, 1000);
}

// Random times per drop keep them out of step, with one cycle lasting 1.8 to 2.6 s. The moves of
// -5 and +5 cancel out, so a drop doesn't drift however long it repeats.
void phase_2::show_drop() {
  Random& random = Random::shared();
  for (Sprite* drop : drops_) {
    drop->setVisible(true);
    const float fadeIn = random.uniformReal(0.5f, 0.7f), down = random.uniformReal(0.4f, 0.6f);
    const float fadeOut = random.uniformReal(0.5f, 0.7f), up = random.uniformReal(0.4f, 0.6f);
    drop->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(fadeIn, 255), MoveBy::create(down, offset(0, -5)),
                          FadeTo::create(fadeOut, 0), MoveBy::create(up, offset(0, 5))})));
  }
}
