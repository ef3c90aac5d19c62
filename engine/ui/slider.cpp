/*
 * Turns finger positions into a clamped value, and that value into the placement of three sprites.
 * value_ is written only in setValue, which clamps and then calls layout; layout and thumbPosition
 * read it back through fraction(). The touch handlers replace Widget's press handling, track the
 * finger in this class's own touchId_ and notify through report() instead of fire(). The sprites
 * are not added as children, so draw visits them itself. They must exist before an image is
 * loaded, which is why init creates them.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/touch.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"
#include "engine/ui/hit_test.h"

namespace eng::ui {

Slider* Slider::create() {
  auto* s = new Slider();
  s->init();
  s->autorelease();
  return s;
}

Slider* Slider::create(const std::string& bar, const std::string& progress, const std::string& thumb) {
  Slider* s = create();
  s->loadBarTexture(bar);
  s->loadProgressBarTexture(progress);
  s->loadSlidBallTextures(thumb);
  return s;
}

Slider::Slider() = default;
Slider::~Slider() = default;

bool Slider::init() {
  if (!Widget::init()) return false;
  bar_ = Sprite::create();
  progress_ = Sprite::create();
  thumb_ = Sprite::create();
  return true;
}

void Slider::loadBarTexture(const std::string& file) {
  bar_->setTexture(file);
  // Comes before layout, which places everything from the content size.
  setContentSize(bar_->getContentSize());
  layout();
}

void Slider::loadProgressBarTexture(const std::string& file) {
  progress_->setTexture(file);
  layout();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
  thumbNormal_ = normal;
  thumbPressed_ = pressed;
  thumbDisabled_ = disabled;
  onLookChanged();
}

// The disabled image wins over the pressed one, and a missing name falls back to the normal image.
// The pressed state is read from touchId_, so the touch handlers update that first and call this
// afterwards.
void Slider::onLookChanged() {
  const std::string* file = &thumbNormal_;
  if (!isBright() && !thumbDisabled_.empty())
    file = &thumbDisabled_;
  else if (isBright() && touchId_ >= 0 && !thumbPressed_.empty())
    file = &thumbPressed_;
  if (thumb_->getFileName() != *file || !thumb_->getTexture()) thumb_->setTexture(*file);
  layout();
}

void Slider::setMinimumValue(float value) {
  min_ = value;
  // Moving the other limit along keeps min_ <= max_, which std::clamp requires. With 0..100, a
  // minimum of 150 gives the range 150..150, and setValue then pulls the value to 150.
  max_ = std::max(max_, min_);
  setValue(value_);
}

void Slider::setMaximumValue(float value) {
  max_ = value;
  min_ = std::min(min_, max_);
  setValue(value_);
}

void Slider::setValue(float value) {
  value_ = std::clamp(value, min_, max_);
  layout();
}

// An empty range gives 0 instead of dividing by zero. Range 20..60 with value 30 gives 10 / 40 =
// 0.25.
float Slider::fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setPercent(float percent) {
  setValue(min_ + (max_ - min_) * std::clamp(percent, 0.0f, 100.0f) / 100);
}

float Slider::getPercent() const { return fraction() * 100; }

Vec2 Slider::thumbPosition() const {
  const Size& size = getContentSize();
  return {size.width * fraction(), size.height / 2};
}

void Slider::layout() {
  const Size& size = getContentSize();
  bar_->setPosition(size.width / 2, size.height / 2);
  thumb_->setPosition(thumbPosition());
  // The progress image is cut, not squeezed, at the value; it is centred on
  // the track when the two differ in size.
  if (SpriteFrame* frame = progress_->getSpriteFrame()) {
    const float w = frame->originalSize().width, h = frame->originalSize().height;
    // Cutting from the left and anchoring at the left edge keeps the start of the bar fixed while
    // its width changes. With a 200 wide track, a 180 wide image and fraction 0.5, the cut is 90
    // wide and starts at x = 10.
    progress_->setTextureRect(Rect(0, 0, w * fraction(), h));
    progress_->setAnchorPoint(Vec2(0, 0.5f));
    progress_->setPosition((size.width - w) / 2, size.height / 2);
  }
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  if (size.empty()) return false;
  Vec2 p;
  if (!worldToLocal(this, worldPoint, &p)) return false;
  const Size thumb = thumb_->getContentSize();
  // Example: a 200 x 10 track with a 30 x 40 thumb gives y0 = -15 and y1 = 25, so the area runs
  // from x = -15 to 215 and is 40 tall.
  const float y0 = std::min(0.0f, (size.height - thumb.height) / 2);
  const float y1 = std::max(size.height, (size.height + thumb.height) / 2);
  return Rect(-thumb.width / 2, y0, size.width + thumb.width, y1 - y0).containsPoint(p);
}

void Slider::report(EventType type) {
  if (!callback_) return;
  // The callback may drop the last other reference to the slider or replace callback_, so both are
  // held locally during the call.
  RefPtr<Slider> keep(this);
  Callback callback = callback_;
  callback(this, type);
}

void Slider::moveTo(Touch* touch) {
  Vec2 p;
  const float width = getContentSize().width;
  // A track without width would make the division below meaningless.
  if (width <= 0 || !worldToLocal(this, touch->getLocation(), &p)) return;
  const float before = value_;
  // Range 0..100, width 200, finger at 130 and grab offset 5 give 135 / 200 = 0.675, so the value
  // is 67.5. Past either end the clamp holds the value still, and the comparison below then
  // reports nothing.
  setValue(min_ + (max_ - min_) * std::clamp((p.x + grabOffset_) / width, 0.0f, 1.0f));
  if (value_ != before) report(EventType::kValueChanged);
}

bool Slider::onTouchBegan(Touch* touch) {
  // The same finger again: its end never came (input was off meanwhile).
  if (touchId_ == touch->getId()) touchId_ = -1;
  if (touchId_ >= 0 || !acceptsTouchAt(touch->getLocation())) return false;
  touchId_ = touch->getId();
  Vec2 p;
  // The result needs no check: acceptsTouchAt ran hitTest, which already converted this same
  // point.
  worldToLocal(this, touch->getLocation(), &p);
  const Vec2 thumb = thumbPosition();
  // With a 30 wide thumb centred at 100, a finger at 108 is within 15 of it and stores -8, so
  // moveTo aims at 100 again. A finger at 140 misses the thumb and stores 0, which brings the
  // thumb's centre to 140.
  grabOffset_ = std::fabs(p.x - thumb.x) <= thumb_->getContentSize().width / 2 ? thumb.x - p.x : 0.0f;
  onLookChanged();
  // Goes out before moveTo, so listeners hear kThumbDown ahead of the first kValueChanged.
  report(EventType::kThumbDown);
  moveTo(touch);
  return true;
}

void Slider::onTouchMoved(Touch* touch) {
  // While disabled the drag stands still, but the finger stays tracked so that its end still
  // restores the look and is reported.
  if (touch->getId() == touchId_ && isEnabled()) moveTo(touch);
}

void Slider::onTouchEnded(Touch* touch) {
  if (touch->getId() != touchId_) return;
  touchId_ = -1;
  onLookChanged();
  report(EventType::kThumbUp);
}

void Slider::onTouchCancelled(Touch* touch) {
  if (touch->getId() != touchId_) return;
  touchId_ = -1;
  onLookChanged();
  report(EventType::kThumbCancelled);
}

void Slider::onExit() {
  touchId_ = -1;
  Widget::onExit();
}

void Slider::draw(Renderer& renderer, const AffineTransform& worldTransform) {
  const uint8_t opacity = getDisplayedOpacity();
  bar_->visit(renderer, worldTransform, opacity);
  // At the minimum the cut has no width, so the progress image is skipped. The thumb comes last to
  // lie on top.
  if (fraction() > 0) progress_->visit(renderer, worldTransform, opacity);
  thumb_->visit(renderer, worldTransform, opacity);
}

void Slider::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("value", std::to_string(value_));
}

}  // namespace eng::ui
