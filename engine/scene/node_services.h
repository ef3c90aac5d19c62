#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/key_code.h"

namespace eng {

class Action;
class Event;
class Node;

// What a node asks of the frame loop. The scene layer only declares these;
// the layers above implement them (the action manager, the scheduler, the
// event dispatcher), so that a node never names a class above it.

class NodeActions {
 public:
  virtual void addAction(Action* action, Node* target) = 0;  // starts it; first step next update
  virtual void removeAction(Action* action) = 0;
  virtual void removeAllActionsFromTarget(const Node* target) = 0;
  virtual void removeActionByTag(int tag, const Node* target) = 0;
  virtual Action* getActionByTag(int tag, const Node* target) const = 0;  // nullptr when none
  virtual int getNumberOfRunningActionsInTarget(const Node* target) const = 0;

 protected:
  ~NodeActions() = default;
};

class NodeTimers {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr uint32_t kRepeatForever = UINT32_MAX;

  // Calls `callback` after `delay` s, then `repeat` more times every
  // `interval` s. Replaces a timer of the same target and key.
  virtual void schedule(Callback callback, Node* target, float interval, uint32_t repeat, float delay,
                        const std::string& key) = 0;
  virtual void unschedule(const std::string& key, const Node* target) = 0;
  virtual void unscheduleAllForTarget(const Node* target) = 0;
  virtual bool isScheduled(const std::string& key, const Node* target) const = 0;
  virtual void scheduleUpdate(Node* target, int priority) = 0;  // update(dt) every frame, low priority first
  virtual void unscheduleUpdate(const Node* target) = 0;

 protected:
  ~NodeTimers() = default;
};

class NodeListeners {
 public:
  virtual void removeEventListenersForTarget(const Node* node) = 0;
  // Key releases go to `handler` while `owner` is in the running scene, in
  // the owner's scene-graph priority. An empty handler ends it.
  virtual void setKeyReleasedHandler(Node* owner, std::function<void(KeyCode, Event*)> handler) = 0;

 protected:
  ~NodeListeners() = default;
};

// The services every node uses. The director installs its own when it is
// made; a test can install fresh ones (and put the old ones back). A missing
// part makes the calls that need it do nothing.
struct NodeServices {
  NodeActions* actions = nullptr;
  NodeTimers* timers = nullptr;
  NodeListeners* listeners = nullptr;
  // The design size in points that full-window nodes (scenes, layers) take.
  std::function<Size()> windowSize;

  static const NodeServices& current();
  // Makes `services` the current ones and returns the ones they replace.
  static NodeServices install(NodeServices services);
};

}  // namespace eng
