/*
 * Turns a percentage into polygons over the unit square and draws them as textured triangles. The
 * setters clamp their input, so visiblePolygons can rely on a midpoint and rates within 0..1 and a
 * percentage within 0..100. For a bar it combines one interval per axis; for a radial sweep it
 * builds a single fan from ray exits and square corners. draw then scales those points to the
 * content size and derives texture coordinates from the same points, which keeps image and shape
 * aligned.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"

namespace mew {

namespace {

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Visible interval of one axis of a bar.
void barAxis(float mid, float rate, float alpha, float& lo, float& hi) {
  // half is at most 0.5, so the interval is never longer than 1 and one shift per side is enough.
  // With mid 0, rate 1 and alpha 0.25, half is 0.125: the interval -0.125..0.125 shifts to
  // 0..0.25.
  float half = 0.5f * ((1 - rate) + alpha * rate);
  lo = mid - half;
  hi = mid + half;
  if (lo < 0) {
    hi -= lo;
    lo = 0;
  }
  if (hi > 1) {
    lo -= hi - 1;
    hi = 1;
  }
  // Absorbs rounding left over from the shifts.
  lo = clamp01(lo);
  hi = clamp01(hi);
}

void addRect(std::vector<std::vector<Vec2>>& out, float x0, float y0, float x1, float y1) {
  // Drops rectangles without area, so callers can pass degenerate strips unchecked.
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  out.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Where the ray from m (inside the unit square) in direction d leaves the square.
Vec2 rayExit(Vec2 m, Vec2 d) {
  const float inf = std::numeric_limits<float>::infinity();
  // Distance along d to the side it faces; an axis without movement never reaches a side, hence
  // infinity. From (0.25, 0.5) along (1, 0), tx is 0.75 and ty infinite, so the exit is (1, 0.5).
  float tx = d.x > 0 ? (1 - m.x) / d.x : d.x < 0 ? -m.x / d.x : inf;
  float ty = d.y > 0 ? (1 - m.y) / d.y : d.y < 0 ? -m.y / d.y : inf;
  float t = std::min(tx, ty);
  if (!(t < inf)) t = 0;
  Vec2 p = m + d * t;
  return {clamp01(p.x), clamp01(p.y)};
}

}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
  RefPtr<ProgressTimer> p = make<ProgressTimer>();
  p->setSprite(sprite);
  return p;
}

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  // The size is taken at this moment; a later texture change in the sprite does not resize the
  // timer.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { rate_ = {clamp01(rate.x), clamp01(rate.y)}; }

void ProgressTimer::setPercentage(float percentage) {
  if (!(percentage >= 0)) percentage = 0;  // also catches NaN
  percentage_ = percentage > 100 ? 100 : percentage;
}

std::vector<std::vector<Vec2>> ProgressTimer::visiblePolygons() const {
  std::vector<std::vector<Vec2>> out;
  float alpha = percentage_ / 100.0f;
  if (type_ == Type::Bar) {
    float x0, x1, y0, y1;
    barAxis(midpoint_.x, rate_.x, alpha, x0, x1);
    barAxis(midpoint_.y, rate_.y, alpha, y0, y1);
    if (!reverse_) {
      addRect(out, x0, y0, x1, y1);
    } else if (x1 - x0 <= 0 || y1 - y0 <= 0) {
      // The complement of an empty bar is the whole image.
      addRect(out, 0, 0, 1, 1);
    } else {
      // Full-width strips below and above the bar, then the pieces left and right of it. They do
      // not overlap, so a translucent image is not blended twice.
      addRect(out, 0, 0, 1, y0);
      addRect(out, 0, y1, 1, 1);
      addRect(out, 0, y0, x0, y1);
      addRect(out, x1, y0, 1, y1);
    }
    return out;
  }
  if (alpha <= 0) return out;
  if (alpha >= 1) {
    addRect(out, 0, 0, 1, 1);
    return out;
  }
  // Angles measured from 12 o'clock, clockwise (mirrored for reverse).
  const float twoPi = 2 * kPi;
  float mirror = reverse_ ? -1.0f : 1.0f;
  Vec2 m = midpoint_;
  float sweep = alpha * twoPi;
  auto dir = [&](float phi) { return Vec2(mirror * std::sin(phi), std::cos(phi)); };
  std::vector<std::pair<float, Vec2>> corners;
  const Vec2 square[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (Vec2 c : square) {
    Vec2 d = c - m;
    // A corner lying on the midpoint has no direction, and the fan already starts there.
    if (d.x == 0 && d.y == 0) continue;
    // Passing x before y puts angle 0 straight up and makes it grow clockwise: seen from the
    // centre, corner (1, 1) lies at 45 degrees.
    float phi = std::atan2(mirror * d.x, d.y);
    if (phi < 0) phi += twoPi;
    corners.push_back({phi, c});
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> fan{m, rayExit(m, dir(0))};
  for (auto& [phi, c] : corners) {
    // At 50 % from the centre the sweep is 180 degrees, so the corners at 45 and 135 degrees join
    // the fan between (0.5, 1) and (0.5, 0). A corner at angle 0 is left out because the first ray
    // exit already is that point.
    if (phi > 0 && phi < sweep) fan.push_back(c);
  }
  fan.push_back(rayExit(m, dir(sweep)));
  out.push_back(std::move(fan));
  return out;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!sprite_ || !sprite_->getTexture()) return;
  uint8_t opacity =
      static_cast<uint8_t>((displayedOpacity(parentOpacity) * sprite_->getOpacity() + 127) / 255);
  if (opacity == 0) return;
  Size s = getContentSize();
  Color3B c = sprite_->getColor();
  Color4B col{c.r, c.g, c.b, opacity};
  bool fx = sprite_->isFlippedX(), fy = sprite_->isFlippedY();
  std::vector<Vertex> verts;
  std::vector<uint16_t> idx;
  for (auto& poly : visiblePolygons()) {
    if (poly.size() < 3) continue;
    // Indices count from this polygon's first vertex, since all polygons share one vertex buffer.
    uint16_t base = static_cast<uint16_t>(verts.size());
    for (Vec2 p : poly) {
      Vec2 uv(fx ? 1 - p.x : p.x, fy ? p.y : 1 - p.y);
      verts.push_back({world.apply({p.x * s.width, p.y * s.height}), col, uv});
    }
    // Each polygon is star-shaped around its first point: a fan from it.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      idx.push_back(base);
      idx.push_back(static_cast<uint16_t>(base + i));
      idx.push_back(static_cast<uint16_t>(base + i + 1));
    }
  }
  if (!idx.empty())
    renderer.drawTriangles(sprite_->getTexture(), verts.data(), verts.size(), idx.data(), idx.size(),
                           sprite_->getBlendFunc());
}

}  // namespace mew
