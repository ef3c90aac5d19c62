#pragma once

#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

class MenuItem;

// A node holding menu items, placed like any node (at (0, 0), content size 0,
// until moved); the items stand relative to it, so moving the menu moves
// them all. One single-touch listener asks the items top-most first; a press
// on an enabled, visible item is claimed and swallowed, shows that item
// selected while the finger is over it, and activates it when the finger is
// lifted on that same item. A disabled or invisible menu ignores touches.
class Menu : public Node {
 public:
  static Menu* create();  // empty; auto-released
  // A menu of the given items (null entries are skipped). Auto-released.
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  template <typename... More>
  static Menu* create(MenuItem* item, More... more) {
    return createWithArray({item, static_cast<MenuItem*>(more)...});
  }

  void setEnabled(bool enabled);  // a press held while it gets disabled activates nothing
  bool isEnabled() const { return enabled_; }
  MenuItem* getSelectedItem() const { return pressed_.get(); }  // the item being pressed, or nullptr

  void onEnter() override;
  void onExit() override;

 protected:
  Menu();
  ~Menu() override;
  bool init() override;

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  MenuItem* itemAt(const Vec2& worldPoint);  // top-most usable item under the point
  bool isOver(MenuItem* item, const Vec2& worldPoint) const;
  void letGo();

  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<MenuItem> pressed_;
  int touchId_ = -1;
  bool enabled_ = true;
};

}  // namespace eng::ui
