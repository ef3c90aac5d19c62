#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/ui/menu_item.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A menu item shown by images: the normal one, the selected one while
// pressed and, optionally, a disabled one. The item's content size is the
// normal image's size; missing images leave an empty item that is never hit.
// The images are drawn by the item, not added as its children.
class MenuItemImage : public MenuItem {
 public:
  // An empty selected or disabled name shows the normal image. Never null; auto-released.
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               Callback callback = nullptr);
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback callback);

  // Shows `sprite` (or the whole image of `file`) as the normal image; the
  // item's size becomes its size. A null sprite leaves the item empty.
  void setNormalImage(Sprite* sprite);
  void setNormalImage(const std::string& file);
  void setSelectedImage(Sprite* sprite);  // null: the normal image while pressed
  void setSelectedImage(const std::string& file);
  void setDisabledImage(Sprite* sprite);  // null: the normal image while disabled
  void setDisabledImage(const std::string& file);
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selected_.get(); }
  Sprite* getDisabledImage() const { return disabled_.get(); }
  Sprite* shownImage() const;  // the image drawn now

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  MenuItemImage() = default;
  ~MenuItemImage() override;

 private:
  void place(Sprite* sprite) const;

  RefPtr<Sprite> normal_, selected_, disabled_;
};

}  // namespace eng::ui
