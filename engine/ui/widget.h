#pragma once

#include <functional>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

// What happened to a press: ended means released on the widget, cancelled
// means released elsewhere, or taken over (a scroll view started to scroll).
enum class TouchEventType { kBegan, kMoved, kEnded, kCancelled };

// Base of the touchable controls. Each widget has one single-touch listener
// bound to its place in the scene graph (the top-most drawn widget is asked
// first) that swallows the touches it claims. A widget takes a touch only
// when it and all its ancestors are visible, it is enabled and touch enabled,
// the point lies on its content rectangle in its own space, and no enclosing
// scroll view clips the point away. Its anchor is its centre.
class Widget : public Node {
 public:
  using TouchEventType = ui::TouchEventType;
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  // One callback for all touch events of the widget; replaces the previous one.
  void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

  // A disabled widget ignores new touches and a press held while it gets
  // disabled ends as cancelled. The look does not change (see setBright).
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // False shows the disabled look; true the normal (or pressed) one.
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  void setSwallowTouches(bool swallow);  // true by default
  bool isSwallowTouches() const;
  // A finger is down on the widget and still over it.
  bool isHighlighted() const { return highlighted_; }

  // Whether `worldPoint` (design points) lies on the widget's touch area,
  // its content rectangle by default.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether a touch at `worldPoint` would be taken now (see the class comment).
  bool acceptsTouchAt(const Vec2& worldPoint) const;
  // Clipping containers answer whether they cut `worldPoint` away from their content.
  virtual bool clipsAway(const Vec2& /*worldPoint*/) const { return false; }

  // Ends the current press with kCancelled instead of kEnded; the rest of that
  // touch still reaches the ancestors (so a scroll view keeps scrolling).
  void cancelTouch();

  void onEnter() override;
  void onExit() override;

 protected:
  Widget();
  ~Widget() override;
  bool init() override;

  // The widget's own listener calls these; the default is a push button's press.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  // A descendant's touch events pass through here before the descendant acts
  // on them, so that a scroll view can take a drag over. By default they go
  // on to the next widget up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  // The look may have to change: highlight or brightness changed.
  virtual void onLookChanged() {}

  void propagateToAncestors(TouchEventType type, Touch* touch);
  Widget* ancestorWidget() const;  // nearest widget above this one, or nullptr
  void fire(TouchEventType type);  // calls the touch callback, keeping the widget alive through it

 private:
  void setHighlighted(bool highlighted);
  void resetPress();

  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchCallback callback_;
  bool enabled_ = true, touchEnabled_ = true, bright_ = true;
  bool highlighted_ = false;
  bool pressed_ = false;   // the tracked touch is still a press of this widget
  bool reported_ = false;  // kBegan went out for it, so its end must go out too
  int touchId_ = -1;       // finger this widget claimed, -1 when none
};

}  // namespace eng::ui
