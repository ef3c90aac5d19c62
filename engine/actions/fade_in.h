#pragma once

#include "engine/actions/fade_to.h"

namespace eng {

// Fades the target's opacity up to 255 from its value at the start.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float seconds);  // auto-released

 protected:
  FadeIn() = default;
};

}  // namespace eng
