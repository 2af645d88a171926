/*
 * Turns a string and a style into a texture in two stages. Setters that find a real change call
 * restyle, which measures at once and marks the texture stale; getTexture renders when next asked,
 * and draw goes through it. Several changes between two draws therefore cost several measurements
 * but one rendering.
 */
#include "engine/scene/Label.h"

#include "engine/render/TextureCache.h"

namespace mew {

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
  RefPtr<Label> l = make<Label>();
  // The fields are written directly so that restyle runs once, with font, size and text all in
  // place.
  l->style_.fontFile = fontFile;
  l->style_.fontSize = size;
  l->text_ = text;
  l->restyle();
  return l;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::restyle() {
  dirty_ = true;
  texture_ = nullptr;
  FontProvider* fonts = TextureCache::shared().fontProvider();
  setContentSize(fonts && !text_.empty() ? fonts->measure(text_, style_) : Size());
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  restyle();
}

void Label::setTextColor(Color4B color) {
  if (color == style_.color) return;
  style_.color = color;
  restyle();
}

void Label::enableOutline(Color4B color, int width) {
  // Clamped before the comparison, so -3 counts as 0 and cannot force a needless restyle.
  width = width < 0 ? 0 : width;
  if (color == style_.outlineColor && width == style_.outlineWidth) return;
  style_.outlineColor = color;
  style_.outlineWidth = width;
  restyle();
}

void Label::disableOutline() {
  // The outline colour stays in the style; only the width decides whether there is an outline.
  if (style_.outlineWidth == 0) return;
  style_.outlineWidth = 0;
  restyle();
}

void Label::enableBold() {
  if (style_.bold) return;
  style_.bold = true;
  restyle();
}

void Label::setFontSize(float size) {
  if (size == style_.fontSize) return;
  style_.fontSize = size;
  restyle();
}

void Label::setMaxLineWidth(float width) {
  width = width < 0 ? 0 : width;
  if (width == style_.maxLineWidth) return;
  style_.maxLineWidth = width;
  restyle();
}

void Label::setAlignment(int hAlign) {
  hAlign = hAlign < 0 ? 0 : hAlign > 2 ? 2 : hAlign;
  if (hAlign == style_.hAlign) return;
  style_.hAlign = hAlign;
  restyle();
}

Texture* Label::getTexture() {
  if (dirty_) {
    // Cleared even when the result is null, so empty text or a missing provider is not retried
    // until restyle runs again.
    dirty_ = false;
    FontProvider* fonts = TextureCache::shared().fontProvider();
    texture_ = fonts && !text_.empty() ? fonts->render(text_, style_) : nullptr;
  }
  return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  uint8_t opacity = displayedOpacity(parentOpacity);
  if (opacity == 0) return;
  Texture* t = getTexture();
  if (!t) return;
  Color3B c = getColor();
  renderer.drawRect(t, world, getContentSize(), {c.r, c.g, c.b, opacity}, BlendFunc::alpha());
}

}  // namespace mew
