#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace eng {

namespace ui {
class Slider;
}

// An upright slider that sets the buddy's size: a small star marks its low
// (bottom) end and a big star its high (top) end. The node's position is the
// slider's centre.
class DemoSizeSlider : public Node {
 public:
  using Change = std::function<void(float scale)>;

  // Scales from `smallest` (bottom) to `largest` (top), starting at `scale`;
  // `onChange` hears every change a finger makes. Auto-released.
  static DemoSizeSlider* create(float smallest, float largest, float scale, Change onChange);

  ui::Slider* getSlider() const { return slider_; }
  float getScale() const;  // the scale the thumb stands at

 protected:
  DemoSizeSlider() = default;
  bool initWithRange(float smallest, float largest, float scale, Change onChange);

 private:
  ui::Slider* slider_ = nullptr;  // child
  Change onChange_;
};

}  // namespace eng
