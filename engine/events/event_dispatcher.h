#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/key_code.h"
#include "engine/events/event_listener.h"
#include "engine/scene/node_services.h"

namespace eng {

class Node;
class Touch;

// Delivers touches and keys to listeners in scene-graph priority: the node
// drawn on top is asked first. Only nodes in the running scene get events.
// Listeners added during a dispatch take part from the next one; listeners
// removed during a dispatch get nothing more; nodes stay alive until the
// dispatch ends, so a callback may replace the scene or remove any node.
class EventDispatcher : public NodeListeners {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // Binds the listener to node (retains the listener until it is removed or
  // the node is cleaned up). A listener can be added once.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node) override;
  // A keyboard listener of `owner` that only hears key releases (a layer's
  // back key); an empty handler removes it.
  void setKeyReleasedHandler(Node* owner, std::function<void(KeyCode, Event*)> handler) override;
  void removeAllEventListeners();
  size_t listenerCount() const;

  // The global switch: while off, no touch, move, lift or key reaches any
  // listener; a finger that lifts or is cancelled meanwhile reaches its
  // claimants as a cancel, so nobody keeps waiting for it.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Entry points for the platform, in design points. Touch ids are the
  // platform's finger ids; one finger is tracked per id.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  // Drops the fingers still down without telling anyone (director reset).
  void forgetTouches();

  // Where dispatch looks for listeners: the running scene, set by the director.
  // Null (e.g. during a transition) delivers nothing.
  void setRoot(Node* root) { root_ = root; }
  bool isDispatching() const { return dispatching_ > 0; }

 private:
  enum class Phase { kBegan, kMoved, kEnded, kCancelled };
  struct Target {
    EventListener* listener;
    Node* node;
  };
  void dispatchTouch(Phase phase, int id, Vec2 location);
  // Offers the touch to the listeners (a begin) or tells its claimants.
  void deliver(Phase phase, Touch* touch);
  void endClaims(int id);  // no listener holds finger `id` any more
  void dispatchKey(KeyCode key, bool pressed);
  // Listeners of the running scene's nodes, top-most first, each retained.
  std::vector<Target> collect(EventListener::Kind kind);
  void collectFrom(Node* node, EventListener::Kind kind, std::vector<Target>& out);
  static void releaseAll(std::vector<Target>& targets);
  void purgeRemoved();

  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
  std::unordered_map<const Node*, EventListener*> keyHandlers_;  // also in byNode_
  std::vector<EventListener*> removed_;  // released after the dispatch that removed them
  std::unordered_map<int, Touch*> touches_;
  Node* root_ = nullptr;
  bool enabled_ = true;
  int dispatching_ = 0;
};

}  // namespace eng
