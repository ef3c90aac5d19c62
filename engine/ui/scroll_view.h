#pragma once

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/ui/widget.h"

namespace eng {
class Texture2D;
}

namespace eng::ui {

// A vertical scroll view: a window of getContentSize() (its own points,
// placed by its lower-left corner) onto an inner container that holds the
// content. addChild() puts nodes into the container. Dragging moves the
// container; a flick keeps it gliding and slowing down; past either end it
// gives way elastically and springs back (bounce). A tap on a button inside
// still presses the button; a drag of more than 10 points takes the touch
// over and cancels the button's press. Content is drawn and touchable only
// inside the view rectangle. All motion runs on the director's frame steps.
class ScrollView : public Widget {
 public:
  static ScrollView* create();  // view size 0 until set; auto-released

  static constexpr float kDragThreshold = 10.0f;  // points of vertical travel before a drag scrolls

  // The view rectangle (0, 0, w, h) in own points; the content keeps its top edge in place.
  void setContentSize(const Size& size) override;
  // Size of the scrolled content, never smaller than the view (the smaller
  // axis grows to the view's). The content keeps its top edge in place.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  Node* getInnerContainer() const { return container_; }

  // Children go to the inner container.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren();
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const;

  void setBounceEnabled(bool enabled) { bounce_ = enabled; }  // on by default
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }  // on by default
  bool isInertiaScrollEnabled() const { return inertia_; }

  // A thin bar at the right edge that shows where the view is; it appears
  // while scrolling and fades out after, unless auto-hide is off.
  void setScrollBarEnabled(bool enabled) { barEnabled_ = enabled; }
  bool isScrollBarEnabled() const { return barEnabled_; }
  void setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }  // 0..255, 0 = never seen
  uint8_t getScrollBarOpacity() const { return barOpacity_; }
  void setScrollBarColor(const Color3B& color) { barColor_ = color; }
  void setScrollBarAutoHideEnabled(bool enabled) { barAutoHide_ = enabled; }
  float getScrollBarVisibility() const { return barVisibility_; }  // 0..1, times the opacity

  void jumpToTop();                           // the content's top edge at the view's top, at once
  void jumpToBottom();                        // the content's bottom edge at the view's bottom, at once
  void jumpToPercentVertical(float percent);  // 0 = top, 100 = bottom; clamped
  // Glides to the position in `seconds` (at once for 0), slowing down at the end when attenuated.
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
  void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
  float getScrolledPercentVertical() const;  // 0 at the top, 100 at the bottom; 0 without range

  bool isDragging() const { return dragging_; }
  bool isAutoScrolling() const { return motion_ != Motion::kNone; }  // gliding, bouncing or scrolling to
  float getScrollVelocity() const { return velocity_; }  // points per second, positive = content moves up

  bool clipsAway(const Vec2& worldPoint) const override;
  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  ScrollView();
  ~ScrollView() override;
  bool init() override;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

 private:
  enum class Motion { kNone, kGlide, kScrollTo };

  bool beginTracking(Touch* touch);
  void moveTracking(Touch* touch);
  void endTracking(Touch* touch);
  void cancelTracking(Touch* touch);  // ends it without a fling
  void step(float dt);
  void stepGlide(float dt);
  void stepScrollBar(float dt);
  void drawScrollBar(Renderer& renderer, const AffineTransform& world);

  float minY() const;               // container y with the content's top at the view's top
  float maxY() const { return 0; }  // container y with the content's bottom at the view's bottom
  float overshoot(float y) const;
  float rubberBand(float rawY) const;      // where a drag to rawY shows the container
  float inverseRubberBand(float y) const;  // the drag position that shows the container at y
  float containerY() const;
  void setContainerY(float y);
  void relayout(float topGap);  // container size and position after a size change
  void stop();

  Node* container_ = nullptr;  // child
  Size requestedInner_;
  bool bounce_ = true, inertia_ = true;

  int trackId_ = -1;
  float startY_ = 0, lastY_ = 0;  // finger, in own points
  float rawY_ = 0;                // container y the drag asks for, before the rubber band
  float pendingDrag_ = 0;         // finger travel since the last frame
  float velocity_ = 0;
  bool dragging_ = false;
  bool catching_ = false;  // the touch stopped a moving view: it is no tap

  Motion motion_ = Motion::kNone;
  float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0, scrollDuration_ = 0;
  bool scrollEase_ = false;

  bool barEnabled_ = true, barAutoHide_ = true;
  uint8_t barOpacity_ = 110;
  Color3B barColor_{92, 52, 120};
  float barVisibility_ = 0, idleTime_ = 0;
  RefPtr<Texture2D> barTexture_;
};

}  // namespace eng::ui
