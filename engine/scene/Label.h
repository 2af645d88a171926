#pragma once
// A line (or wrapped block) of text in a TrueType font. Text is measured and rendered through the
// FontProvider installed on the TextureCache; without one the label has content size 0 x 0 and
// draws nothing (engine tests). The content size is the measured size of the text as rendered
// (outline included) and is updated at once whenever the text or its style changes; the texture
// is rendered lazily on the next draw, and only then: setting the text or a style to what it
// already is changes nothing and renders nothing again. Anchor (0.5, 0.5). The quad is tinted by the node
// colour and the displayed opacity; the text colour itself is baked into the rendered texture.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace mew {

class Label : public Node {
 public:
  static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size);
  Label();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(Color4B color);
  Color4B getTextColor() const { return style_.color; }
  void enableOutline(Color4B color, int width);
  void disableOutline();
  void enableBold();
  void setFontSize(float size);
  float getFontSize() const { return style_.fontSize; }
  const std::string& getFontFile() const { return style_.fontFile; }
  // Wraps at `width` design points (0 = one line); alignment 0 left, 1 centre, 2 right.
  void setMaxLineWidth(float width);
  void setAlignment(int hAlign);
  const TextStyle& getStyle() const { return style_; }

  // The rendered text, rendering it first if needed; null without a font provider.
  Texture* getTexture();

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  void restyle();

  std::string text_;
  TextStyle style_;
  RefPtr<Texture> texture_;
  bool dirty_ = true;
};

}  // namespace mew
