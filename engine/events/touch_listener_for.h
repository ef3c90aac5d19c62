#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/events/event_listener.h"

namespace eng {

namespace touch_detail {
// Calls a member taking (Touch*, Event*) or just (Touch*).
template <typename T, typename F>
auto call(T* owner, F member, Touch* touch, Event* event) {
  if constexpr (std::is_invocable_v<F, T*, Touch*, Event*>)
    return std::invoke(member, owner, touch, event);
  else
    return std::invoke(member, owner, touch);
}

template <typename T, typename F>
std::function<void(Touch*, Event*)> forward(T* owner, F member) {
  if constexpr (std::is_null_pointer_v<F>)
    return {};
  else
    return [owner, member](Touch* t, Event* e) { call(owner, member, t, e); };
}
}  // namespace touch_detail

// A touch-by-touch listener whose callbacks are members of `owner` (each
// taking (Touch*) or (Touch*, Event*); nullptr for one it does not handle).
// The caller binds it to a dispatcher. Members may be virtual and
// non-public: they are named where the caller can name them. Auto-released.
template <typename T, typename Began, typename Moved, typename Ended, typename Cancelled = std::nullptr_t>
EventListenerTouchOneByOne* touchListenerFor(T* owner, bool swallow, Began began, Moved moved, Ended ended,
                                             Cancelled cancelled = nullptr) {
  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallow);
  listener->onTouchBegan = [owner, began](Touch* t, Event* e) -> bool {
    return touch_detail::call(owner, began, t, e);
  };
  listener->onTouchMoved = touch_detail::forward(owner, moved);
  listener->onTouchEnded = touch_detail::forward(owner, ended);
  listener->onTouchCancelled = touch_detail::forward(owner, cancelled);
  return listener;
}

}  // namespace eng
