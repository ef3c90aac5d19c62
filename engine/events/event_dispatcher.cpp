#include "engine/events/event_dispatcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/events/touch.h"
#include "engine/scene/node.h"

namespace eng {

EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
  purgeRemoved();
  forgetTouches();
}

// Later moves and ends of a forgotten finger are ignored, because dispatchTouch no longer finds
// its id.
void EventDispatcher::forgetTouches() {
  for (auto& [id, touch] : touches_) touch->release();
  touches_.clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  if (listener->registered_) {
    log("event listener added twice; ignored");
    return;
  }
  listener->retain();
  // Claims from an earlier registration are of fingers it has not heard end.
  if (listener->getKind() == EventListener::Kind::kTouchOneByOne)
    static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
  listener->registered_ = true;
  listener->target_ = node;
  byNode_[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  auto it = byNode_.find(listener->target_);
  if (it != byNode_.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) byNode_.erase(it);
  }
  auto handler = keyHandlers_.find(listener->target_);
  // keyHandlers_ owns no reference, so an entry left here would point to a listener that may be
  // gone.
  if (handler != keyHandlers_.end() && handler->second == listener) keyHandlers_.erase(handler);
  listener->registered_ = false;
  removed_.push_back(listener);
  if (!dispatching_) purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  keyHandlers_.erase(node);
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  for (EventListener* l : it->second) {
    l->registered_ = false;
    removed_.push_back(l);
  }
  byNode_.erase(it);
  if (!dispatching_) purgeRemoved();
}

void EventDispatcher::setKeyReleasedHandler(Node* owner, std::function<void(KeyCode, Event*)> handler) {
  if (!owner) return;
  auto old = keyHandlers_.find(owner);
  if (old != keyHandlers_.end()) removeEventListener(old->second);  // also forgets it
  if (!handler) return;
  EventListenerKeyboard* listener = EventListenerKeyboard::create();
  listener->onKeyReleased = std::move(handler);
  addEventListenerWithSceneGraphPriority(listener, owner);
  // The add above took the reference that keeps the listener; this entry only remembers which one
  // to replace next time.
  keyHandlers_[owner] = listener;
}

void EventDispatcher::removeAllEventListeners() {
  keyHandlers_.clear();
  for (auto& [node, list] : byNode_)
    for (EventListener* l : list) {
      l->registered_ = false;
      removed_.push_back(l);
    }
  byNode_.clear();
  if (!dispatching_) purgeRemoved();
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  for (auto& [node, list] : byNode_) n += list.size();
  return n;
}

void EventDispatcher::purgeRemoved() {
  std::vector<EventListener*> done;
  // Swapped out first: a release can destroy a callback and what it captured, and if that removes
  // more listeners, they go into a fresh list, not the one being walked.
  done.swap(removed_);
  for (EventListener* l : done) l->release();
}

void EventDispatcher::collectFrom(Node* node, EventListener::Kind kind, std::vector<Target>& out) {
  // Drawing order: children below zero, the node, the other children. The
  // list is built bottom-up here and reversed by the caller.
  node->sortAllChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  // Relies on the sorted order, as it stops at the first child not below zero. Children at -1, 0
  // and 2 give -1, node, 0, 2, which the caller reverses to 2, 0, node, -1.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectFrom(children[i], kind, out);
  // A node that is not running loses only its own listeners here; its children are still visited.
  if (node->isRunning()) {
    auto it = byNode_.find(node);
    if (it != byNode_.end())
      for (EventListener* l : it->second)
        if (l->getKind() == kind) out.push_back({l, node});
  }
  for (; i < children.size(); ++i) collectFrom(children[i], kind, out);
}

std::vector<EventDispatcher::Target> EventDispatcher::collect(EventListener::Kind kind) {
  std::vector<Target> out;
  if (root_) collectFrom(root_, kind, out);
  // This also flips listeners on the same node, so the one added last is asked first.
  std::reverse(out.begin(), out.end());
  for (Target& t : out) {
    t.listener->retain();
    t.node->retain();
  }
  return out;
}

void EventDispatcher::releaseAll(std::vector<Target>& targets) {
  for (Target& t : targets) {
    t.node->release();
    t.listener->release();
  }
  targets.clear();
}

