#pragma once

#include "engine/actions/action.h"

namespace eng {

// Does nothing for a number of seconds; the pause between parts of a sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);  // below 0 counts as 0; auto-released

 protected:
  DelayTime() = default;
};

}  // namespace eng
