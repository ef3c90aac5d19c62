#pragma once

#include <array>

#include "engine/ui/widget.h"
#include "game/phases/common/phase_layer.h"
#include "game/phases/phase_6_tables.h"

namespace eng {
class Layer;
class Sprite;
}  // namespace eng
namespace eng::ui {
class Button;
class ScrollView;
}  // namespace eng::ui
class LookItemPanel;

// Level 4, makeup: the bride's face in the middle, ten makeup tools in a
// scroll column behind a sliding door on the left, and along the bottom a
// fan of three of the chosen tool's nine looks, paged with Next and Back.
// A tapped look goes on her at once with a sparkle, is kept in
// mackup_values (hair, necklace and earrings in the dress-up's map too) and
// is there again when the phase is entered again.
class phase_6 : public PhaseLayer {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_6",
                                       .howOpen = 0,
                                       .panel = &setting_phase_6,
                                       .praise = PraiseRule::kAlways,
                                       .backKeyDelay = 2.0f,
                                       .unlockName = "Touch_Enable",
                                       .sparkle = SparkleKind::kNewEach,
                                       .backdropBelowZ = 1};
  phase_6() : PhaseLayer(kTraits) {}
  static eng::Scene* createScene() { return sceneWith<phase_6>(); }

  // The arrow button (tag 0) and the tool buttons (tags 1..10); acts on
  // touch-ended only.
  void onButtonClick(eng::Ref* sender, eng::ui::TouchEventType type);
  void layer_action();   // the fan switches to the current tool
  void button_on();      // the tool buttons work again
  void changeTexture();  // the current look of the current tool goes on

  // What the phase shows, for tests and scripts.
  int currentTool() const { return tool_; }
  int currentLook() const { return look_; }
  int currentPage() const { return page_; }
  LookItemPanel* itemPanel() const { return panel_; }
  eng::Node* character() const { return character_; }
  eng::Sprite* feature(int tool) const;  // null outside 1..10
  eng::ui::Button* toolButton(int tool) const;
  eng::ui::ScrollView* toolColumn() const { return column_; }
  eng::Layer* looks(int tool) const;  // the tool's thumbnail layer
  eng::Sprite* thumbnail(int tool, int look) const;
  eng::Sprite* nextArrow() const { return next_; }
  eng::Sprite* backArrow() const { return back_; }

 protected:
  void buildContent() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

 private:
  void buildCharacter();
  void buildToolPanel();
  void buildFan();
  void pulseTool(int tool);
  bool turnPage(eng::Sprite* arrow, eng::Sprite* other, int step);
  void showPage();
  bool tapLook(eng::Vec2 point);

  LookItemPanel* panel_ = nullptr;
  eng::Node* character_ = nullptr;
  eng::ui::ScrollView* column_ = nullptr;
  eng::Sprite* next_ = nullptr;
  eng::Sprite* back_ = nullptr;
  std::array<eng::Sprite*, kMakeupToolCount + 1> features_{};
  std::array<eng::ui::Button*, kMakeupToolCount + 1> tools_{};
  std::array<eng::Layer*, kMakeupToolCount + 1> looks_{};
  std::array<std::array<eng::Sprite*, kMakeupLookCount + 1>, kMakeupToolCount + 1> thumbs_{};
  int tool_ = 1;
  int lastTag_ = 0;
  int look_ = 0;
  int page_ = 1;
};
