#pragma once
// A menu entry drawn from up to three images: normal, selected (while a finger is on it) and
// disabled. A missing selected or disabled image shows the normal one. Its content size is the
// normal image's, its anchor the centre. A Menu parent does the touch handling and calls
// activate() when a press is released on the item; activate() calls the callback with the item.
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace mew {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                      Callback callback = {});
  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, Callback callback = {});
  MenuItemImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                Callback callback);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // A disabled item ignores touches and shows its disabled image.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // Called by the menu: finger down on the item / finger left it or lifted.
  virtual void selected();
  virtual void unselected();
  // Calls the callback (when enabled).
  virtual void activate();

  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selectedImage_.get(); }
  Sprite* getDisabledImage() const { return disabled_.get(); }

 private:
  void updateImages();

  RefPtr<Sprite> normal_, selectedImage_, disabled_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace mew
