#pragma once
// Shows part of a sprite's image as a progress indicator: a bar (a rectangle that grows from a
// midpoint) or a radial sweep (a clockwise sector from 12 o'clock). The sprite is held, not added
// as a child; its texture, colour, opacity and flips are used. Content size = the sprite's.
//
// Geometry is computed in normalised sprite space (0..1, y up) and texture coordinates follow it,
// so the visible part is cut out of the image, never stretched. With α = percentage / 100:
//  Bar: per axis k, half_k = 0.5·((1 − rate_k) + α·rate_k); visible = [mid_k − half_k,
//       mid_k + half_k], shifted back inside [0, 1] keeping its length. rate 0 keeps an axis
//       whole; midpoint (0, y) with rate (1, 0) fills left to right. Reverse draws the complement.
//  Radial: a fan around the midpoint from (mid.x, 1) sweeping α·360° clockwise (reverse:
//       counter-clockwise), clipped to the unit square. 0 % draws nothing, 100 % the whole image.
// Defaults: Radial, midpoint (0.5, 0.5), bar change rate (1, 1), 0 %, anchor (0.5, 0.5).
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace mew {

class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };

  static RefPtr<ProgressTimer> create(Sprite* sprite);
  ProgressTimer();

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..1 per axis.
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  // Clamped to 0..1 per axis.
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return rate_; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // The visible area as polygons in normalised sprite space, each star-shaped around its first
  // point (drawn as a triangle fan from it). Bar: one rectangle (reverse: up to four around it);
  // Radial: the midpoint, the 12 o'clock exit point, the square's corners inside the sweep in
  // sweep order, the exit point at the end of the sweep (100 %: the whole square as one
  // rectangle). Empty = nothing shown.
  std::vector<std::vector<Vec2>> visiblePolygons() const;

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::Radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
  bool reverse_ = false;
};

}  // namespace mew