void EventDispatcher::touchBegan(int id, Vec2 p) { dispatchTouch(Phase::kBegan, id, p); }
void EventDispatcher::touchMoved(int id, Vec2 p) { dispatchTouch(Phase::kMoved, id, p); }
void EventDispatcher::touchEnded(int id, Vec2 p) { dispatchTouch(Phase::kEnded, id, p); }
void EventDispatcher::touchCancelled(int id, Vec2 p) { dispatchTouch(Phase::kCancelled, id, p); }
void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::dispatchTouch(Phase phase, int id, Vec2 location) {
  // Track the finger even while input is off, so that a touch that began
  // during the lock is not mistaken for a new one later.
  Touch* touch = nullptr;
  if (phase == Phase::kBegan) {
    // The same id down again: the platform lost that finger's end. Whoever
    // holds the old finger hears it cancelled before the new one is offered.
    if (auto it = touches_.find(id); it != touches_.end())
      dispatchTouch(Phase::kCancelled, id, it->second->getLocation());
    touch = new Touch(id, location);
    touches_[id] = touch;
  } else {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // an end without a beginning
    touch = it->second;
    touch->moveTo(location);
  }
  touch->retain();

  const bool ends = phase == Phase::kEnded || phase == Phase::kCancelled;
  if (enabled_) {
    deliver(phase, touch);
  } else if (ends) {
    // The lock holds: no lift acts. But a claimant must not keep waiting for
    // a finger that is gone (it would pass every other finger by), so it
    // hears a cancel, which puts back what it held and acts on nothing.
    deliver(Phase::kCancelled, touch);
  }

  if (ends) {
    endClaims(id);
    auto it = touches_.find(id);
    if (it != touches_.end() && it->second == touch) {
      touches_.erase(it);
      touch->release();
    }
  }
  touch->release();
}

void EventDispatcher::deliver(Phase phase, Touch* touch) {
  const int id = touch->getId();
  ++dispatching_;
  std::vector<Target> targets = collect(EventListener::Kind::kTouchOneByOne);
  Event event;
  for (Target& t : targets) {
    auto* l = static_cast<EventListenerTouchOneByOne*>(t.listener);
    if (!l->registered_ || !t.node->isRunning()) continue;
    if (phase == Phase::kBegan) {
      if (!l->isEnabled()) continue;
      // A single-touch listener follows one finger: while it holds one,
      // other fingers pass it by (to the listeners below), so a second
      // finger can neither restart nor steal the first one's gesture.
      if (!l->claimed_.empty()) continue;
      if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
        l->claimed_.insert(id);
        if (l->swallow_) break;
      }
    } else if (l->claimed_.count(id)) {
      // A claimant switched off meanwhile still hears its finger end.
      if (phase == Phase::kMoved) {
        if (l->isEnabled() && l->onTouchMoved) l->onTouchMoved(touch, &event);
      } else {
        l->claimed_.erase(id);
        auto& cb = phase == Phase::kEnded && l->isEnabled() ? l->onTouchEnded : l->onTouchCancelled;
        if (cb) cb(touch, &event);
      }
      if (l->swallow_) break;
    }
    if (event.isStopped()) break;
  }
  releaseAll(targets);
  if (--dispatching_ == 0) purgeRemoved();
}

void EventDispatcher::endClaims(int id) {
  // Listeners that were not asked (swallowed above them, off the running
  // scene) lose the finger too: no claim outlives its finger.
  for (auto& [node, list] : byNode_)
    for (EventListener* l : list)
      if (l->getKind() == EventListener::Kind::kTouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(l)->claimed_.erase(id);
}

// Keys have no tracking or claims: a release reaches a listener whether or not it heard the press,
// and only stopPropagation ends the walk early.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (!enabled_) return;
  ++dispatching_;
  std::vector<Target> targets = collect(EventListener::Kind::kKeyboard);
  Event event;
  for (Target& t : targets) {
    auto* l = static_cast<EventListenerKeyboard*>(t.listener);
    if (!l->registered_ || !l->isEnabled() || !t.node->isRunning()) continue;
    auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (cb) cb(key, &event);
    if (event.isStopped()) break;
  }
  releaseAll(targets);
  if (--dispatching_ == 0) purgeRemoved();
}

}  // namespace eng
