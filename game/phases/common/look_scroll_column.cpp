/*
 * Makes the look buttons and their scroll view, then drops the buttons into a column. The view is
 * sized from the first button, so that one must exist beforehand and its height stands for the
 * rest. dropInColumn() only positions and animates; adding the buttons to the view is the caller's
 * job.
 */
#include "game/phases/common/look_scroll_column.h"

#include <cmath>

#include "engine/actions/move_to.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/design_scale.h"

using namespace eng;

namespace {
constexpr float kViewHeight = 660;  // design points
}

ui::Button* createLookButton(const std::string& image, int tag, ui::Widget::TouchCallback onTouch) {
  ui::Button* button = ui::Button::create(image);
  button->setEnabled(true);
  button->setTag(tag);
  button->setScale(meanDesignScale());
  button->addTouchEventListener(std::move(onTouch));
  return button;
}

void addStand(ui::Button* button, Vec2 offset) {
  const Size& size = button->getContentSize();
  Sprite* stand = Sprite::create("stand.png");
  // Child positions count from the button's lower-left corner, so half its size is its centre.
  stand->setPosition(Vec2(size.width / 2 + offset.x, size.height / 2 + offset.y));
  button->addChild(stand, -1);
}

ui::ScrollView* createLookScrollView(Vec2 at, float widthFactor, const ui::Button* first, int count) {
  const Size button = first->getContentSize();
  ui::ScrollView* view = ui::ScrollView::create();
  view->setScale(meanDesignScale());
  view->setBounceEnabled(true);
  view->setTouchEnabled(true);
  view->setPosition(designPoint(at.x, at.y));
  view->setScrollBarOpacity(0);
  view->setContentSize(Size(widthFactor * button.width, kViewHeight * designScaleY()));
  view->setInnerContainerSize(Size(button.width, count * button.height));
  return view;
}

void dropInColumn(const std::vector<ui::Button*>& buttons, float innerHeight, float x) {
  // front() below needs at least one button.
  if (buttons.empty()) return;
  const float sx = designScaleX(), sy = designScaleY();
  // The first centre lies half a button below the top. With innerHeight 500 and buttons 125 high,
  // y runs 437, 312, 187; truncating drops the fraction of 437.5.
  float y = std::trunc(innerHeight - buttons.front()->getContentSize().height / 2);
  for (ui::Button* button : buttons) {
    button->setPosition(Vec2(x * sx, y * sy + kDropInHeight));
    button->runAction(MoveTo::create(kDropInSeconds, Vec2(x * sx, y * sy)));
    y = std::trunc(y - button->getContentSize().height);
  }
}
