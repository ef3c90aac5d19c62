/*
 * Attaches a touch listener to a node's place in the scene graph, tolerating null arguments and
 * repeated calls.
 */
#include "engine/ui/touch_binding.h"

#include "engine/director/director.h"
#include "engine/events/event_listener.h"

namespace eng {

EventListenerTouchOneByOne* bindTouches(EventListenerTouchOneByOne* listener, Node* node) {
  if (listener && node && !listener->isRegistered())
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  return listener;
}

}  // namespace eng
