#pragma once

#include <cstdint>

#include "engine/actions/action.h"

namespace eng {

// Changes the target's own opacity (0..255) from its value at the start to the
// given one, linearly, rounded to whole steps; ends exactly on the value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float seconds, uint8_t opacity);  // auto-released

  void startWithTarget(Node* target) override;  // takes the start value from the target
  void update(float t) override;

 protected:
  FadeTo() = default;
  void initFade(float seconds, uint8_t opacity);

 private:
  float start_ = 255;
  uint8_t end_ = 255;
};

}  // namespace eng
