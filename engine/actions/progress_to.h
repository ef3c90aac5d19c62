#pragma once

#include "engine/actions/action.h"

namespace eng {

class ProgressTimer;

// Fills (or empties) a ProgressTimer from its percentage at the start to the
// given percentage (0..100), linearly; ends exactly on it. A target that is
// not a ProgressTimer is left alone.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float seconds, float percent);  // auto-released

  void startWithTarget(Node* target) override;  // takes the start percentage
  void update(float t) override;

 protected:
  ProgressTo() = default;
  void initProgress(float seconds, float to);
  // Where the bar starts; ProgressTo takes the bar's own percentage.
  virtual float startPercentage(ProgressTimer* timer) const;

 private:
  ProgressTimer* timer_ = nullptr;  // the target as a progress timer, or null
  float from_ = 0;
  float to_ = 0;
};

}  // namespace eng
