/*
 * Gives one finger at a time to the topmost enabled menu item under it. onTouchBegan() records the
 * finger in touchId_ and the item in pressed_; moves toggle the item's selected state, and an end
 * over the item activates it. letGo() clears that shared state on end, cancel and exit, with
 * touchId_ at -1 meaning no finger.
 */
#include "engine/ui/menu.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/events/touch_listener_for.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_binding.h"

namespace eng::ui {

Menu* Menu::create() {
  auto* m = new Menu();
  m->init();
  m->autorelease();
  return m;
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* m = create();
  for (MenuItem* item : items)
    if (item) m->addChild(item);
  return m;
}

Menu::Menu() = default;
Menu::~Menu() = default;

bool Menu::init() {
  listener_ = touchListenerFor(this, /*swallow=*/true, &Menu::onTouchBegan, &Menu::onTouchMoved,
                               &Menu::onTouchEnded, &Menu::onTouchCancelled);
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  bindTouches(listener_.get(), this);
}

void Menu::onExit() {
  letGo();
  Node::onExit();
}

void Menu::setEnabled(bool enabled) { enabled_ = enabled; }

bool Menu::isOver(MenuItem* item, const Vec2& worldPoint) const {
  return item->isEnabled() && isShownInTree(item) && hitsContent(item, worldPoint) &&
         !isClippedAway(item, worldPoint);
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
  // The reverse walk below relies on the children being in drawing order.
  sortAllChildren();
  const auto& children = getChildren();
  // Drawing order is ascending; the last drawn is on top and asked first.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* item = dynamic_cast<MenuItem*>(*it); item && isOver(item, worldPoint)) return item;
  return nullptr;
}

void Menu::letGo() {
  if (pressed_) pressed_->unselected();
  pressed_.reset();
  touchId_ = -1;
}

bool Menu::onTouchBegan(Touch* touch) {
  // The same finger again: its end never came (input was off meanwhile).
  if (touchId_ == touch->getId()) letGo();
  // A second finger is turned down while one is held, as is a touch on a disabled or hidden menu.
  if (touchId_ >= 0 || !enabled_ || !isShownInTree(this)) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  touchId_ = touch->getId();
  pressed_ = item;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (touch->getId() != touchId_ || !pressed_) return;
  // Sliding off the item lets it go; sliding back presses it again.
  const bool over = isOver(pressed_.get(), touch->getLocation());
  if (over && !pressed_->isSelected()) pressed_->selected();
  if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (touch->getId() != touchId_) return;
  // A second reference: letGo() resets pressed_, and the item must stay alive through activate().
  RefPtr<MenuItem> item = pressed_;
  const bool activate = item && enabled_ && isShownInTree(this) && isOver(item.get(), touch->getLocation());
  // Comes before activate(), so the item is unselected and the menu free for a new touch when the
  // item's action runs.
  letGo();
  if (activate) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
  if (touch->getId() == touchId_) letGo();
}

}  // namespace eng::ui
