#pragma once

#include <vector>

#include "engine/ui/slider.h"
#include "game/phases/common/item_page_table.h"
#include "game/phases/common/item_strip.h"
#include "game/phases/common/phase_layer.h"

namespace eng {
class Sprite;
}
class SpriteWithHue;

// A phase where the child dresses the bride from a strip of thumbnails:
// Next and Back arrows page through three pages of three items, category
// buttons switch between the item sets, a tap on a thumbnail puts that item
// on (bounce, sparkle, praise) and a slider turns the background's hue.
// Phases built on it are a table (ItemPageTable) and their own names for
// the show, hide and apply steps. Sets, items and pages count from 1.
class ItemPagePhase : public PhaseLayer {
 public:
  void next_action();  // slides in the current page from the one before
  void prev_Action();  // ... from the one after
  void valueChangedCallback(eng::Ref* sender,
                            eng::ui::Slider::EventType event);  // the slider turns the background's hue

  // Shared steps that the phases' own members call.
  void showSet(int set);  // its nine thumbnails visible
  void hideSet(int set);
  void hideAllSets();
  void applySet(int set);  // bounce, overlay of the chosen item, sparkle and praise

  // What the phase shows, for tests and scripts.
  int currentPage() const { return strip_.currentPage(); }
  eng::Sprite* nextArrow() const { return next_; }
  eng::Sprite* backArrow() const { return back_; }
  eng::Sprite* overlay(int set) const;
  eng::Sprite* categoryButton(int set) const;
  eng::Sprite* thumbnail(int set, int item) const { return strip_.thumbnail(set, item); }
  eng::Layer* page(int p) const { return strip_.page(p); }
  SpriteWithHue* background() const { return background_; }
  eng::ui::Slider* slider() const { return slider_; }
  const ItemPageTable& table() const { return table_; }

 protected:
  ItemPagePhase(const PhaseTraits& traits, const ItemPageTable& table) : PhaseLayer(traits), table_(table) {}

  void buildContent() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

  // The phase's own names for a category tap and a choice; by default every
  // other set is hidden and `set` shown, and a choice is applied.
  virtual void showCategory(int set);
  virtual void chosen(int set) { applySet(set); }

 private:
  void trackTouch(eng::Touch* touch);
  bool arrowReady(eng::Sprite* arrow) const;
  void wiggle(eng::Sprite* arrow, float degrees);
  void bounce(eng::Sprite* button);
  void buildOverlays();
  void buildSlider();

  const ItemPageTable& table_;
  SpriteWithHue* background_ = nullptr;
  eng::Sprite* next_ = nullptr;
  eng::Sprite* back_ = nullptr;
  std::vector<eng::Sprite*> overlays_;    // [set - 1]
  std::vector<eng::Sprite*> categories_;  // [set - 1]
  ItemStrip strip_;
  eng::ui::Slider* slider_ = nullptr;
  eng::Vec2 pagePoint_;
};
