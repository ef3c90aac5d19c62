/*
 * Lets touch tests read deliveries as a list of strings. Listeners made by listen() append to the
 * caller's journal in the order they are called, and tap() drives them, so one vector comparison
 * checks both who was asked and in what order. Both work on the dispatcher of the Director
 * singleton.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/node.h"

namespace core_test {

// Registers a single-touch listener for `node` that writes "name:phase" into
// `journal` and answers `claim` to touch began.
inline eng::EventListenerTouchOneByOne* listen(eng::Node* node, const std::string& name,
                                               std::vector<std::string>& journal, bool claim = false,
                                               bool swallow = false) {
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->setSwallowTouches(swallow);
  // The name is copied because the callback outlives this call; the journal is captured by
  // reference and must outlive the listener.
  l->onTouchBegan = [&journal, name, claim](eng::Touch*, eng::Event*) {
    journal.push_back(name + ":began");
    return claim;
  };
  l->onTouchMoved = [&journal, name](eng::Touch*, eng::Event*) { journal.push_back(name + ":moved"); };
  l->onTouchEnded = [&journal, name](eng::Touch*, eng::Event*) { journal.push_back(name + ":ended"); };
  l->onTouchCancelled = [&journal, name](eng::Touch*, eng::Event*) {
    journal.push_back(name + ":cancelled");
  };
  eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
  return l;
}

// One whole tap with a move in the middle.
inline void tap(int id = 0, eng::Vec2 at = {100, 100}) {
  eng::EventDispatcher& d = eng::Director::instance().getEventDispatcher();
  d.touchBegan(id, at);
  // The move and the end share one point, (105, 105) for the default tap.
  d.touchMoved(id, at + eng::Vec2(5, 5));
  d.touchEnded(id, at + eng::Vec2(5, 5));
}

}  // namespace core_test
