/*
 * Draws a menu item as one of up to three sprites, picked at draw time from the base class's
 * enabled and pressed flags. The sprites are held by reference and are not children, so the item
 * itself positions the picked one and visits it. The normal image alone sets the content size, and
 * the other two are centred on that size.
 */
#include "engine/ui/menu_item_image.h"

#include "engine/scene/sprite.h"

namespace eng::ui {

namespace {
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
  return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
  auto* item = new MenuItemImage();
  item->autorelease();
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setDisabledImage(disabled);
  item->setCallback(std::move(callback));
  return item;
}

MenuItemImage::~MenuItemImage() = default;

void MenuItemImage::setNormalImage(Sprite* sprite) {
  normal_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void MenuItemImage::setNormalImage(const std::string& file) { setNormalImage(spriteOrNull(file)); }
void MenuItemImage::setSelectedImage(Sprite* sprite) { selected_ = sprite; }
void MenuItemImage::setSelectedImage(const std::string& file) { setSelectedImage(spriteOrNull(file)); }
void MenuItemImage::setDisabledImage(Sprite* sprite) { disabled_ = sprite; }
void MenuItemImage::setDisabledImage(const std::string& file) { setDisabledImage(spriteOrNull(file)); }

// Disabled wins over pressed: a disabled item with no disabled image shows the normal one even if
// it is still flagged selected.
Sprite* MenuItemImage::shownImage() const {
  if (!isEnabled() && disabled_) return disabled_.get();
  if (isEnabled() && isSelected() && selected_) return selected_.get();
  return normal_.get();
}

void MenuItemImage::place(Sprite* sprite) const {
  // Every image is centred on the item, whatever its own size.
  const Size& size = getContentSize();
  sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  // An item of 100 by 40 puts the sprite's centre at (50, 20), so a larger selected image sticks
  // out evenly on both sides.
  sprite->setPosition(size.width / 2, size.height / 2);
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& worldTransform) {
  Sprite* sprite = shownImage();
  if (!sprite) return;
  place(sprite);
  // As the sprite has no parent to inherit from, the item's own displayed opacity is handed down
  // here.
  sprite->visit(renderer, worldTransform, getDisplayedOpacity());
}

void MenuItemImage::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  if (normal_) out.emplace_back("image", normal_->getFileName());
  if (!isEnabled()) out.emplace_back("enabled", "false");
}

}  // namespace eng::ui
