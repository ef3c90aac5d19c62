/*
 * Scrolls a container node vertically inside a clipped view. Fingers arrive either directly or
 * through interceptTouchEvent() when they land on a child widget, and both ways lead to the same
 * begin, move and end tracking of one finger. Moves shift the container at once and add up in
 * pendingDrag_, which step() turns into a speed each frame; on release that speed feeds the glide,
 * and a spring pulls overscroll back. Percentages and the scroll bar are derived from the
 * container's y, which runs from minY() at the content's top to maxY() at its bottom.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"
#include "engine/ui/hit_test.h"

namespace eng::ui {

namespace {

// Feel, tuned on a tablet-sized design space (about 1000 points tall): a flick loses 87 % of its speed
// per second (close to what tablets do natively), overscroll springs back
// critically damped in about half a second.
constexpr float kDecelerationRate = 2.0f;   // 1/s, exponential
constexpr float kStopSpeed = 10.0f;         // points/s: below this the glide ends
// Also the speed above which touching a gliding view counts as catching it, and below which a
// spring returning to its end comes to rest.
constexpr float kMinFlingSpeed = 40.0f;     // points/s: slower releases do not glide
constexpr float kMaxSpeed = 5000.0f;        // points/s
constexpr float kSpringOmega = 14.0f;       // 1/s
constexpr float kRubberBand = 0.55f;        // how stiffly overscroll resists the finger
// At 0.5 a finger that stops moving halves the speed each frame: 800, 400, 200.
constexpr float kVelocitySmoothing = 0.5f;  // weight of the newest frame's speed
constexpr float kBarWidth = 6.0f, kBarMargin = 3.0f, kBarMinLength = 24.0f;  // points
constexpr float kBarHoldSeconds = 0.6f, kBarFadeSeconds = 0.3f;
constexpr int kBarTexturePixels = 16;
const char* const kStepKey = "ui.scroll_view.step";

float sign(float x) { return x < 0 ? -1.0f : 1.0f; }

}  // namespace

ScrollView* ScrollView::create() {
  auto* s = new ScrollView();
  s->init();
  s->autorelease();
  return s;
}

ScrollView::ScrollView() { setAnchorPoint(Vec2(0, 0)); }
ScrollView::~ScrollView() = default;

// container_ is null until this has run, hence the checks in setContentSize(); the other methods
// rely on it being there.
bool ScrollView::init() {
  if (!Widget::init()) return false;
  container_ = Node::create();
  container_->setAnchorPoint(Vec2(0, 0));
  Node::addChild(container_, container_->getLocalZOrder());  // the base one: ours forwards to the container
  return true;
}

// --- size and layout --------------------------------------------------------

float ScrollView::containerY() const { return container_->getPositionY(); }
void ScrollView::setContainerY(float y) { container_->setPositionY(y); }
// The y at which the content's top meets the view's top: a 600 high view of 1000 high content
// gives -400. relayout() keeps the container at least as tall as the view, so this is not positive
// after a layout.
float ScrollView::minY() const { return getContentSize().height - container_->getContentSize().height; }
const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

// Signed distance past the nearer end: positive beyond maxY(), negative beyond minY(), 0 in range.
// With minY() at -400, a y of -430 gives -30.
float ScrollView::overshoot(float y) const {
  if (y > maxY()) return y - maxY();
  if (y < minY()) return y - minY();
  return 0;
}

// Resizes the container and keeps topGap, the distance scrolled down from the top. In a 600 high
// view, 1000 high content at y -300 has a gap of 100; grown to 1500, it moves to 600 + 100 - 1500
// = -800 and the same content stays in sight. The container is sized first because minY() depends
// on it, and motion is stopped because its targets belong to the old range.
void ScrollView::relayout(float topGap) {
  const Size& view = getContentSize();
  container_->setContentSize(
      Size(std::max(requestedInner_.width, view.width), std::max(requestedInner_.height, view.height)));
  stop();
  setContainerY(std::clamp(view.height + topGap - container_->getContentSize().height, minY(), maxY()));
}

void ScrollView::setContentSize(const Size& size) {
  // The gap between the content's top and the view's top, kept across the change.
  const float topGap =
      container_ ? containerY() + container_->getContentSize().height - getContentSize().height : 0;
  Widget::setContentSize(size);
  if (container_) relayout(topGap);
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const float topGap = containerY() + container_->getContentSize().height - getContentSize().height;
  // Kept as asked for, not as enlarged to the view, so a view that grows and shrinks again gets
  // the requested size back.
  requestedInner_ = size;
  relayout(topGap);
}

// --- children -----------------------------------------------------------------

void ScrollView::addChild(Node* child) { container_->addChild(child); }
// Children live in the container's space, so moving that one node scrolls them all. The lookups
// and counts below go to the container too and do not show it as a child.
void ScrollView::addChild(Node* child, int z) { container_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) {
  container_->addChild(child, z, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { container_->removeChild(child, cleanup); }
void ScrollView::removeAllChildren() { container_->removeAllChildren(); }
Node* ScrollView::getChildByTag(int tag) const { return container_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }
const std::vector<Node*>& ScrollView::getChildren() const { return container_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return container_->getChildrenCount(); }

// --- positions ------------------------------------------------------------------

void ScrollView::stop() {
  motion_ = Motion::kNone;
  velocity_ = 0;
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }

// Percent counts from the top, so 0 is minY() and 100 is maxY(). With a range from -400 to 0, 25
// percent puts the container at -300.
void ScrollView::jumpToPercentVertical(float percent) {
  stop();
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  setContainerY(minY() + (maxY() - minY()) * p);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  // Jumping here also keeps a zero duration away from the division in step().
  if (seconds <= 0) {
    jumpToPercentVertical(percent);
    return;
  }
  stop();
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  motion_ = Motion::kScrollTo;
  scrollFrom_ = containerY();
  scrollTo_ = minY() + (maxY() - minY()) * p;
  scrollTime_ = 0;
  scrollDuration_ = seconds;
  scrollEase_ = attenuated;
}

// Content that just fits has no range and reads as 0, which avoids dividing by zero. Overscroll
// reads as 0 or 100.
float ScrollView::getScrolledPercentVertical() const {
  const float range = maxY() - minY();
  return range > 0 ? std::clamp((containerY() - minY()) / range, 0.0f, 1.0f) * 100.0f : 0.0f;
}

// Maps where the finger would put the content to where it is shown. In a 600 high view, 100 points
// past an end shows as about 50; without bounce the result stops at the end.
float ScrollView::rubberBand(float rawY) const {
  const float clamped = std::clamp(rawY, minY(), maxY());
  const float over = rawY - clamped;
  if (!bounce_ || over == 0) return clamped;
  // The further past the end, the less the content follows the finger;
  // it never goes a whole view height past.
  const float d = std::max(1.0f, getContentSize().height);
  return clamped + sign(over) * (1.0f - 1.0f / (std::fabs(over) * kRubberBand / d + 1.0f)) * d;
}

// Recovers the finger position that rubberBand() would show as y: in a 600 high view, about 50
// points of overscroll gives 100 again. The formula grows without limit as the overscroll nears d,
// so it is capped at 99 percent of it.
float ScrollView::inverseRubberBand(float y) const {
  const float over = overshoot(y);
  if (over == 0) return y;
  const float d = std::max(1.0f, getContentSize().height);
  const float o = std::min(std::fabs(over), d * 0.99f);
  return y - over + sign(over) * (d / kRubberBand) * (1.0f / (1.0f - o / d) - 1.0f);
}

// --- touches ----------------------------------------------------------------------

bool ScrollView::clipsAway(const Vec2& worldPoint) const { return !hitsContent(this, worldPoint); }

bool ScrollView::onTouchBegan(Touch* touch) {
  // The finger being tracked beginning again lost its end while input was
  // off; it starts afresh.
  if ((trackId_ >= 0 && trackId_ != touch->getId()) || !acceptsTouchAt(touch->getLocation())) return false;
  return beginTracking(touch);
}

void ScrollView::onTouchMoved(Touch* touch) { moveTracking(touch); }
void ScrollView::onTouchEnded(Touch* touch) { endTracking(touch); }
void ScrollView::onTouchCancelled(Touch* touch) { cancelTracking(touch); }

void ScrollView::cancelTracking(Touch* touch) {
  // A drag taken away (input locked, the window left) does not fling: the
  // view only springs back inside its ends.
  if (touch->getId() == trackId_) {
    velocity_ = 0;
    // Must precede endTracking(), which would otherwise mix the pending movement back into the
    // speed.
    dragging_ = false;
  }
  endTracking(touch);
}

// Lets a drag that starts on a child scroll the view. Tracking runs beside the child's press until
// the finger passes the drag threshold, or from the start if it caught a glide; then the child's
// touch is cancelled so that it does not count as a tap.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  switch (type) {
    case TouchEventType::kBegan:
      // A finger on a child while the view is disabled or hidden just presses the child.
      if ((trackId_ < 0 || trackId_ == touch->getId()) && isEnabled() && isTouchEnabled() &&
          isShownInTree(this))
        beginTracking(touch);
      if (catching_ && touch->getId() == trackId_) sender->cancelTouch();
      break;
    case TouchEventType::kMoved:
      moveTracking(touch);
      if (dragging_ && touch->getId() == trackId_) sender->cancelTouch();
      break;
    case TouchEventType::kEnded:
      endTracking(touch);
      break;
    case TouchEventType::kCancelled:
      cancelTracking(touch);
      break;
  }
}

// Fails, leaving the tracking state as it was, when the view's transform cannot be inverted.
bool ScrollView::beginTracking(Touch* touch) {
  Vec2 p;
  if (!worldToLocal(this, touch->getLocation(), &p)) return false;
  trackId_ = touch->getId();
  startY_ = lastY_ = p.y;
  dragging_ = false;
  pendingDrag_ = 0;
  // A finger on a gliding view stops it, and that touch is no tap.
  catching_ = motion_ != Motion::kNone && std::fabs(velocity_) > kMinFlingSpeed;
  // Clears motion_ and velocity_, so catching_ has to be worked out before it. A timed scroll runs
  // with velocity_ at 0, so stopping one is not a catch and the child keeps its press.
  stop();
  // Starts from the unresisted position, so content grabbed in mid-bounce does not jump at the
  // first move, when rubberBand() is applied again.
  rawY_ = inverseRubberBand(containerY());
  return true;
}

void ScrollView::moveTracking(Touch* touch) {
  if (touch->getId() != trackId_) return;
  Vec2 p;
  if (!worldToLocal(this, touch->getLocation(), &p)) return;
  if (!dragging_) {
    // The threshold is in design points, whatever the view's own scale.
    const AffineTransform t = getNodeToWorldTransform();
    // Length of the view's y axis in world space: at scale 0.5, a local move of 20 counts as 10
    // points. Only vertical travel is tested, so a sideways finger does not start a scroll.
    const float pointsPerUnit = std::hypot(t.c, t.d);
    if (std::fabs(p.y - startY_) * pointsPerUnit <= kDragThreshold) return;
    // Scrolling starts from here, so the content does not jump by the threshold.
    dragging_ = true;
    lastY_ = p.y;
    return;
  }
  const float dy = p.y - lastY_;
  lastY_ = p.y;
  pendingDrag_ += dy;
  // With bounce, the finger's full travel is kept and the resistance is applied when it is shown.
  // Without it, the travel is clamped here, so a finger turning back beyond an end moves the
  // content at once.
  rawY_ = bounce_ ? rawY_ + dy : std::clamp(rawY_ + dy, minY(), maxY());
  setContainerY(rubberBand(rawY_));
}

// Turns the finger's last speed into a glide. A finger that never dragged leaves velocity_ at 0
// from beginTracking(), so it can only start a spring back.
void ScrollView::endTracking(Touch* touch) {
  if (touch->getId() != trackId_) return;
  trackId_ = -1;
  catching_ = false;
  if (dragging_) {
    // Movement since the last step() has no frame time of its own, so the nominal frame interval
    // stands in.
    const float dt = float(Director::instance().getAnimationInterval());
    // With nothing pending, step() has already counted the last movement; blending in a zero would
    // halve a good flick, 800 to 400, depending on when the release falls.
    if (pendingDrag_ != 0)
      velocity_ = (1 - kVelocitySmoothing) * velocity_ + kVelocitySmoothing * pendingDrag_ / dt;
    velocity_ = std::clamp(velocity_, -kMaxSpeed, kMaxSpeed);
    if (!inertia_ || std::fabs(velocity_) < kMinFlingSpeed) velocity_ = 0;
  }
  dragging_ = false;
  pendingDrag_ = 0;
  // Glide on, or spring back from past an end (also after a finger stopped a bounce).
  if (velocity_ != 0 || overshoot(containerY()) != 0) motion_ = Motion::kGlide;
}

// --- motion -------------------------------------------------------------------------

void ScrollView::onEnter() {
  Widget::onEnter();
  schedule([this](float dt) { step(dt); }, kStepKey);
}

void ScrollView::onExit() {
  // The finger's end may not arrive once the view has left, and a leftover id would make it refuse
  // other fingers later.
  trackId_ = -1;
  dragging_ = catching_ = false;
  Widget::onExit();
}

void ScrollView::step(float dt) {
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  if (trackId_ >= 0) {
    if (dragging_) {
      // Runs on frames without movement too, so the speed dies away under a resting finger and
      // lifting it then does not fling.
      velocity_ = (1 - kVelocitySmoothing) * velocity_ + kVelocitySmoothing * pendingDrag_ / dt;
      pendingDrag_ = 0;
    }
  } else if (motion_ == Motion::kScrollTo) {
    scrollTime_ += dt;
    // Capped at 1, so a long last frame lands on the target and not beyond it.
    float p = std::min(1.0f, scrollTime_ / scrollDuration_);
    // Cubic ease-out: halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
    if (scrollEase_) p = 1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p);
    setContainerY(scrollFrom_ + (scrollTo_ - scrollFrom_) * p);
    if (scrollTime_ >= scrollDuration_) stop();
  } else if (motion_ == Motion::kGlide) {
    stepGlide(dt);
  }
  stepScrollBar(dt);
}

// Moves one frame by spring when past an end and by decaying speed when in range. A glide that
// runs over an end with bounce on keeps its speed, and the spring takes over in the next frame.
void ScrollView::stepGlide(float dt) {
  float y = containerY();
  const float over = overshoot(y);
  if (over != 0) {
    if (!bounce_) {
      setContainerY(std::clamp(y, minY(), maxY()));
      stop();
      return;
    }
    // Critically damped spring pulling the content back to the end it passed.
    velocity_ += (-kSpringOmega * kSpringOmega * over - 2 * kSpringOmega * velocity_) * dt;
    // Uses the speed just updated. At rest 50 points over, a 1/60 s frame gives 14 * 14 * 50 / 60,
    // about 163 points/s, and moves the content back about 2.7 points.
    y += velocity_ * dt;
    const float after = overshoot(y);
    const bool crossedBack = after == 0 || sign(after) != sign(over);
    // A faster return is not stopped at the end; it carries on into the range as an ordinary
    // glide.
    if (crossedBack && std::fabs(velocity_) < kMinFlingSpeed) {
      setContainerY(std::clamp(y, minY(), maxY()));
      stop();
    } else if (std::fabs(after) < 0.5f && std::fabs(velocity_) < kStopSpeed) {
      // The spring only creeps towards its end, so the last half point is snapped.
      setContainerY(std::clamp(y, minY(), maxY()));
      stop();
    } else {
      setContainerY(y);
    }
    return;
  }
  // The exponential makes the loss independent of frame rate: two frames of 1/120 s slow the glide
  // as much as one of 1/60 s.
  velocity_ *= std::exp(-kDecelerationRate * dt);
  y += velocity_ * dt;
  if (!bounce_ && overshoot(y) != 0) {
    setContainerY(std::clamp(y, minY(), maxY()));
    stop();
    return;
  }
  setContainerY(y);
  // Past an end the motion must go on however slow it is, or the spring would never bring the
  // content back.
  if (overshoot(y) == 0 && std::fabs(velocity_) < kStopSpeed) stop();
}

// --- drawing ------------------------------------------------------------------------

void ScrollView::stepScrollBar(float dt) {
  if (!barAutoHide_) {
    barVisibility_ = 1;
    return;
  }
  if (dragging_ || motion_ != Motion::kNone) {
    barVisibility_ = 1;
    idleTime_ = 0;
    return;
  }
  idleTime_ += dt;
  // Fades only after the hold time; any drag or motion restarts the hold and shows the bar in
  // full.
  if (idleTime_ > kBarHoldSeconds) barVisibility_ = std::max(0.0f, barVisibility_ - dt / kBarFadeSeconds);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (!isVisible()) return;
  const AffineTransform world = parentTransform.after(getNodeToParentTransform());
  const Size& size = getContentSize();
  // Needs its popScissor() below on every path, so no return may come between them.
  renderer.pushScissor(world.applyToRect(Rect(0, 0, size.width, size.height)));
  Widget::visit(renderer, parentTransform, parentOpacity);
  // After the children, so the bar lies on top of them but still inside the clip.
  drawScrollBar(renderer, world);
  renderer.popScissor();
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& world) {
  const Size& view = getContentSize();
  const float inner = container_->getContentSize().height;
  const unsigned alpha =
      unsigned(float(barOpacity_) * barVisibility_ * float(getDisplayedOpacity()) / 255.0f);
  // Leaves before the texture is made, so a view that never shows a bar does not create one.
  if (!barEnabled_ || alpha == 0 || inner <= view.height || view.height <= 0) return;

  if (!barTexture_) {
    // A white disc; its halves round off the bar's ends.
    std::vector<uint8_t> px(size_t(kBarTexturePixels) * kBarTexturePixels * 4);
    const float c = (kBarTexturePixels - 1) / 2.0f;
    for (int y = 0; y < kBarTexturePixels; ++y)
      for (int x = 0; x < kBarTexturePixels; ++x) {
        // Full inside 7 pixels of the centre, nothing from 8 outwards, and a one-pixel soft edge
        // between.
        const float a = std::clamp(c + 0.5f - std::hypot(x - c, y - c), 0.0f, 1.0f);
        uint8_t* p = &px[(size_t(y) * kBarTexturePixels + size_t(x)) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = uint8_t(a * 255);
      }
    barTexture_ = Texture2D::createWithRGBA(px.data(), kBarTexturePixels, kBarTexturePixels, false);
  }

  // Length shows the visible share; past an end the bar shortens.
  const float track = view.height - 2 * kBarMargin;
  const float over = std::fabs(overshoot(containerY()));
  // A 600 high view of 1000 high content has a track of 594 and a bar of 356.4; 50 points of
  // overscroll cut it to 306.4.
  const float length = std::max(kBarMinLength, track * view.height / inner - over);
  const float range = maxY() - minY();
  const float along = range > 0 ? std::clamp((containerY() - minY()) / range, 0.0f, 1.0f) : 0.0f;
  // At the top the bar starts one margin below the view's edge; at the bottom, top equals margin
  // plus length, so its lower end sits one margin above the edge.
  const float top = view.height - kBarMargin - along * (track - length);
  const float x0 = view.width - kBarMargin - kBarWidth, x1 = view.width - kBarMargin;
  const float cap = kBarWidth / 2;

  // The blend mode expects colour already multiplied by alpha: red 200 at alpha 128 becomes 100.
  const Color4B color{uint8_t(barColor_.r * alpha / 255), uint8_t(barColor_.g * alpha / 255),
                      uint8_t(barColor_.b * alpha / 255), uint8_t(alpha)};
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = world.apply(Vec2(x, y));
    return V3F_C4B_T2F{p.x, p.y, 0.0f, color, u, v};
  };
  auto quad = [&](float yBottom, float yTop, float vBottom, float vTop) {
    return V3F_C4B_T2F_Quad{corner(x0, yBottom, 0, vBottom), corner(x1, yBottom, 1, vBottom),
                            corner(x0, yTop, 0, vTop), corner(x1, yTop, 1, vTop)};
  };
  const float bottom = top - length;
  // The body samples only the disc's middle row, v 0.5, so it stretches to any length while the
  // caps keep their shape.
  const V3F_C4B_T2F_Quad quads[3] = {quad(top - cap, top, 0.5f, 0.0f),           // top cap
                                     quad(bottom + cap, top - cap, 0.5f, 0.5f),  // body
                                     quad(bottom, bottom + cap, 1.0f, 0.5f)};    // bottom cap
  renderer.drawQuads(barTexture_.get(), nullptr, BlendFunc::premultiplied(), quads, 3);
}

void ScrollView::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  // Rounded to the nearest whole number, so 33.6 is given as 34%.
  out.emplace_back("scrolled", std::to_string(int(std::lround(getScrolledPercentVertical()))) + "%");
}

}  // namespace eng::ui
