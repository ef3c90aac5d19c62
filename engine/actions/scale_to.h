#pragma once

#include "engine/actions/action.h"

namespace eng {

// Scales the target from its scale at the start to the given scale per axis,
// linearly; ends exactly on the target scale.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float seconds, float scale);         // both axes; auto-released
  static ScaleTo* create(float seconds, float sx, float sy);  // auto-released

  void startWithTarget(Node* target) override;  // takes the start value from the target
  void update(float t) override;

 protected:
  ScaleTo() = default;
  void initScale(float seconds, float sx, float sy);

  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
  float argX_ = 1, argY_ = 1;  // as given to create()
};

}  // namespace eng
