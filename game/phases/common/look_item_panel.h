#pragma once

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace eng {
class Sprite;
}
namespace eng::ui {
class Button;
}

// The panel on the left edge of the dress-up and makeup phases: a backing
// between a top and a bottom frame, the door that covers what the panel
// holds, and the pulsing arrow button that slides the door open (to the
// left, off the screen's edge) and closed again. What the panel holds (a
// scroll view of buttons) goes between the backing and the door, at
// kContentZ. The makeup phase's panel sits `raise` points higher than the
// dress-up phase's (raise 0).
class LookItemPanel : public eng::Layer {
 public:
  static constexpr int kContentZ = 3;
  static constexpr float kDoorSeconds = 0.5f;

  // Never null. `arrowStartsMirrored`: the arrow is built with an x scale of
  // -1, which its pulse turns round to sx in its first half second (makeup).
  // `onArrow` receives the arrow button's touch events (its tag is 0).
  static LookItemPanel* create(float raise, bool arrowStartsMirrored, eng::ui::Widget::TouchCallback onArrow);

  eng::Sprite* door() const { return door_; }
  eng::ui::Button* arrow() const { return arrow_; }
  // The open flag: set as the door starts to open, cleared as it starts to close.
  bool isOpen() const { return open_; }
  // The door stands exactly at its open (closed) place: not sliding.
  bool restsOpen() const;
  bool restsClosed() const;

  // Slides the door open when the flag is clear and the door rests closed,
  // or closed when the flag is set and it rests open, mirroring the arrow
  // while open. Returns false, moving nothing, while the door slides.
  bool toggleDoor();

 protected:
  bool init() override;

 private:
  eng::Vec2 doorAt(bool open) const;
  eng::Vec2 arrowAt(bool open) const;

  float raise_ = 0;
  bool arrowStartsMirrored_ = false;
  eng::ui::Widget::TouchCallback onArrow_;
  eng::Sprite* door_ = nullptr;
  eng::ui::Button* arrow_ = nullptr;
  bool open_ = false;
};
