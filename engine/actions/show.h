#pragma once

#include "engine/actions/action.h"

namespace eng {

// Makes the target visible, at once.
class Show : public ActionInstant {
 public:
  static Show* create();  // auto-released
  void update(float t) override;

 protected:
  Show() = default;
};

}  // namespace eng
