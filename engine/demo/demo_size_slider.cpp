#include "engine/demo/demo_size_slider.h"

#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "engine/ui/slider.h"

namespace eng {

DemoSizeSlider* DemoSizeSlider::create(float smallest, float largest, float scale, Change onChange) {
  auto* s = new DemoSizeSlider();
  s->initWithRange(smallest, largest, scale, std::move(onChange));
  s->autorelease();
  return s;
}

bool DemoSizeSlider::initWithRange(float smallest, float largest, float scale, Change onChange) {
  onChange_ = std::move(onChange);
  slider_ = ui::Slider::create("demo_slider_track.png", "demo_slider_bar.png", "demo_slider_thumb.png");
  slider_->setName("size_slider");
  // The slider is horizontal in its own space; turned a quarter counter-
  // clockwise its low end is at the bottom, so up means bigger.
  slider_->setRotation(-90);
  // Percent steps keep the reported values short and readable in logs.
  slider_->setMinimumValue(smallest * 100);
  slider_->setMaximumValue(largest * 100);
  slider_->setValue(scale * 100);
  slider_->addEventListener([this](Ref*, ui::Slider::EventType type) {
    if (type == ui::Slider::EventType::kValueChanged && onChange_) onChange_(getScale());
    if (type == ui::Slider::EventType::kThumbUp) log("demo size %.2f", getScale());
  });
  addChild(slider_);

  // The marks stand clear of the thumb at either end of its travel.
  const float reach = slider_->getContentSize().width / 2 + 44;
  Sprite* small = Sprite::create("demo_star_icon.png");
  small->setScale(0.42f);
  small->setPosition(0, -reach - 22);
  small->setName("small_end");
  addChild(small);
  Sprite* big = Sprite::create("demo_star_icon.png");
  big->setScale(0.9f);
  big->setPosition(0, reach + 40);
  big->setName("big_end");
  addChild(big);
  return true;
}

float DemoSizeSlider::getScale() const { return slider_->getValue() / 100; }

}  // namespace eng
