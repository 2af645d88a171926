/*
 * Stacks up to three sprites as centred children and shows one at a time. loadTextures builds
 * them; onStateChanged then picks the visible one through getShownRenderer and sets its scale. The
 * zoom setters end in onStateChanged too, so a change made during a press shows at once.
 */
#include "engine/scene/Button.h"

namespace mew {

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
  return createNode<Button>(normal, pressed, disabled);
}

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextures(normal, pressed, disabled);
  setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  // Old sprites must leave the child list before their handles are dropped, or they would stay
  // children beside the new ones.
  for (auto* s : {&normal_, &pressed_, &disabled_}) {
    if (*s) removeChild(s->get());
    *s = nullptr;
  }
  normal_ = Sprite::create(normal);
  if (!pressed.empty()) pressed_ = Sprite::create(pressed);
  if (!disabled.empty()) disabled_ = Sprite::create(disabled);
  Size size = normal_->getContentSize();
  setContentSize(size);
  for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) {
    if (!s) continue;
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(s);
  }
  onStateChanged();
}

void Button::setPressedActionEnabled(bool enabled) {
  zoomOnPress_ = enabled;
  onStateChanged();
}

void Button::setZoomScale(float scale) {
  zoomScale_ = scale;
  onStateChanged();
}

Sprite* Button::getShownRenderer() const {
  // Disabled wins over highlighted.
  if (!isEnabled()) return disabled_ ? disabled_.get() : normal_.get();
  if (isHighlighted() && pressed_) return pressed_.get();
  return normal_.get();
}

void Button::onStateChanged() {
  Sprite* shown = getShownRenderer();
  // With zoom scale 0.1 a highlighted button draws at 1.1, a disabled one at 1.0.
  float scale = (zoomOnPress_ && isEnabled() && isHighlighted()) ? 1.0f + zoomScale_ : 1.0f;
  for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) {
    if (!s) continue;
    s->setVisible(s == shown);
    s->setScale(s == shown ? scale : 1.0f);
  }
}

}  // namespace mew
