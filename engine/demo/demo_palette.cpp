/*
 * Builds the card, the scroll view and one button per colour, then reports taps through the
 * callback. A button's index in buttons_ is also its index in demoColours() and its tag, so all
 * three must keep the same order.
 */
#include "engine/demo/demo_palette.h"

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace eng {

namespace {
constexpr float kCardWidth = 160, kCardHeight = 600;
constexpr float kInset = 12;              // card edge to the scrolled window
constexpr float kButton = 120;            // the button images' size
constexpr float kGap = 8;                 // around each button
constexpr float kPitch = kButton + kGap;  // centre to centre: four and a half show, so more are to be found
constexpr float kRestScale = 0.86f;       // buttons not chosen; the chosen one is full size
}  // namespace

DemoPalette* DemoPalette::create(Choice onChoice) {
  auto* p = new DemoPalette();
  p->initWithChoice(std::move(onChoice));
  p->autorelease();
  return p;
}

bool DemoPalette::initWithChoice(Choice onChoice) {
  onChoice_ = std::move(onChoice);
  setContentSize(Size(kCardWidth, kCardHeight));

  Sprite* card = Sprite::create("demo_panel.png");
  card->setPosition(kCardWidth / 2, kCardHeight / 2);
  card->setName("card");
  addChild(card, -1);

  scroll_ = ui::ScrollView::create();
  scroll_->setName("palette");
  scroll_->setContentSize(Size(kCardWidth - 2 * kInset, kCardHeight - 2 * kInset));
  scroll_->setPosition(kInset, kInset);
  scroll_->setScrollBarColor(Color3B{138, 92, 214});
  const std::vector<DemoColour>& colours = demoColours();
  // One pitch per button plus a last gap: 8 colours give 128 * 8 + 8 = 1032, against a window 600
  // - 24 = 576 high.
  const float innerHeight = kPitch * float(colours.size()) + kGap;
  scroll_->setInnerContainerSize(Size(kCardWidth - 2 * kInset, innerHeight));
  addChild(scroll_);

  for (size_t i = 0; i < colours.size(); ++i) {
    ui::Button* b = ui::Button::create(colours[i].buttonFile());
    b->setName("colour_" + colours[i].name);
    b->setTag(int(i));
    b->setPressedActionEnabled(true);
    // y grows upwards, so the first colour sits highest: with 8 colours the centres run from 1032
    // - 8 - 60 = 964 down to 68, which leaves 8 below the last button.
    b->setPosition((kCardWidth - 2 * kInset) / 2, innerHeight - kGap - kButton / 2 - kPitch * float(i));
    b->addTouchEventListener([this, i](Ref*, ui::TouchEventType type) {
      if (type != ui::TouchEventType::kEnded) return;
      // Marked before the callback runs, so a callback that asks getChosen() gets the new colour.
      showChosen(i);
      if (onChoice_) onChoice_(demoColours()[i]);
    });
    scroll_->addChild(b);
    buttons_.push_back(b);
  }
  showChosen(0);
  return true;
}

void DemoPalette::showChosen(size_t index) {
  chosen_ = index;
  // Every button is rescaled, so the one chosen before shrinks without being remembered. An index
  // past the end leaves all of them at rest scale.
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setScale(i == index ? 1.0f : kRestScale);
}

}  // namespace eng
