#pragma once

#include <functional>
#include <vector>

#include "engine/demo/demo_colour.h"
#include "engine/scene/node.h"

namespace eng {

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

// A frosted card holding a vertical scroll view of round colour buttons,
// more than fit, so that a child finds the rest by dragging. A tap on a
// button chooses its colour (the chosen one stands a little larger); a drag
// scrolls instead. Placed by its lower-left corner; its size is the card's.
class DemoPalette : public Node {
 public:
  using Choice = std::function<void(const DemoColour& colour)>;

  // One button per entry of demoColours(); the first starts chosen. Auto-released.
  static DemoPalette* create(Choice onChoice);

  ui::ScrollView* getScrollView() const { return scroll_; }
  ui::Button* getButton(size_t index) const { return index < buttons_.size() ? buttons_[index] : nullptr; }
  size_t getChosen() const { return chosen_; }
  // Shows `index` as chosen, without telling anybody (the choice callback is for taps).
  void showChosen(size_t index);

 protected:
  DemoPalette() = default;
  bool initWithChoice(Choice onChoice);

 private:
  Choice onChoice_;
  ui::ScrollView* scroll_ = nullptr;  // child
  std::vector<ui::Button*> buttons_;  // children of the scroll view
  size_t chosen_ = 0;
};

}  // namespace eng
