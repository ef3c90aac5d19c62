#pragma once

#include "engine/actions/action_ease.h"

namespace eng {

// Gentle start and end along half a cosine wave; never leaves [0, 1].
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(FiniteTimeAction* action);  // auto-released
  float ease(float t) const override;

 protected:
  EaseSineInOut() = default;
};

}  // namespace eng
