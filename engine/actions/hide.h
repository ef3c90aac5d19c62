#pragma once

#include "engine/actions/action.h"

namespace eng {

// Makes the target invisible, at once. It keeps running its actions.
class Hide : public ActionInstant {
 public:
  static Hide* create();  // auto-released
  void update(float t) override;

 protected:
  Hide() = default;
};

}  // namespace eng
