/*
 * Runs a push button's press on one touch listener per widget. onTouchBegan claims a finger in
 * touchId_, and the later handlers ignore other fingers. Each handler offers the event to the
 * ancestor widgets before firing its own callback, and an ancestor may answer with cancelTouch.
 * That clears pressed_ but keeps touchId_, so the rest of the touch still travels up while this
 * widget's callback stays quiet.
 */
#include "engine/ui/widget.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/events/touch_listener_for.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/touch_binding.h"

namespace eng::ui {

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget::~Widget() = default;

bool Widget::init() {
  listener_ = touchListenerFor(this, /*swallow=*/true, &Widget::onTouchBegan, &Widget::onTouchMoved,
                               &Widget::onTouchEnded, &Widget::onTouchCancelled);
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  bindTouches(listener_.get(), this);
}

void Widget::onExit() {
  // Silent: a press held while the widget leaves the scene ends without kCancelled.
  resetPress();
  Node::onExit();
}

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

void Widget::setBright(bool bright) {
  if (bright_ == bright) return;
  bright_ = bright;
  onLookChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return listener_ && listener_->isSwallowTouches(); }

bool Widget::hitTest(const Vec2& worldPoint) const { return hitsContent(this, worldPoint); }

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
  // hitTest is virtual, so a subclass such as Slider widens the touch area without repeating the
  // other conditions.
  return enabled_ && touchEnabled_ && isShownInTree(this) && hitTest(worldPoint) &&
         !isClippedAway(this, worldPoint);
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onLookChanged();
}

void Widget::resetPress() {
  // The press state is cleared first because setHighlighted may run an onLookChanged override.
  touchId_ = -1;
  pressed_ = false;
  reported_ = false;
  setHighlighted(false);
}

void Widget::fire(TouchEventType type) {
  if (!callback_) return;
  RefPtr<Widget> keep(this);
  TouchCallback callback = callback_;  // the callback may replace itself
  callback(this, type);
}

Widget* Widget::ancestorWidget() const {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* w = dynamic_cast<Widget*>(n)) return w;
  return nullptr;
}

void Widget::propagateToAncestors(TouchEventType type, Touch* touch) {
  if (Widget* w = ancestorWidget()) w->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // Climbs widget by widget to the top; sender stays the widget that was touched.
  if (Widget* w = ancestorWidget()) w->interceptTouchEvent(type, sender, touch);
}

void Widget::cancelTouch() {
  if (!pressed_) return;
  pressed_ = false;
  setHighlighted(false);
  // An ancestor can cancel during onTouchBegan, before kBegan went out; the callback then hears
  // nothing of the press at all.
  if (reported_) fire(TouchEventType::kCancelled);
}

bool Widget::onTouchBegan(Touch* touch) {
  RefPtr<Widget> keep(this);
  // The same finger again: its end never came (input was switched off
  // meanwhile), so that press is over.
  if (touchId_ == touch->getId()) {
    // Read before resetPress clears both flags.
    const bool wasReported = pressed_ && reported_;
    resetPress();
    if (wasReported) fire(TouchEventType::kCancelled);
  }
  if (touchId_ >= 0 || !acceptsTouchAt(touch->getLocation())) return false;
  touchId_ = touch->getId();
  pressed_ = true;
  setHighlighted(true);
  propagateToAncestors(TouchEventType::kBegan, touch);
  // False when an ancestor cancelled the press just above. The finger stays claimed even so, and
  // its moves keep reaching the ancestors.
  if (pressed_) {
    reported_ = true;
    fire(TouchEventType::kBegan);
  }
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  if (touch->getId() != touchId_) return;
  RefPtr<Widget> keep(this);
  propagateToAncestors(TouchEventType::kMoved, touch);
  if (!pressed_) return;
  // Sliding off only removes the highlight; the press goes on, and sliding back restores it.
  setHighlighted(acceptsTouchAt(touch->getLocation()));
  fire(TouchEventType::kMoved);
}

void Widget::onTouchEnded(Touch* touch) {
  if (touch->getId() != touchId_) return;
  RefPtr<Widget> keep(this);
  propagateToAncestors(TouchEventType::kEnded, touch);
  // Read after the ancestors had their turn, so a press they took over is not reported a second
  // time.
  const bool wasPressed = pressed_;
  // Released on the widget, and the widget still takes touches there.
  const bool inside = acceptsTouchAt(touch->getLocation());
  // Reset before firing, so the callback finds the press already over.
  resetPress();
  if (wasPressed) fire(inside ? TouchEventType::kEnded : TouchEventType::kCancelled);
}

void Widget::onTouchCancelled(Touch* touch) {
  if (touch->getId() != touchId_) return;
  RefPtr<Widget> keep(this);
  propagateToAncestors(TouchEventType::kCancelled, touch);
  const bool wasPressed = pressed_;
  resetPress();
  if (wasPressed) fire(TouchEventType::kCancelled);
}

}  // namespace eng::ui
