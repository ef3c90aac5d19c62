#pragma once

#include "engine/actions/action.h"

namespace eng {

// Turns the target from its rotation at the start to the given angle in
// degrees clockwise, along the direct way between the two values (0 to 350
// turns 350 degrees; no wrapping to the shorter way); ends exactly on the angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float seconds, float degrees);  // auto-released

  void startWithTarget(Node* target) override;  // takes the start value from the target
  void update(float t) override;

 protected:
  RotateTo() = default;
  void initRotation(float seconds, float degrees);

  float start_ = 0;
  float end_ = 0;
  float arg_ = 0;  // as given to create()
};

}  // namespace eng
