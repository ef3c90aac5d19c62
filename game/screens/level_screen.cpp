/*
 * Lays out one picture and one title per level at once, then pages through them by swinging
 * sprites instead of rebuilding the screen. The selected level lives in the shared
 * whichCurrenLevel: init places the pictures by it, the arrows change it, and selectScreen turns
 * it into a scene. onTouchBegan tests the arrows, the stage button, home and the picture in that
 * order, and the first hit wins. Opening a level or the stage goes through a bounce that ends in
 * selectScreen or stageScreen. Both turn input on before they build the next scene.
 */
#include "game/screens/level_screen.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/bridge/bridge_class.h"
#include "game/phases/activities.h"
#include "game/phases/wedding_stage.h"
#include "game/screens/main_screen.h"

using namespace eng;

Scene* LevelScreen::createScene() { return sceneWith<LevelScreen>(); }

Scene* LevelScreen::sceneForLevel(int level) {
  const Activity* activity = activityAtLevel(level);
  return activity ? activity->createScene() : nullptr;
}

int LevelScreen::levelCount() { return int(levelPages().size()); }

bool LevelScreen::init() {
  if (!Layer::init()) return false;
  eng::SpriteFrameCache::instance().setPreferredGroup("menus");  // shared images from the menus' page
  background_ = addSprite("LS_Background.png", windowCentre(), 0);

  nextButton_ = addSprite("LS_Next.png", designPoint(700, 408), 5);
  // Opacity doubles as the arrow's state: 255 takes taps, 150 means there is no level that way.
  // arrowReady relies on these exact values.
  nextButton_->setOpacity(whichCurrenLevel == levelCount() ? 150 : 255);

  previousButton_ = addSprite("LS_Previous.png", designPoint(66, 408), 5);
  previousButton_->setOpacity(whichCurrenLevel == 1 ? 150 : 255);

  homeButton_ = addSprite("LC_Home.png", designPoint(70, 924), 5);
  // The whole bride, across from home, clear of the arrows and the picture.
  stageButton_ = addSprite("stage_button.png", designPoint(698, 924), 5);

  // One slot more than there are levels, so a level number is its own index and slot 0 stays null.
  // Each activity's level must lie in 1 to levelCount(), as it indexes both lists unchecked.
  pictures_.assign(levelCount() + 1, nullptr);
  titles_.assign(levelCount() + 1, nullptr);
  for (const Activity& activity : levelPages()) {
    const int i = activity.level;
    titles_[i] = addSprite(activity.title, designPoint(387, 840), 0);
    titles_[i]->setVisible(i == whichCurrenLevel);

    pictures_[i] = Sprite::create(activity.picture);
    // The waiting place of the levels before the current one; the branches below move the others.
    // With level 3 current, 1 and 2 wait here, 3 stands upright at (384, 400) and 4 onwards wait
    // at x 1152, one design width (768) to the right.
    pictures_[i]->setPosition(designPoint(-768, -768));
    pictures_[i]->setRotation(-90);
    setDesignScale(pictures_[i], 1);
    if (i == whichCurrenLevel) {
      pictures_[i]->setPosition(designPoint(384, 400));
      pictures_[i]->setRotation(0);
    } else if (i > whichCurrenLevel) {
      pictures_[i]->setPosition(designPoint(1152, 400));
      pictures_[i]->setRotation(90);
    }
    addChild(pictures_[i], 0);
  }

  sparkle_ = ParticleSystem::create("MV_ToolCompleteParticle.plist");
  sparkle_->setPosition(Vec2(512, 384));
  setDesignScale(sparkle_, 1);
  sparkle_->setVisible(false);
  addChild(sparkle_, 5);

  scheduleOnce([this](float dt) { KeyBackOn(dt); }, 2.0f, "KeyBackOn");
  followBannerSqueeze();
  listenToTouches();

  Touch_Disable();
  scheduleOnce([this](float dt) { Touch_Enable(dt); }, 1.0f, "Touch_Enable");
  return true;
}

void LevelScreen::selectScreen() {
  // Input goes on before the phase is built: a phase locks input for its
  // first second while it builds, and turning it on afterwards would undo that.
  Touch_Enable();
  // With no scene for the level, this screen simply stays, with input on.
  if (Scene* scene = sceneForLevel(whichCurrenLevel)) Director::instance().replaceScene(scene);
}

void LevelScreen::stageScreen() {
  Touch_Enable();  // as for a phase: the stage locks its own first second
  // No atlas group is passed for the way back, so WeddingStage::leave returns here at once instead
  // of preloading first.
  Director::instance().replaceScene(WeddingStage::createScene(&LevelScreen::createScene));
}

