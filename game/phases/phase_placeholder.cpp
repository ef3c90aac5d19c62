/*
 * Builds a scene around one layer that shows a phase's name and "Coming soon!" on the level-select
 * background. createScene makes the layer and passes the number to initWithPhase, which places the
 * labels and sprites and turns input on. A touch on the home button or a release of the back key
 * then replaces the scene with a new level select.
 */
#include "game/phases/phase_placeholder.h"

#include <string>

#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/screens/level_screen.h"

using namespace eng;

namespace {
// Indexed directly by the phase number, so initWithPhase needs 0 to 6; phase 4 reads "Hair Style"
// and entry 0 is an empty title.
const char* const kActivities[7] = {"",           "Hand Mehndi", "Leg Care", "Leg Mehndi",
                                    "Hair Style", "Dress Up",    "Makeup"};
}

Scene* phase_placeholder::createScene(int phase) {
  Scene* scene = Scene::create();
  auto* layer = new phase_placeholder();
  // If init fails the layer is released here and the caller still gets a scene, only without this
  // layer.
  if (layer->initWithPhase(phase)) {
    layer->autorelease();
    scene->addChild(layer);
  } else {
    layer->release();
  }
  return scene;
}

bool phase_placeholder::initWithPhase(int phase) {
  if (!ScreenLayer::init()) return false;
  phase_ = phase;
  setName("phase_" + std::to_string(phase));
  addSprite("LS_Background.png", windowCentre(), 0);
  Label* title = Label::createWithTTF(kActivities[phase], "BD_Cartoon_Shout_0.ttf", 72);
  title->setTextColor(Color4B{200, 30, 90, 255});
  title->setPosition(designPoint(384, 560));
  addChild(title, 1);
  Label* soon = Label::createWithTTF("Coming soon!", "BD_Cartoon_Shout_0.ttf", 48);
  soon->setTextColor(Color4B{120, 60, 20, 255});
  soon->setPosition(designPoint(384, 460));
  addChild(soon, 1);
  // A way back a child can see, besides the back key.
  home_ = addSprite("LC_Home.png", designPoint(70, 924), 2);
  listenToTouches();

  followBannerSqueeze();
  Touch_Enable();
  KeyBackOn();
  return true;
}

bool phase_placeholder::onTouchBegan(Touch* touch, Event*) {
  if (home_->getBoundingBox().containsPoint(record(touch)))
    Director::instance().replaceScene(LevelScreen::createScene());
  return true;
}

void phase_placeholder::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::kBack) Director::instance().replaceScene(LevelScreen::createScene());
}
