#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace eng::ui {

// One entry of a Menu: the menu finds it under the finger, shows it selected
// while pressed and activates it when the finger is lifted on it. Its anchor
// is its centre.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Calls the callback with this item as sender; nothing while disabled.
  virtual void activate();
  virtual void selected();    // pressed look
  virtual void unselected();  // normal look
  bool isSelected() const { return selected_; }
  // A disabled item is skipped by the menu (and shows its disabled image, if it has one).
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

 protected:
  MenuItem();
  ~MenuItem() override;

 private:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

}  // namespace eng::ui
