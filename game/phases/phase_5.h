#pragma once

#include <array>

#include "engine/ui/widget.h"
#include "game/phases/common/phase_layer.h"
#include "game/phases/phase_5_tables.h"

namespace eng {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace eng
namespace eng::ui {
class Button;
class ScrollView;
}  // namespace eng::ui
class LookItemPanel;

// Level 6, dress-up: the bride in the middle, wearing what she was given
// here and in the makeup; on the right four category buttons (dress,
// necklace with earrings, hair, bracelets) behind a door the left arrow
// slides open, on the left the chosen category's ten thumbnails scrolling
// behind a second door. A tapped thumbnail puts the item on her, a second
// tap takes it off. The choices are kept in dreesup_indian_values (hair,
// necklace and earrings in the makeup's map too); once all four categories
// have been worn a celebration plays.
class phase_5 : public PhaseLayer {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_5",
                                       .howOpen = 0,
                                       .panel = &setting_phase_5,
                                       .praise = PraiseRule::kHalfTheTime,
                                       .backKeyDelay = 1.0f,
                                       .unlockName = "touch_on",
                                       .sparkle = SparkleKind::kNone,
                                       .backdropBelowZ = 1};
  static constexpr int kArrowTag = 0;

  phase_5() : PhaseLayer(kTraits) {}
  static eng::Scene* createScene() { return sceneWith<phase_5>(); }

  // Every button of the scene: the item panel's arrow (tag 0), the category
  // buttons (1..4) and the items (10 c + i); acts on touch-ended only.
  void onButtonClick(eng::Ref* sender, eng::ui::TouchEventType type);
  // The item panel comes in on the category tapped last, its items falling
  // into their column; nothing when that category is already open.
  void show_panel();
  // Item `item` of the current category goes on the bride.
  void changeTexture(int item);

  // What the phase shows, for tests and scripts.
  int currentCategory() const { return category_; }
  int lastTag() const { return lastTag_; }
  int currentItem() const { return item_; }
  bool isSelected(int category, int item) const;
  bool isCategoryDone(int category) const { return isCategory(category) && done_[category]; }
  bool finalShown() const { return finalShown_; }
  bool leftDoorOpen() const { return leftOpen_; }
  eng::Node* character() const { return character_; }
  eng::Sprite* wearable(Wearable kind) const { return worn_[int(kind)]; }
  eng::Layer* categoryPanel() const { return categoryPanel_; }
  eng::Sprite* leftDoor() const { return leftDoor_; }
  eng::Sprite* leftArrow() const { return leftArrow_; }
  LookItemPanel* itemPanel() const { return itemPanel_; }
  eng::ui::Button* categoryButton(int category) const;
  eng::ui::ScrollView* itemColumn(int category) const;
  eng::ui::Button* itemButton(int category, int item) const;
  eng::ParticleSystem* sparkle() const { return sparkle_; }
  eng::ParticleSystem* celebration() const { return celebration_; }
  eng::Sprite* stageButton() const { return stageButton_; }  // comes in after the celebration

 protected:
  void buildContent() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;  // the left door

 private:
  void buildCharacter();
  void buildCategoryPanel();
  void buildItemPanel();
  void dropIn(int category);
  void tapItem(int item);
  void takeOff(int category);
  void setCategoriesTouchable(bool touchable);
  void showStageButton();
  bool leftDoorRestsOpen() const;

  eng::Node* character_ = nullptr;
  std::array<eng::Sprite*, 6> worn_{};  // by Wearable
  eng::Layer* categoryPanel_ = nullptr;
  eng::Sprite* leftDoor_ = nullptr;
  eng::Sprite* leftArrow_ = nullptr;
  LookItemPanel* itemPanel_ = nullptr;
  std::array<eng::ui::Button*, kDressUpCategoryCount + 1> categories_{};
  std::array<eng::ui::ScrollView*, kDressUpCategoryCount + 1> columns_{};
  std::array<std::array<eng::ui::Button*, kDressUpItemCount + 1>, kDressUpCategoryCount + 1> items_{};
  eng::ParticleSystem* sparkle_ = nullptr;
  eng::ParticleSystem* celebration_ = nullptr;
  eng::Sprite* stageButton_ = nullptr;

  int category_ = 1;
  int lastTag_ = 0;
  int item_ = 0;
  bool leftOpen_ = false;
  std::array<std::array<bool, kDressUpItemCount + 1>, kDressUpCategoryCount + 1> selected_{};
  std::array<bool, kDressUpCategoryCount + 1> done_{};
  bool finalShown_ = false;
};
