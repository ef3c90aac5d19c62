#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

// Puts the target at a point of its parent's space, at once.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);  // auto-released
  void update(float t) override;

 protected:
  Place() = default;

 private:
  Vec2 position_;
};

}  // namespace eng
