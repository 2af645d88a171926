/*
 * Turns touches into the selecting and activating of menu items. The constructor registers one
 * listener whose callbacks forward to the touch methods. A press on an item claims the touch by
 * setting tracking_, moves repeat the hit test, and a lift or cancel clears tracking_ and the
 * selection. The touch methods change the selection through select(), which keeps selectedItem_
 * and the item's pressed look in step.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace mew {
namespace {
bool visibleWithAncestors(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}
}  // namespace

RefPtr<Menu> Menu::create() { return createNode<Menu>(); }

RefPtr<Menu> Menu::create(std::initializer_list<MenuItemImage*> items) {
  return createWithArray(std::vector<MenuItemImage*>(items));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItemImage*>& items) {
  RefPtr<Menu> menu = create();
  for (MenuItemImage* item : items)
    if (item) menu->addChild(item);
  return menu;
}

Menu::Menu() {
  setPosition(0, 0);
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  // The callbacks hold a plain this: a counted reference would form a cycle, since the menu holds
  // listener_.
  listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

Menu::~Menu() {
  // Static and safe at any time, even after the Director is gone.
  EventDispatcher::nodeDestroyed(this);
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // tracking_ stays set, so a touch in progress remains claimed until it ends.
  if (!enabled_ && selectedItem_) {
    selectedItem_->unselected();
    selectedItem_ = nullptr;
  }
}

MenuItemImage* Menu::itemForTouch(Touch* touch) const {
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(it->get());
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space covers rotation and scale. With the menu at the origin, a
    // 100x40 item centred at (200, 100) has its corner at (150, 80), so a touch at (160, 90)
    // becomes (10, 10), a hit.
    Vec2 local = item->convertToNodeSpace(touch->getLocation());
    Size s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::select(MenuItemImage* item) {
  // Moves within one item stop here, so selected() is not called again.
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = item;
  if (selectedItem_) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
  if (tracking_ || !enabled_ || !visibleWithAncestors(this)) return false;
  MenuItemImage* item = itemForTouch(touch);
  if (!item) return false;
  tracking_ = true;
  select(item);
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (!tracking_) return;
  select(enabled_ ? itemForTouch(touch) : nullptr);
}

void Menu::onTouchEnded(Touch*) {
  if (!tracking_) return;
  RefPtr<Menu> self(this);  // the item's callback may remove the menu
  tracking_ = false;
  // The item selected by the last move (the one under the finger), as the press followed it.
  RefPtr<MenuItemImage> item(selectedItem_);
  // Unselecting comes before activate(), so the callback finds the item released and the menu
  // ready for another touch.
  select(nullptr);
  if (item && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
  tracking_ = false;
  select(nullptr);
}

}  // namespace mew
