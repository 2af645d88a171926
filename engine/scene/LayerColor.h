#pragma once
// A solid colour rectangle of its content size (by default the design resolution), used for
// dimmers behind popups and for the fade transition. The colour's alpha is the layer's opacity:
// create(Color4B{0, 0, 0, 128}) is a half-dark layer, and fading it changes that alpha.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace mew {

class LayerColor : public Layer {
 public:
  static RefPtr<LayerColor> create();  // transparent black
  static RefPtr<LayerColor> create(Color4B color);
  static RefPtr<LayerColor> create(Color4B color, float width, float height);
  LayerColor();

  // Sets colour and opacity (= color.a) together.
  void setColor4B(Color4B color);
  Color4B getColor4B() const;
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace mew
