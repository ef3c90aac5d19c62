/*
 * Creates listeners already auto-released, so one must be registered or retained to outlast the
 * pool's next drain.
 */
#include "engine/events/event_listener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

}  // namespace eng
