#pragma once

#include "engine/actions/rotate_to.h"

namespace eng {

// Turns the target by an angle in degrees clockwise (negative: anticlockwise);
// ends exactly on start + angle, the start taken when it starts.
class RotateBy : public RotateTo {
 public:
  static RotateBy* create(float seconds, float degrees);  // auto-released

  void startWithTarget(Node* target) override;  // the end becomes start + angle

 protected:
  RotateBy() = default;
};

}  // namespace eng
