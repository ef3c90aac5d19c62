#include "engine/demo/demo_layer.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/demo/demo_buddy.h"
#include "engine/demo/demo_colour.h"
#include "engine/demo/demo_palette.h"
#include "engine/demo/demo_size_slider.h"
#include "engine/demo/demo_sparkles.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace eng {

namespace {
// Layout in design points (768 x 1024, origin bottom left).
const Vec2 kBuddyFeet(350, 262);  // on the meadow's crest
const Vec2 kSliderMiddle(74, 520);
const Vec2 kPaletteCorner(590, 214);
const Vec2 kTitle(384, 950);
const Vec2 kHint(384, 876);
constexpr float kSmallest = 0.6f, kLargest = 1.3f;
const Color4B kInk{91, 42, 134, 255};  // deep plum: reads on the pale sky
}  // namespace

Scene* DemoLayer::createScene() {
  Scene* scene = Scene::create();
  scene->addChild(DemoLayer::create());
  return scene;
}

DemoLayer* DemoLayer::create() {
  auto* layer = new DemoLayer();
  layer->init();
  layer->autorelease();
  return layer;
}

bool DemoLayer::init() {
  if (!Layer::init()) return false;
  addScenery();
  addControls();
  listenForTaps();
  sayWhichFrameF12Saves();
  setKeypadEnabled(true);
  return true;
}

void DemoLayer::addScenery() {
  const Size win = Director::instance().getWinSize();
  Sprite* sky = Sprite::create("demo_bg.png");
  sky->setPosition(win.width / 2, win.height / 2);
  sky->setName("backdrop");
  addChild(sky, -10);

  ParticleSystem* bubbles = ParticleSystem::create("demo_bubbles.plist");
  bubbles->setPosition(win.width / 2, 170);
  bubbles->setName("bubbles");
  addChild(bubbles, -5);

  // A white copy a little below the title lifts it off the sky.
  for (int lift : {0, 1}) {
    Label* title = Label::createWithTTF("Engine demo", "demo_font.ttf", 84);
    title->setTextColor(lift ? kInk : Color4B{255, 255, 255, 210});
    title->setPosition(kTitle.x, kTitle.y - (lift ? 0 : 5));
    title->setName(lift ? "title" : "title_lift");
    addChild(title, 5);
  }
  Label* hint = Label::createWithTTF("Tap anywhere for sparkles!", "demo_font.ttf", 34);
  hint->setTextColor(Color4B{kInk.r, kInk.g, kInk.b, 200});
  hint->setPosition(kHint);
  hint->setName("hint");
  addChild(hint, 5);

  buddy_ = DemoBuddy::create();
  buddy_->setPosition(kBuddyFeet);
  buddy_->setName("buddy");
  buddy_->paint(demoColours().front().tint);
  addChild(buddy_, 0);

  sparkles_ = DemoSparkles::create("demo_sparkle.plist", "demo_glints.plist");
  sparkles_->setName("sparkles");
  addChild(sparkles_, 20);
}

void DemoLayer::addControls() {
  sizeSlider_ =
      DemoSizeSlider::create(kSmallest, kLargest, 1.0f, [this](float scale) { buddy_->setScale(scale); });
  sizeSlider_->setPosition(kSliderMiddle);
  sizeSlider_->setName("size");
  addChild(sizeSlider_, 10);

  palette_ = DemoPalette::create([this](const DemoColour& colour) { paintBuddy(colour); });
  palette_->setPosition(kPaletteCorner);
  palette_->setName("colours");
  addChild(palette_, 10);
}

void DemoLayer::paintBuddy(const DemoColour& colour) {
  buddy_->paint(colour.tint);
  sparkles_->setColour(colour.tint);
  sparkles_->burstAt(buddy_->middleInParent());
  AudioEngine::instance().playEffect("demo_chime.mp3");
  log("demo colour %s", colour.name.c_str());
}

void DemoLayer::listenForTaps() {
  // The controls are drawn above the layer, so they are asked first and keep
  // their own touches; every other touch lands here.
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    const Vec2 at = touch->getLocation();
    if (buddy_->hitTest(at)) buddy_->poke();
    sparkles_->burstAt(convertToNodeSpace(at));
    AudioEngine::instance().playEffect("demo_pop.mp3");
    log("demo sparkles %.0f %.0f", at.x, at.y);
    return true;
  };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void DemoLayer::sayWhichFrameF12Saves() {
  // The desktop saves the next frame drawn when F12 goes down. Saying which
  // frame that is lets a runner `shot` after as many frames be compared with
  // it, picture for picture.
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [](KeyCode key, Event*) {
    if (key == KeyCode::kF12)
      log("demo frame %llu", static_cast<unsigned long long>(Director::instance().getFrameCount() + 1));
  };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void DemoLayer::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::kBack) log("demo back");
}

}  // namespace eng
