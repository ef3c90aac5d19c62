/*
 * Holds the callback and the pressed and enabled flags behind a menu entry.
 */
#include "engine/ui/menu_item.h"

#include "engine/base/ref_ptr.h"

namespace eng::ui {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
MenuItem::~MenuItem() = default;

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last outside reference to this item, so one is held until it
  // returns.
  RefPtr<MenuItem> keep(this);
  Callback callback = callback_;  // the callback may replace itself
  callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace eng::ui
