#pragma once

#include "engine/events/key_code.h"
#include "engine/scene/node.h"

namespace eng {

class Event;
class EventListenerKeyboard;

// A full-window node that screens derive from. Placed by its lower-left
// corner; its anchor point is the pivot of scale and rotation, so anchor
// (0.5, 0) with a vertical scale squeezes it toward the bottom edge.
class Layer : public Node {
 public:
  static Layer* create();  // auto-released

  // Back and other keys reach onKeyReleased() while enabled.
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keyboardListener_ != nullptr; }
  virtual void onKeyReleased(KeyCode key, Event* event);
  void cleanup() override;  // also ends key handling

 protected:
  Layer();
  ~Layer() override;
  bool init() override;

 private:
  EventListenerKeyboard* keyboardListener_ = nullptr;
};

}  // namespace eng
