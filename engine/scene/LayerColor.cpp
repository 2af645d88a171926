/*
 * Draws an untextured rectangle whose colour lives in the node's own colour and opacity, so no
 * second copy has to be kept in step.
 */
#include "engine/scene/LayerColor.h"

namespace mew {

RefPtr<LayerColor> LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

RefPtr<LayerColor> LayerColor::create(Color4B color) {
  RefPtr<LayerColor> l = make<LayerColor>();
  l->setColor4B(color);
  return l;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  RefPtr<LayerColor> l = create(color);
  // Replaces the full-screen size set by the Layer constructor.
  l->setContentSize(Size(width, height));
  return l;
}

LayerColor::LayerColor() = default;

void LayerColor::setColor4B(Color4B color) {
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
}

Color4B LayerColor::getColor4B() const {
  Color3B c = getColor();
  // Alpha is the layer's own opacity, without the parent's share that draw applies.
  return {c.r, c.g, c.b, getOpacity()};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  uint8_t opacity = displayedOpacity(parentOpacity);
  if (opacity == 0) return;
  Color3B c = getColor();
  renderer.drawRect(nullptr, world, getContentSize(), {c.r, c.g, c.b, opacity}, blend_);
}

}  // namespace mew
