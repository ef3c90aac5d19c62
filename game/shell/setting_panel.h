#pragma once

#include <functional>
#include <string>

#include "engine/scene/layer.h"

namespace eng {
class Event;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Menu;
class MenuItemImage;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

// The overlay every phase puts on top of its content: a gear that opens a
// drawer of three buttons (level/exit, sound, more games) and an exit popup
// (yes: back to the level select, no, more games). Its layout follows the
// global how_open read while it is built: 1 a column down the left edge, 0 a
// row along the top. Building it requests an interstitial.
class setting_panel : public eng::Layer {
 public:
  static constexpr int kBackdropTag = 500, kYesTag = 501, kNoTag = 502, kMoreGamesTag = 503;

  static setting_panel* create();  // built and auto-released; null if building fails

  void settingAction(eng::Ref* sender);          // gear: opens or closes the drawer; ignored while it turns
  void SettingON();                              // opens the drawer
  void SettingOFF();                             // gathers the drawer back behind the gear
  void OpenSetting_Pannal();                     // opens it if closed; the level button pulses for ever
  void levelAction(eng::Ref* sender = nullptr);  // level button pulse, then the exit popup
  void soundAction(eng::Ref* sender);            // sound on/off (isSound and the volumes)
  void MoreGames(eng::Ref* sender = nullptr);    // the cross-promotion page
  void ShowExitPopup();
  void HideExitPopup();
  void onButtonClick(eng::Ref* sender, eng::ui::TouchEventType event);  // the popup's buttons
  void replace_level();                                                 // the level select, no transition
  // What the exit popup's yes does instead of replace_level() (a screen
  // opened from more than one place goes back where it came from).
  void setLeave(std::function<void()> leave) { leave_ = std::move(leave); }
  // Told true once the exit popup stands open, false as it starts to close:
  // the screen under it can then be drawn from one picture meanwhile.
  void setPopupStanding(std::function<void(bool)> standing) { standing_ = std::move(standing); }
  // The popup's question, an image in its style; "Up_TextExitPopup.png"
  // ("Back to the levels?") unless a screen that leaves elsewhere says so.
  void setQuestion(const std::string& image);
  void enableAllButton(float dt = 0);  // the three drawer menus on
  void disbleAllButton(float dt = 0);  // ... and off
  void enable_setting(float dt = 0);   // the gear menu on
  void disble_setting(float dt = 0);   // ... and off
  void ShowStartAD();                  // an interstitial
  void KeyBackOn(float dt = 0);        // key handling on (the panel itself ignores keys)

  // For tests and the phases.
  const eng::Sprite* question() const { return question_; }
  bool isDrawerOpen() const { return drawerOpen_; }
  int lastButtonTag() const { return lastTag_; }
  eng::Layer* exitPopup() const { return exitPopup_; }
  eng::ui::MenuItemImage* gearItem() const { return gearItem_; }
  eng::ui::MenuItemImage* levelItem() const { return levelItem_; }
  eng::ui::MenuItemImage* soundItem() const { return soundItem_; }
  eng::ui::MenuItemImage* moreGamesItem() const { return moreItem_; }
  eng::ui::Menu* gearMenu() const { return gearMenu_; }
  eng::ui::Menu* levelMenu() const { return levelMenu_; }
  eng::ui::Menu* soundMenu() const { return soundMenu_; }
  eng::ui::Menu* moreGamesMenu() const { return moreMenu_; }
  eng::Vec2 gearSlot() const { return gearSlot_; }
  eng::Vec2 levelSlot() const { return levelSlot_; }
  eng::Vec2 soundSlot() const { return soundSlot_; }
  eng::Vec2 moreGamesSlot() const { return moreSlot_; }

 protected:
  bool init() override;

 private:
  void fillSlots(int layout);
  eng::ui::Menu* addButton(eng::ui::MenuItemImage* item, int z);
  void buildExitPopup();
  void jump(eng::ui::Menu* menu, float delay, eng::Vec2 to);
  void turnGear(float degrees, bool thenDisableDrawer);
  static void applySound(bool on);

  eng::ui::MenuItemImage* gearItem_ = nullptr;
  eng::ui::Menu* gearMenu_ = nullptr;
  eng::ui::MenuItemImage* levelItem_ = nullptr;
  eng::ui::Menu* levelMenu_ = nullptr;
  eng::ui::MenuItemImage* soundItem_ = nullptr;
  eng::ui::Menu* soundMenu_ = nullptr;
  eng::ui::MenuItemImage* moreItem_ = nullptr;
  eng::ui::Menu* moreMenu_ = nullptr;
  eng::Vec2 gearSlot_, levelSlot_, soundSlot_, moreSlot_;
  bool drawerOpen_ = false;
  int lastTag_ = 0;
  eng::Layer* exitPopup_ = nullptr;
  eng::Sprite* question_ = nullptr;
  std::function<void()> leave_;
  std::function<void(bool)> standing_;
  void tellStanding(bool standing) {
    if (standing_) standing_(standing);
  }
  eng::Vec2 touchPoint_;
};
