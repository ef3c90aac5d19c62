/*
 * Builds and runs the gear drawer and the exit popup that lie over a phase. A gear tap flips
 * drawerOpen_, sends the three buttons between the gear and their slots, and locks the menus until
 * timers release them. The level button leads to the popup, whose answers either close it or leave
 * through leave_ or the level select. The sound state is the global isSound, so it carries over
 * from one panel to the next.
 */
#include "game/shell/setting_panel.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/touch_binding.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/shell/navigation.h"
#include "game/shell/screen_effects.h"

using namespace eng;
using eng::ui::Button;
using eng::ui::Menu;
using eng::ui::MenuItemImage;
using eng::ui::TouchEventType;

namespace {
constexpr const char* kTap = "tap button.mp3";
constexpr float kJumpSeconds = 0.5f;
constexpr int kJumps = 3;
constexpr float kJumpHeight = 15;         // design points, times sy
constexpr float kGearBusySeconds = 1.8f;  // the whole drawer animation
}  // namespace

setting_panel* setting_panel::create() { return createAndInit<setting_panel>(); }

// Layouts other than 0 and 1 leave the slots untouched, at their default point.
void setting_panel::fillSlots(int layout) {
  if (layout == 0) {  // a row along the top
    gearSlot_ = designPoint(51, 958);
    levelSlot_ = designPoint(156, 958);
    soundSlot_ = designPoint(282, 958);
    moreSlot_ = designPoint(408, 958);
  } else if (layout == 1) {  // a column down the left edge
    gearSlot_ = designPoint(61, 948);
    levelSlot_ = designPoint(61, 842);
    soundSlot_ = designPoint(61, 736);
    moreSlot_ = designPoint(61, 630);
  }
}

// Reads gearSlot_, so fillSlots() must have run. The gear has the highest z of the four, 100, and
// covers the others while they wait.
Menu* setting_panel::addButton(MenuItemImage* item, int z) {
  setDesignScale(item, 1);
  Menu* menu = Menu::create(item);
  menu->setPosition(gearSlot_);  // every drawer button waits behind the gear
  addChild(menu, z);
  return menu;
}

bool setting_panel::init() {
  if (!Layer::init()) return false;
  fillSlots(how_open);

  gearItem_ = MenuItemImage::create("setting.png", "setting.png", [this](Ref* s) { settingAction(s); });
  gearMenu_ = addButton(gearItem_, 100);
  moreItem_ = MenuItemImage::create("More_Game.png", "More_Game.png", [this](Ref* s) { MoreGames(s); });
  moreMenu_ = addButton(moreItem_, 99);
  levelItem_ = MenuItemImage::create("Menu.png", "Menu.png", [this](Ref* s) { levelAction(s); });
  levelMenu_ = addButton(levelItem_, 98);

  // The picture and the volumes are both set from isSound here, so a new panel matches the choice
  // made on an earlier one.
  const char* speaker = isSound == 1 ? "Main_Speaker_ON.png" : "Main_Speaker_Off.png";
  applySound(isSound == 1);
  soundItem_ = MenuItemImage::create(speaker, speaker, [this](Ref* s) { soundAction(s); });
  soundMenu_ = addButton(soundItem_, 97);

  buildExitPopup();
  enableAllButton();

  // The panel only watches touches; it claims them but never swallows them.
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch* t, Event*) {
    touchPoint_ = convertToNodeSpace(t->getLocation());
    return true;
  };
  listener->onTouchMoved = [this](Touch* t, Event*) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
  listener->onTouchEnded = [this](Touch* t, Event*) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
  listener->onTouchCancelled = listener->onTouchEnded;
  bindTouches(listener, this);

  scheduleOnce([this](float dt) { KeyBackOn(dt); }, 2.0f, "KeyBackOn");
  ShowStartAD();
  return true;
}