void LevelScreen::homeScreen() { Director::instance().replaceScene(Main_Screen::createScene()); }

bool LevelScreen::arrowReady(Sprite* arrow, Vec2 p) const {
  // Dimmed arrows (150) and arrows still wiggling ignore taps.
  return arrow->getBoundingBox().containsPoint(p) && arrow->getNumberOfRunningActions() == 0 &&
         arrow->getOpacity() == 255;
}

void LevelScreen::swing(Sprite* picture, Vec2 to, float rotation) {
  // Paging back within the second would otherwise leave two moves pulling at the same picture.
  // Both new actions are absolute, so they start from wherever the picture has got to.
  picture->stopAllActions();
  picture->runAction(Spawn::create({MoveTo::create(1.0f, to), RotateTo::create(1.0f, rotation)}));
}

void LevelScreen::wiggle(Sprite* arrow, float dx, float degrees, uint8_t endOpacity) {
  // Out and back cancel each other, so the arrow ends where it began, provided it starts from
  // rest; arrowReady sees to that. The opacity is set last, after 1 s, when the arrow either takes
  // taps again or stays dimmed.
  arrow->runAction(Sequence::create({
      Spawn::create({MoveBy::create(0.5f, Vec2(dx, 0)), RotateBy::create(0.5f, degrees)}),
      Spawn::create({MoveBy::create(0.5f, Vec2(-dx, 0)), RotateBy::create(0.5f, -degrees)}),
      FadeTo::create(0, endOpacity),
  }));
}

bool LevelScreen::onTouchBegan(Touch* touch, Event*) {
  const Vec2 p = record(touch);
  const int level = whichCurrenLevel;
  // The lists are indexed by this level below, so a value outside them ends the tap here.
  if (level < 1 || level > levelCount()) return true;

  if (arrowReady(previousButton_, p)) {
    Tap_Sound();
    nextButton_->setOpacity(255);
    titles_[level]->setVisible(false);
    swing(pictures_[level], designPoint(1152, -400), 90);
    // Judged by the level being left: from 2 the screen goes to 1, so this arrow ends dimmed at
    // 150. The next branch compares the level already updated.
    wiggle(previousButton_, -50, -90, level == 2 ? 150 : 255);
    whichCurrenLevel = level - 1;
    swing(pictures_[whichCurrenLevel], designPoint(384, 400), 0);
    titles_[whichCurrenLevel]->setVisible(true);
  } else if (arrowReady(nextButton_, p)) {
    Tap_Sound();
    previousButton_->setOpacity(255);
    titles_[level]->setVisible(false);
    swing(pictures_[level], designPoint(-384, -400), -90);
    whichCurrenLevel = level + 1;
    swing(pictures_[whichCurrenLevel], designPoint(384, 400), 0);
    wiggle(nextButton_, 50, 90, whichCurrenLevel == levelCount() ? 150 : 255);
    titles_[whichCurrenLevel]->setVisible(true);
  } else if (stageButton_->getBoundingBox().containsPoint(p)) {
    Tap_Sound();
    const float m = meanDesignScale();
    openAfterBounce(stageButton_, {m, m}, WeddingStage::kTraits.atlasGroup, [this] { stageScreen(); });
  } else if (homeButton_->getBoundingBox().containsPoint(p)) {
    Tap_Sound();
    const float m = meanDesignScale();
    // Home opens when the pulse ends, 0.5 s after the tap.
    homeButton_->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f * m), ScaleTo::create(0.4f, m),
                                             CallFunc::create([this] { homeScreen(); })}));
  } else if (pictures_[level]->getBoundingBox().containsPoint(p) && pictures_[level]->getRotation() == 0) {
    // The rotation test in this branch keeps a picture that is still swinging in from being
    // opened: it reaches 0 only at the end of its swing.
    AudioEngine::instance().playEffect("tool_particle.mp3");
    const Activity* activity = activityAtLevel(level);
    openAfterBounce(pictures_[level], {1, 1}, activity ? activity->traits->atlasGroup : "",
                    [this] { selectScreen(); });
    sparkle_->setPosition(pictures_[level]->getPosition());
    sparkle_->setVisible(true);
    sparkle_->resetSystem();
  }
  return true;
}

void LevelScreen::onKeyReleased(KeyCode key, Event*) {
  if (key != KeyCode::kBack) return;
  Touch_Disable();
  // Keys go off as well as touches, so a second press during the 1 s transition does not start
  // another.
  setKeypadEnabled(false);
  Director::instance().replaceScene(Main_Screen::createScene(), 1.0f);
}
