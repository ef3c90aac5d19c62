/*
 * Shows one of up to three images on a single Sprite and animates a small zoom of it. The loaders
 * and onLookChanged() go through showImage(), which picks the file name from the widget's state.
 * onLookChanged() also schedules stepZoom(), which runs until the zoom meets its target and then
 * unschedules itself. As image_ isn't a child, the button positions, colours and draws it itself.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/sprite.h"

namespace eng::ui {

namespace {
constexpr float kZoomInSeconds = 0.05f, kZoomOutSeconds = 0.1f;
const char* const kZoomKey = "ui.button.zoom";
}  // namespace

Button* Button::create() {
  auto* b = new Button();
  b->init();
  b->autorelease();
  return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* b = create();
  b->loadTextures(normal, pressed, disabled);
  return b;
}

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
  if (!Widget::init()) return false;
  image_ = Sprite::create();
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  // The other two names are stored first because loadTextureNormal() ends in showImage(), which
  // reads all three.
  pressedFile_ = pressed;
  disabledFile_ = disabled;
  loadTextureNormal(normal);
}

void Button::loadTextureNormal(const std::string& file) {
  normalFile_ = file;
  // The normal image's size is the touch area, whichever image is shown.
  SpriteFrame* frame = file.empty() ? nullptr : SpriteFrameCache::instance().frameFor(file);
  // Must precede showImage(), which centres the image by the content size.
  setContentSize(frame ? frame->originalSize() : Size());
  showImage();
}

void Button::loadTexturePressed(const std::string& file) {
  pressedFile_ = file;
  showImage();
}

void Button::loadTextureDisabled(const std::string& file) {
  disabledFile_ = file;
  showImage();
}

void Button::onLookChanged() {
  showImage();
  // The zoom_ test lets an enlarged image shrink back after the zoom has been turned off.
  if (zoomOnPress_ || zoom_ != 1.0f) schedule([this](float dt) { stepZoom(dt); }, kZoomKey);
}

void Button::showImage() {
  const std::string* file = &normalFile_;
  if (!isBright() && !disabledFile_.empty())
    file = &disabledFile_;
  else if (isBright() && isHighlighted() && !pressedFile_.empty())
    file = &pressedFile_;
  if (*file != shownFile_ || image_->getTexture() == nullptr) {
    shownFile_ = *file;
    image_->setTexture(shownFile_);
  }
  const Size& size = getContentSize();
  image_->setPosition(size.width / 2, size.height / 2);
}

void Button::stepZoom(float dt) {
  const float target = zoomOnPress_ && isHighlighted() ? 1.0f + zoomExtra_ : 1.0f;
  // With zoomExtra_ at 0.1 the zoom grows by 0.1 / 0.05 = 2 per second, so a dt of 0.016 takes it
  // from 1 to 1.032; it shrinks at 1 per second. The clamp on the next line lands exactly on
  // target, which the equality test below relies on.
  const float rate = zoomExtra_ / (target > zoom_ ? kZoomInSeconds : kZoomOutSeconds);
  zoom_ = target > zoom_ ? std::min(target, zoom_ + rate * dt) : std::max(target, zoom_ - rate * dt);
  image_->setScale(zoom_);
  if (zoom_ == target) unschedule(kZoomKey);
}

void Button::setFlippedX(bool flipped) {
  flippedX_ = flipped;
  image_->setFlippedX(flipped);
}

void Button::setColor(const Color3B& color) {
  Widget::setColor(color);
  image_->setColor(color);
}

void Button::draw(Renderer& renderer, const AffineTransform& worldTransform) {
  image_->visit(renderer, worldTransform, getDisplayedOpacity());
}

void Button::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("image", shownFile_);
  if (!isEnabled()) out.emplace_back("enabled", "false");
}

}  // namespace eng::ui
