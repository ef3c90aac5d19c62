#pragma once

#include "engine/actions/scale_to.h"

namespace eng {

// Multiplies the target's scale per axis by the given factors, linearly over
// the duration; ends exactly on start scale x factor, the start taken when it
// starts.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float seconds, float factor);        // both axes; auto-released
  static ScaleBy* create(float seconds, float fx, float fy);  // auto-released

  void startWithTarget(Node* target) override;  // the end becomes start x factor

 protected:
  ScaleBy() = default;
};

}  // namespace eng