// Popup parts are placed and scaled in design units themselves, so the layer holding them opens to
// a plain scale of 1.
void setting_panel::buildExitPopup() {
  exitPopup_ = Layer::create();
  exitPopup_->setScale(0);        // hidden until asked for; scales about the screen centre
  exitPopup_->setVisible(false);  // and not drawn at all while it is that small
  addChild(exitPopup_, 1000);

  const Vec2 c = windowCentre();
  const float sx = designScaleX();
  auto button = [this](const char* file, Vec2 at, float scale, int tag) {
    Button* b = Button::create(file, file);
    b->setPosition(at);
    setDesignScale(b, scale);
    b->setTag(tag);
    b->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
    exitPopup_->addChild(b, 300);
  };
  button("Tv_PopupBG.png", c, 1.2f, kBackdropTag);  // only catches touches
  button("UP_ExitYes.png", Vec2(c.x + 300 * sx, c.y + 160 * sx), 1, kYesTag);
  button("UP_ExitNo.png", Vec2(c.x + 300 * sx, c.y), 1, kNoTag);
  button("UP_MoreGamesButon.png", Vec2(c.x + 300 * sx, c.y - 160 * sx), 1, kMoreGamesTag);

  question_ = Sprite::create("Up_TextExitPopup.png");
  question_->setPosition(Vec2(c.x, designPoint(0, 936).y));
  // One mean factor for both axes keeps the lettering in proportion where the x and y design
  // scales differ.
  question_->setScale(0.7f * meanDesignScale());
  exitPopup_->addChild(question_, 300);
}

void setting_panel::setQuestion(const std::string& image) { question_->setTexture(image); }

void setting_panel::applySound(bool on) { applySoundVolumes(on); }

// Two guards stop a second tap: the running-action check covers a turn or pulse in progress, and
// the gear menu stays disabled until enable_setting() runs at 1.8 s.
void setting_panel::settingAction(Ref*) {
  if (gearItem_->getNumberOfRunningActions() > 0) return;
  AudioEngine::instance().playEffect(kTap);
  disble_setting();
  if (drawerOpen_)
    SettingOFF();
  else
    SettingON();
}

// The delays used, 0.2, 0.7 and 1.2 s, are one jump length apart, so each button lands as the next
// one leaves.
void setting_panel::jump(Menu* menu, float delay, Vec2 to) {
  menu->runAction(Sequence::create(
      {DelayTime::create(delay), JumpTo::create(kJumpSeconds, to, kJumpHeight * designScaleY(), kJumps)}));
}

// The turn and the pulse run side by side on the gear. Old actions are stopped first so that they
// don't compete with the new ones. With thenDisableDrawer the drawer menus are switched off once
// more when the turn ends, at 0.7 s.
void setting_panel::turnGear(float degrees, bool thenDisableDrawer) {
  gearItem_->stopAllActions();
  std::vector<FiniteTimeAction*> turn{RotateBy::create(0.7f, degrees)};
  if (thenDisableDrawer) turn.push_back(CallFunc::create([this] { disbleAllButton(); }));
  gearItem_->runAction(Sequence::create(turn));
  pulse(gearItem_, 1.1f, 0.1f);
}

// The drawer menus are off while they fly and come back on together with the gear, at 1.8 s.
void setting_panel::SettingON() {
  drawerOpen_ = true;
  disbleAllButton();
  turnGear(-360, false);
  jump(levelMenu_, 0.2f, levelSlot_);
  jump(soundMenu_, 0.7f, soundSlot_);
  jump(moreMenu_, 1.2f, moreSlot_);
  scheduleOnce([this](float dt) { enable_setting(dt); }, kGearBusySeconds, "enable_setting");
  scheduleOnce([this](float dt) { enableAllButton(dt); }, kGearBusySeconds, "enableAllButton");
}

// drawerOpen_ changes as the closing starts, not when the last button has landed.
void setting_panel::SettingOFF() {
  drawerOpen_ = false;
  turnGear(360, true);
  disbleAllButton();
  jump(levelMenu_, 0.2f, gearSlot_);
  jump(soundMenu_, 0.7f, gearSlot_);
  jump(moreMenu_, 1.2f, gearSlot_);
  // Closed, the drawer buttons stay off.
  scheduleOnce([this](float dt) { enable_setting(dt); }, kGearBusySeconds, "enable_setting");
}

// The level button shrinks and grows in a 2 s cycle with no end of its own; only stopping the
// item's actions ends it.
void setting_panel::OpenSetting_Pannal() {
  if (!drawerOpen_) SettingON();
  const float sx = designScaleX(), sy = designScaleY();
  levelItem_->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(1.0f, 0.9f * sx, 0.9f * sy), ScaleTo::create(1.0f, sx, sy)})));
}

