#pragma once
// A node that shows one image file (a texture from the TextureCache) as a quad of its content
// size. The content size is the image's size; the default anchor is the centre (0.5, 0.5).
// A missing image gives an empty sprite (nothing drawn, content size 0 x 0 on creation) and one
// log line from the cache; it is never a null pointer and never a crash. Flips mirror the image
// inside the same rectangle (texture coordinates only, the transform and bounding box are not
// changed). The quad's colour is the node colour with the displayed opacity as alpha.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace mew {

class Sprite : public Node {
 public:
  // An empty sprite (no texture, size 0 x 0).
  static RefPtr<Sprite> create();
  // A sprite of the image `file` (found through the asset search path).
  static RefPtr<Sprite> create(const std::string& file);
  // A sprite of an existing texture (render targets, generated textures).
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
  Sprite();

  // Shows the image `file`; the content size becomes the image's size. A missing file leaves
  // the sprite empty (no texture) with its content size unchanged; the cache logs it once.
  void setTexture(const std::string& file);
  void setTexture(RefPtr<Texture> texture);
  // Shows `texture`, already loaded from `file` (the name kept as setTexture(file) keeps it).
  void setTexture(const std::string& file, RefPtr<Texture> texture);
  Texture* getTexture() const { return texture_.get(); }
  // The file name given last (kept even when it was missing); "" for textures set directly.
  const std::string& getTextureFile() const { return file_; }

  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  // The four corners (bottom-left, bottom-right, top-left, top-right) as drawn: positions through
  // `world`, uv with flips applied, colour with `opacity` as alpha.
  void quadVertices(const AffineTransform& world, uint8_t opacity, Vertex out[4]) const;

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  RefPtr<Texture> texture_;
  std::string file_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace mew
