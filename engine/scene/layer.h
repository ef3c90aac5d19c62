#pragma once

#include "engine/base/key_code.h"
#include "engine/scene/node.h"

namespace eng {

class Event;

// A full-window node that screens derive from. Placed by its lower-left
// corner; its anchor point is the pivot of scale and rotation, so anchor
// (0.5, 0) with a vertical scale squeezes it toward the bottom edge.
class Layer : public Node {
 public:
  static Layer* create();  // auto-released

  // Back and other keys reach onKeyReleased() while enabled.
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }
  virtual void onKeyReleased(KeyCode key, Event* event);
  void cleanup() override;  // also ends key handling

 protected:
  Layer();
  bool init() override;

 private:
  bool keypadEnabled_ = false;
};

}  // namespace eng