// The drawer menus go off at once, so no other drawer button can be tapped during the 0.2 s pulse
// or behind the popup. HideExitPopup() turns them on again.
void setting_panel::levelAction(Ref*) {
  disbleAllButton();
  AudioEngine::instance().playEffect(kTap);
  const float sx = designScaleX(), sy = designScaleY();
  levelItem_->runAction(
      Sequence::create({ScaleTo::create(0.1f, 0.9f * sx, 0.9f * sy), ScaleTo::create(0.1f, sx, sy),
                        CallFunc::create([this] { ShowExitPopup(); })}));
}

// With isSound at 1, `on` is false: the off picture is shown, the volumes follow, and isSound
// becomes 0. The next tap reverses all three.
void setting_panel::soundAction(Ref*) {
  AudioEngine::instance().playEffect(kTap);
  pulse(soundItem_, 0.9f, 0.1f);
  const bool on = isSound == 0;
  const char* speaker = on ? "Main_Speaker_ON.png" : "Main_Speaker_Off.png";
  soundItem_->setNormalImage(speaker);
  soundItem_->setSelectedImage(speaker);
  applySound(on);
  isSound = on ? 1 : 0;
}

void setting_panel::MoreGames(Ref*) { AdServiceBridge::Show_MoreGames(); }

void setting_panel::ShowExitPopup() {
  isExitPopupVisible = true;
  AdServiceBridge::Hide_Banner();
  AdServiceBridge::Show_BoxAD_Landscape_Right();
  // Drops a closing animation still under way; its final Hide would otherwise make the reopened
  // popup vanish.
  exitPopup_->stopAllActions();
  exitPopup_->setVisible(true);
  // Listeners hear true only after the 0.2 s growth, when the popup has reached full size.
  exitPopup_->runAction(
      Sequence::create({ScaleTo::create(0.2f, 1.0f), CallFunc::create([this] { tellStanding(true); })}));
}

void setting_panel::HideExitPopup() {
  isExitPopupVisible = false;
  // Told before the shrinking starts, so the screen below can be live again by the time it shows.
  tellStanding(false);
  enableAllButton();
  AdServiceBridge::Show_Banner();
  AdServiceBridge::Hide_BoxAD();
  // Also cancels an unfinished opening, whose callback would report the popup as standing after it
  // was told to close.
  exitPopup_->stopAllActions();
  exitPopup_->runAction(Sequence::create({ScaleTo::create(0.2f, 0.0f), Hide::create()}));
}

// Pressing, moving and cancelling are ignored; only a completed tap counts. lastTag_ is stored
// before the switch, so a tap on the backdrop is recorded too.
void setting_panel::onButtonClick(Ref* sender, TouchEventType event) {
  if (event != TouchEventType::kEnded) return;
  auto* node = dynamic_cast<Node*>(sender);
  if (!node) return;
  lastTag_ = node->getTag();
  switch (lastTag_) {
    case kYesTag:
      AudioEngine::instance().playEffect(kTap);
      AdServiceBridge::Show_Banner();
      AdServiceBridge::Hide_BoxAD();
      // A handler given to setLeave() replaces the level select entirely; it must do the whole
      // scene change itself.
      if (leave_)
        leave_();
      else
        replace_level();
      break;
    case kNoTag:
      AudioEngine::instance().playEffect(kTap);
      HideExitPopup();
      break;
    case kMoreGamesTag:
      AudioEngine::instance().playEffect(kTap);
      AdServiceBridge::Show_MoreGames();
      break;
    default:  // the backdrop only keeps touches from the phase below
      break;
  }
}

// With no maker installed the scene is null and the current screen simply stays.
void setting_panel::replace_level() {
  if (Scene* levels = makeLevelSelect()) Director::instance().replaceScene(levels);
}

void setting_panel::enableAllButton(float) {
  soundMenu_->setEnabled(true);
  moreMenu_->setEnabled(true);
  levelMenu_->setEnabled(true);
}

void setting_panel::disbleAllButton(float) {
  soundMenu_->setEnabled(false);
  moreMenu_->setEnabled(false);
  levelMenu_->setEnabled(false);
}

void setting_panel::enable_setting(float) { gearMenu_->setEnabled(true); }

void setting_panel::disble_setting(float) { gearMenu_->setEnabled(false); }

void setting_panel::ShowStartAD() { AdServiceBridge::Show_InterstitialAD(); }

void setting_panel::KeyBackOn(float) { setKeypadEnabled(true); }
