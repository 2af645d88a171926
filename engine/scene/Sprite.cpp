/*
 * Keeps a texture, its file name and the content size in step, and draws the texture as one quad.
 * The setTexture overloads are the entry points for a new image, and the factories go through
 * them. draw skips a sprite without texture or with zero opacity and otherwise passes the corners
 * from quadVertices to the renderer.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/TextureCache.h"

namespace mew {

RefPtr<Sprite> Sprite::create() { return make<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
  RefPtr<Sprite> s = make<Sprite>();
  s->setTexture(file);
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
  RefPtr<Sprite> s = make<Sprite>();
  s->setTexture(std::move(texture));
  return s;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(const std::string& file) {
  file_ = file;
  // An empty name does not reach the cache.
  RefPtr<Texture> t = file.empty() ? nullptr : TextureCache::shared().get(file);
  // Assigned even when loading gave nothing, so the previous image is not shown under the new
  // name.
  texture_ = t;
  if (t) setContentSize(Size(static_cast<float>(t->width()), static_cast<float>(t->height())));
}

void Sprite::setTexture(const std::string& file, RefPtr<Texture> texture) {
  setTexture(std::move(texture));
  // Set last, because the overload called above clears file_.
  file_ = file;
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  file_.clear();
  texture_ = std::move(texture);
  if (texture_)
    setContentSize(Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())));
}

void Sprite::quadVertices(const AffineTransform& world, uint8_t opacity, Vertex out[4]) const {
  Size s = getContentSize();
  float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // v = 0 is the image's top row, drawn at y = height
  // Swapping the ends mirrors the image while the positions stay put: flipped in x, the left
  // corners get u = 1.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  Color3B c = getColor();
  Color4B col{c.r, c.g, c.b, opacity};
  out[0] = {world.apply({0, 0}), col, {u0, v0}};
  out[1] = {world.apply({s.width, 0}), col, {u1, v0}};
  out[2] = {world.apply({0, s.height}), col, {u0, v1}};
  out[3] = {world.apply({s.width, s.height}), col, {u1, v1}};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!texture_) return;
  uint8_t opacity = displayedOpacity(parentOpacity);
  if (opacity == 0) return;
  Vertex v[4];
  quadVertices(world, opacity, v);
  renderer.drawQuad(texture_.get(), v, blend_);
}

}  // namespace mew
