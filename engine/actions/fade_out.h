#pragma once

#include "engine/actions/fade_to.h"

namespace eng {

// Fades the target's opacity down to 0 from its value at the start.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float seconds);  // auto-released

 protected:
  FadeOut() = default;
};

}  // namespace eng
