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
  return {c.r, c.g, c.b, getOpacity()};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  uint8_t opacity = displayedOpacity(parentOpacity);
  if (opacity == 0) return;
  Size s = getContentSize();
  Color3B c = getColor();
  Color4B col{c.r, c.g, c.b, opacity};
  Vertex v[4] = {{world.apply({0, 0}), col, {0, 1}},
                 {world.apply({s.width, 0}), col, {1, 1}},
                 {world.apply({0, s.height}), col, {0, 0}},
                 {world.apply({s.width, s.height}), col, {1, 0}}};
  renderer.drawQuad(nullptr, v, blend_);
}

}  // namespace mew
