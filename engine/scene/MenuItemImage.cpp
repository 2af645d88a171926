/*
 * Keeps up to three sprites as children and shows one at a time. Changes of enabled_ and selected_
 * are followed by updateImages(), which picks the sprite from those two flags; activate() runs the
 * callback and leaves the flags alone.
 */
#include "engine/scene/MenuItemImage.h"

namespace mew {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
  return create(normal, selected, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
  return createNode<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

MenuItemImage::MenuItemImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Callback callback)
    : callback_(std::move(callback)) {
  setAnchorPoint({0.5f, 0.5f});
  normal_ = Sprite::create(normal);
  if (!selected.empty()) selectedImage_ = Sprite::create(selected);
  if (!disabled.empty()) disabled_ = Sprite::create(disabled);
  // Fixed here from the normal image; the menu's hit test uses this size whichever image is shown.
  setContentSize(normal_->getContentSize());
  // The images fill the item: each sits with its bottom-left corner at the item's.
  for (Sprite* s : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
    if (!s) continue;
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    addChild(s);
  }
  updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Without this, an item disabled while pressed would show as selected when enabled again.
  if (!enabled_) selected_ = false;
  updateImages();
}

void MenuItemImage::selected() {
  if (!enabled_) return;
  selected_ = true;
  updateImages();
}

void MenuItemImage::unselected() {
  selected_ = false;
  updateImages();
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItemImage> self(this);  // the callback may remove the item
  // The copy keeps the function alive while it runs, even if it calls setCallback() on this item.
  auto callback = callback_;
  callback(this);
}

void MenuItemImage::updateImages() {
  // The normal sprite is the fallback: a disabled item without a disabled image keeps it, since
  // the second test needs enabled_.
  Sprite* shown = normal_.get();
  if (!enabled_ && disabled_)
    shown = disabled_.get();
  else if (enabled_ && selected_ && selectedImage_)
    shown = selectedImage_.get();
  for (Sprite* s : {normal_.get(), selectedImage_.get(), disabled_.get()})
    if (s) s->setVisible(s == shown);
}

}  // namespace mew
