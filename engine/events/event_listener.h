#pragma once

#include <functional>
#include <set>

#include "engine/base/key_code.h"
#include "engine/base/ref.h"

namespace eng {

class Node;
class Touch;

// Passed to listener callbacks; stopPropagation() keeps the event from the
// listeners below.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

class EventListener : public Ref {
 public:
  enum class Kind { kTouchOneByOne, kKeyboard };

  Kind getKind() const { return kind_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getTarget() const { return target_; }  // node whose place in the tree sets the priority
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* target_ = nullptr;
};

// One touch at a time: the listener claims a touch by answering true to
// onTouchBegan and then gets its moves and its end or cancel. While it holds
// a finger it is not asked about any other; it may claim again once that
// finger is up or cancelled.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();  // auto-released

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  // A swallowing listener that claims a touch hides it from the listeners below.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Kind::kTouchOneByOne) {}
  bool swallow_ = false;
  std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();  // auto-released

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Kind::kKeyboard) {}
};

}  // namespace eng
