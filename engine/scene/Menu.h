#pragma once
// A container of MenuItemImage entries with the touch handling for them. A press on an enabled,
// visible item (hit test: the item's content rectangle, top-most item first) selects it and
// swallows the touch; moving the finger selects the item under it (or none); lifting activates
// the selected item; a cancel only unselects. A hidden menu (or one with a hidden
// ancestor) and a disabled menu take no touches. Only one touch is tracked at a time.
// Like a Layer it covers the design size; its default position is (0, 0), so an item's position
// is in the menu's parent space when the menu is placed at (0, 0).
#include <initializer_list>
#include <vector>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"

namespace mew {

class Menu : public Layer {
 public:
  static RefPtr<Menu> create();
  static RefPtr<Menu> create(std::initializer_list<MenuItemImage*> items);
  static RefPtr<Menu> createWithArray(const std::vector<MenuItemImage*>& items);
  Menu();
  ~Menu() override;

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The item being pressed, or null.
  MenuItemImage* getSelectedItem() const { return selectedItem_; }

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  MenuItemImage* itemForTouch(Touch* touch) const;
  void select(MenuItemImage* item);

  RefPtr<EventListenerTouchOneByOne> listener_;
  MenuItemImage* selectedItem_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace mew
