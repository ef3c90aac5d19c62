/*
 * Shows the title art between menus and leaves by a timer, not by a tap. init picks one of two
 * courses by the shared isFirstTimeLoad: the first pass preloads the menus' images under a 7 s bar
 * and goes to the title screen, later ones run Full_Add and go to the level select after 2 s.
 * Full_Add keeps its count in isFullAdShow, which outlives each screen.
 */
#include "game/screens/loading_add.h"

#include <algorithm>

#include "engine/actions/progress_from_to.h"
#include "engine/director/director.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/app/texture_residency.h"
#include "game/bridge/bridge_class.h"
#include "game/screens/level_screen.h"
#include "game/screens/main_screen.h"
#include "game/screens/title_art.h"

using namespace eng;

Scene* loading_add::createScene() { return sceneWith<loading_add>(); }

std::vector<std::string> loading_add::firstImages() {
  std::vector<std::string> files;
  for (const char* name : {"bg_main.png", "Main_Popup.png", "title_word_1.png", "Progress_back.png"}) {
    // Several images can lie in one file, so each file is listed once, in the order first met.
    std::string file = SpriteFrameCache::instance().fileFor(name);
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

bool loading_add::init() {
  if (!Layer::init()) return false;

  background_ = addSprite("bg_main.png", windowCentre(), 0);

  popup_ = addSprite("Main_Popup.png", designPoint(271, 808), 0);
  addTitleWords(popup_, titleWords_);

  label_ = Label::createWithTTF("Loading...", "BD_Cartoon_Shout_0.ttf", 50);
  label_->setHorizontalAlignment(TextHAlignment::kLeft);
  label_->setVerticalAlignment(TextVAlignment::kTop);
  label_->setTextColor(Color4B{0, 0, 0, 255});
  label_->setPosition(designPoint(390, 137));
  setDesignScale(label_, 1);
  addChild(label_, 20);

  barBack_ = addSprite("Progress_back.png", designPoint(384, 234), 2);

  progressBar_ = ProgressTimer::create(Sprite::create("Progress_bar.png"));
  progressBar_->setType(ProgressTimer::Type::kBar);
  progressBar_->setMidpoint(Vec2(0, 1));
  progressBar_->setBarChangeRate(Vec2(1, 0));  // fills from the left edge
  progressBar_->setPercentage(0);
  progressBar_->setPosition(designPoint(384, 234));
  addChild(progressBar_, 3);

  // Despite its name, the flag is false on the first pass and true on every later one.
  if (isFirstTimeLoad) {
    label_->setVisible(false);
    barBack_->setVisible(false);
    progressBar_->setVisible(false);
    // A delay of 0 puts this off to the next update, after init has returned.
    scheduleOnce([this](float dt) { Full_Add(dt); }, 0.0f, "Full_Add");
    scheduleOnce([this](float dt) { ReplaceScene(dt); }, 2.0f, "ReplaceScene");
  } else {
    isFirstTimeLoad = true;
    // The first loading screen decodes the menus' images ahead of need (on a
    // worker thread, one upload a frame); each phase's come while its level
    // picture bounces.
    residency::preload(residency::kMenus);
    // The bar follows the clock, not the decoding: it reads 50 after 3.5 s however much is done.
    // Its 7 s must match the timer below, so that it is full when the screen changes.
    progressBar_->runAction(ProgressFromTo::create(7.0f, 0, 100));
    scheduleOnce([this](float dt) { ReplaceToMainScreen(dt); }, 7.0f, "ReplaceToMainScreen");
  }

  followBannerSqueeze();
  listenToTouches();  // touches are only recorded here
  return true;
}

void loading_add::ReplaceToMainScreen(float) {
  // This has to come before createScene, which builds sprites from those images.
  TextureCache::instance().finishPreloads();  // what a slow device has not done in 7 s, once, here
  Director::instance().replaceScene(Main_Screen::createScene());
}

void loading_add::ReplaceScene(float) { Director::instance().replaceScene(LevelScreen::createScene(), 1.0f); }

void loading_add::Full_Add(float) {
  // Starting from 0, the first pass stores 1 and shows nothing; the second makes n 2, sets the
  // count back to 0 and asks for the ad.
  const int n = isFullAdShow + 1;
  if (n > 1) {
    isFullAdShow = 0;
    BridgeClass::admobFullAd();
  } else {
    isFullAdShow = n;
  }
}
