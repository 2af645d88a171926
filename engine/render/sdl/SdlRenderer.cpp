#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace mew {
namespace {

// Every live SDL texture made through adopt(), with the renderer it belongs to.
std::unordered_map<SDL_Texture*, SDL_Renderer*>& liveTextures() {
  static std::unordered_map<SDL_Texture*, SDL_Renderer*> live;
  return live;
}

void destroyTexture(void* handle) {
  auto& live = liveTextures();
  auto it = live.find(static_cast<SDL_Texture*>(handle));
  if (it == live.end()) return;  // its renderer is gone, and the texture with it
  live.erase(it);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

// OpenGL blend factor enum → SDL factor; false when SDL has no such factor.
bool toSdlFactor(uint32_t gl, SDL_BlendFactor& out) {
  switch (gl) {
    case 0:
      out = SDL_BLENDFACTOR_ZERO;
      return true;
    case 1:
      out = SDL_BLENDFACTOR_ONE;
      return true;
    case 0x0300:
      out = SDL_BLENDFACTOR_SRC_COLOR;
      return true;
    case 0x0301:
      out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
      return true;
    case 0x0302:
      out = SDL_BLENDFACTOR_SRC_ALPHA;
      return true;
    case 0x0303:
      out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
      return true;
    case 0x0304:
      out = SDL_BLENDFACTOR_DST_ALPHA;
      return true;
    case 0x0305:
      out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
      return true;
    case 0x0306:
      out = SDL_BLENDFACTOR_DST_COLOR;
      return true;
    case 0x0307:
      out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
      return true;
    default:
      return false;
  }
}

// Whether a texel of all zero bytes (trimmed away, or at a clear edge) leaves the destination
// as it is under `mode` (made for `blend`): the source term is then zero whatever its factor, so
// the destination factor must be one for zero source alpha and colour.
bool clearTexelKeepsDestination(BlendFunc blend, SDL_BlendMode mode) {
  if (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) return true;
  if (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_MOD || mode == SDL_BLENDMODE_MUL) return false;
  return blend.dst == 1 || blend.dst == 0x0303 || blend.dst == 0x0301;  // one, 1 - src alpha / colour
}

// Whether any texel with alpha 0, whatever its colour, leaves the destination as it is: the
// source term must be weighted by source alpha (or nothing) as well.
bool transparentTexelKeepsDestination(BlendFunc blend, SDL_BlendMode mode) {
  if (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) return true;
  if (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_MOD || mode == SDL_BLENDMODE_MUL) return false;
  return (blend.src == 0x0302 || blend.src == 0) && (blend.dst == 1 || blend.dst == 0x0303);
}

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize) : renderer_(renderer), design_(designSize) {
  vertices_.reserve(4096);
  indices_.reserve(6144);
  updateTargetSize();
  applyClip();
}

SdlRenderer::~SdlRenderer() {
  flush();
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
}

RefPtr<Texture> SdlRenderer::adopt(SDL_Renderer* renderer, SDL_Texture* texture, const std::string& name,
                                   int width, int height) {
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  liveTextures()[texture] = renderer;
  auto t = make<Texture>(name, width, height, texture);
  t->setDeleter(&destroyTexture);
  return t;
}

void SdlRenderer::rendererDestroyed(SDL_Renderer* renderer) {
  auto& live = liveTextures();
  for (auto it = live.begin(); it != live.end();) {
    if (it->second == renderer)
      it = live.erase(it);
    else
      ++it;
  }
}

void SdlRenderer::updateTargetSize() {
  originX_ = originY_ = 0;
  if (target_) {
    targetW_ = target_->width();
    targetH_ = target_->height();
    return;
  }
  if (SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_) != 0) {
    targetW_ = int(design_.width);
    targetH_ = int(design_.height);
  }
  if (viewport_.w > 0 && viewport_.h > 0) {
    originX_ = viewport_.x;
    originY_ = viewport_.y;
    targetW_ = viewport_.w;
    targetH_ = viewport_.h;
  }
}

void SdlRenderer::setViewport(const SDL_Rect& pixels) {
  flush();
  viewport_ = pixels.w > 0 && pixels.h > 0 ? pixels : SDL_Rect{0, 0, 0, 0};
  updateTargetSize();
  applyClip();
}

SDL_BlendMode SdlRenderer::blendModeFor(BlendFunc blend) {
  if (blend == BlendFunc::alpha()) return SDL_BLENDMODE_BLEND;
  for (auto& e : modes_)
    if (e.func == blend) return e.mode;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_BlendFactor src, dst;
  bool composed = false;
  if (toSdlFactor(blend.src, src) && toSdlFactor(blend.dst, dst)) {
    // Alpha accumulates as in the classic engines' default: one, one-minus-source-alpha.
    SDL_BlendMode custom =
        SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_BlendMode saved;
    SDL_GetRenderDrawBlendMode(renderer_, &saved);
    if (SDL_SetRenderDrawBlendMode(renderer_, custom) == 0) {
      mode = custom;
      composed = true;
    }
    SDL_SetRenderDrawBlendMode(renderer_, saved);
  }
  if (!composed) {
    // The software renderer knows only the built-in modes: take the closest.
    if (blend.dst == 1)
      mode = SDL_BLENDMODE_ADD;
    else if (blend.src == 0x0306 && blend.dst == 0)
      mode = SDL_BLENDMODE_MOD;
    else
      mode = SDL_BLENDMODE_BLEND;
    log("renderer: blend %#x/%#x not supported here, drawn as %s", blend.src, blend.dst,
        mode == SDL_BLENDMODE_ADD   ? "additive"
        : mode == SDL_BLENDMODE_MOD ? "modulate"
                                    : "alpha");
  }
  modes_.push_back({blend, mode});
  return mode;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount, BlendFunc blend) {
  if (!vertices || vertexCount == 0 || !indices || indexCount < 3) return;
  size_t whole = indexCount - indexCount % 3;
  for (size_t i = 0; i < whole; ++i) {
    if (indices[i] >= vertexCount) {  // a bad index would read past the vertices: drop the call
      log("renderer: index %u out of range (%zu vertices), triangles dropped", unsigned(indices[i]),
          vertexCount);
      return;
    }
  }
  size_t base = vertices_.size();
  // Multiply before dividing so that design edges land exactly on pixel edges (0 → 0 and
  // 1136 → the full height, with no rounding error that would drop a row).
  const float h = design_.height, w = design_.width;
  const float tw = float(targetW_), th = float(targetH_);
  float minX = HUGE_VALF, minY = HUGE_VALF, maxX = -HUGE_VALF, maxY = -HUGE_VALF;
  bool opaqueColours = true;
  for (size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex out;
    out.position.x = float(originX_) + v.position.x * tw / w;
    out.position.y = float(originY_) + (h - v.position.y) * th / h;
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord.x = v.uv.x;
    out.tex_coord.y = v.uv.y;
    vertices_.push_back(out);
    minX = std::min(minX, out.position.x);
    maxX = std::max(maxX, out.position.x);
    minY = std::min(minY, out.position.y);
    maxY = std::max(maxY, out.position.y);
    opaqueColours = opaqueColours && v.color.a == 255;
  }
  auto outside = [this](float x0, float y0, float x1, float y1) {
    return x1 < cullX0_ || x0 > cullX1_ || y1 < cullY0_ || y0 > cullY1_ || !(x1 > x0) || !(y1 > y0);
  };
  if (outside(minX, minY, maxX, maxY)) {  // nothing of it lands anywhere: not even batched
    vertices_.resize(base);
    return;
  }
  // Pixels still being decoded are finished now, so a frame never depends on decode timing
  // (what lands nowhere above never waits for its pixels).
  if (texture && texture->pending()) TextureCache::shared().finish(texture);
  // A texture without pixels (sizes only, or a failed upload) draws nothing.
  if (texture && !texture->handle()) {
    vertices_.resize(base);
    return;
  }
  SDL_BlendMode mode = blendModeFor(blend);
  // Flat colour counts as an opaque image.
  const bool opaque = (!texture || texture->opaque()) && blend == BlendFunc::alpha() && opaqueColours;
  if (opaque) mode = SDL_BLENDMODE_NONE;
  static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
  const bool quad = vertexCount == 4 && whole == 6 && std::equal(indices, indices + 6, kQuad);
  if (opaque && quad && clips_.empty() && coversTarget(base)) {
    // Everything queued so far lies under this quad: keep only the quad.
    vertices_.erase(vertices_.begin(), vertices_.begin() + long(base));
    indices_.clear();
    batches_.clear();
    base = 0;
  }
  const bool nearest = texture && quad && pixelExact(base, *texture);

  // Into the last batch when it draws the same way; indices count from the batch's first vertex.
  Batch* batch = nullptr;
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture.get() == texture && last.blend == blend && last.mode == mode && last.nearest == nearest)
      batch = &last;
  }
  const size_t origin = batch ? batch->firstVertex : base;
  const size_t firstIndex = indices_.size();
  const bool inside = minX >= cullX0_ && maxX <= cullX1_ && minY >= cullY0_ && maxY <= cullY1_;
  // Parts of an image that cannot change a pixel under this blend are left out: outside the
  // stored part of a trimmed image (clear texels), and blocks where alpha is 0 all round.
  Narrowing narrowing;
  if (texture) {
    narrowing.toStored = texture->trimmed() && clearTexelKeepsDestination(blend, mode);
    narrowing.toCoverage = texture->coverage() && transparentTexelKeepsDestination(blend, mode);
  }
  FlatPieces flat;
  // An image quad drawn plainly (normal blend, opaque colour) may have a fully opaque middle:
  // that part is drawn without blending (see narrowQuad), in a batch of its own right after the
  // rest of its quad, so that the call's triangles still land in their order.
  std::vector<size_t>& solidCell = solidCell_;
  solidCell.clear();
  std::vector<size_t>* solid = nullptr;
  if (texture && texture->coverage() && !texture->coverage()->opaqueInside().empty() &&
      mode == SDL_BLENDMODE_BLEND && blend == BlendFunc::alpha() && opaqueColours)
    solid = &solidCell;
  std::vector<Segment>& segments = segments_;
  segments.clear();
  size_t segmentStart = firstIndex;
  for (size_t i = 0; i < whole; i += 3) {
    if (narrowing.toStored || narrowing.toCoverage) {
      if (i + 6 <= whole && narrowQuad(base, indices + i, origin, *texture, narrowing, solid)) {
        if (!solidCell.empty()) {
          segments.push_back({false, segmentStart, indices_.size() - segmentStart});
          const size_t first = indices_.size();
          for (size_t k : solidCell) indices_.push_back(int(k - origin));
          segments.push_back({true, first, solidCell.size()});
          segmentStart = indices_.size();
          solidCell.clear();
        }
        i += 3;
        continue;
      }
      const SDL_FPoint& a = vertices_[base + indices[i]].tex_coord;
      const SDL_FPoint& b = vertices_[base + indices[i + 1]].tex_coord;
      const SDL_FPoint& c = vertices_[base + indices[i + 2]].tex_coord;
      float u0 = std::min({a.x, b.x, c.x}), v0 = std::min({a.y, b.y, c.y});
      float u1 = std::max({a.x, b.x, c.x}), v1 = std::max({a.y, b.y, c.y});
      if (!visibleUv(*texture, narrowing, u0, v0, u1, v1)) continue;
    }
    if (texture && texture->trimmed() && !withinStored(*texture, base, indices + i)) {
      splitTriangle(base, indices + i, origin, *texture, !narrowing.toStored, flat);
      continue;
    }
    if (!inside) {
      const SDL_FPoint& a = vertices_[base + indices[i]].position;
      const SDL_FPoint& b = vertices_[base + indices[i + 1]].position;
      const SDL_FPoint& c = vertices_[base + indices[i + 2]].position;
      if (outside(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                  std::max({a.y, b.y, c.y})))
        continue;
    }
    for (size_t k = i; k < i + 3; ++k) indices_.push_back(int(base - origin) + indices[k]);
  }
  segments.push_back({false, segmentStart, indices_.size() - segmentStart});
  const size_t added = indices_.size() - firstIndex;
  if (added == 0) {
    vertices_.resize(base);
  } else {
    if (texture && texture->trimmed()) {
      // Whole-image coordinates into the stored part: everything queued lies inside it, up to
      // rounding (pinned here; the backend takes nothing beyond the texture's edges).
      const PixelRect& r = texture->storedRect();
      const float pw = float(texture->pixelWidth()), ph = float(texture->pixelHeight());
      for (size_t k = base; k < vertices_.size(); ++k) {
        SDL_FPoint& uv = vertices_[k].tex_coord;
        uv.x = std::clamp((uv.x * pw - float(r.x)) / float(r.w), 0.0f, 1.0f);
        uv.y = std::clamp((uv.y * ph - float(r.y)) / float(r.h), 0.0f, 1.0f);
      }
    }
    // Every segment's indices count from `origin`; the first one continues the last batch when
    // that draws the same way.
    bool first = true;
    for (const Segment& segment : segments) {
      if (segment.indexCount == 0) continue;
      if (first && batch && !segment.solid) {
        batch->indexCount += segment.indexCount;
        batch->vertexCount = vertices_.size() - origin;
      } else {
        batches_.push_back({RefPtr<Texture>(texture), blend, segment.solid ? SDL_BLENDMODE_NONE : mode,
                            nearest, origin, vertices_.size() - origin, segment.firstIndex,
                            segment.indexCount});
      }
      first = false;
    }
  }
  if (!flat.indices.empty()) {
    // What a blend that changes pixels under clear texels does outside a trimmed image's stored
    // part: the same blend of flat, clear colour over those pieces.
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), flat.vertices.begin(), flat.vertices.end());
    const size_t firstFlat = indices_.size();
    indices_.insert(indices_.end(), flat.indices.begin(), flat.indices.end());
    batches_.push_back(
        {RefPtr<Texture>(), blend, mode, false, first, flat.vertices.size(), firstFlat, flat.indices.size()});
  }
}

bool SdlRenderer::withinStored(const Texture& texture, size_t base, const uint16_t* three) const {
  const PixelRect& r = texture.storedRect();
  const float pw = float(texture.pixelWidth()), ph = float(texture.pixelHeight());
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint& uv = vertices_[base + three[i]].tex_coord;
    if (std::floor(uv.x * pw) < float(r.x) || std::ceil(uv.x * pw) > float(r.x + r.w) ||
        std::floor(uv.y * ph) < float(r.y) || std::ceil(uv.y * ph) > float(r.y + r.h))
      return false;
  }
  return true;
}

namespace {

// The part of convex polygon `in` on one side of the line where texture coordinate `axis`
// (0: u, 1: v) is `value`: at or above it when `above`, else at or below. Every attribute is
// interpolated along cut edges, each edge cut from its lesser end so that an edge shared by two
// triangles is cut at the same point for both.
std::vector<SDL_Vertex> clipPolygon(const std::vector<SDL_Vertex>& in, int axis, float value, bool above) {
  std::vector<SDL_Vertex> out;
  auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; };
  auto keeps = [&](const SDL_Vertex& v) { return above ? coord(v) >= value : coord(v) <= value; };
  auto less = [](const SDL_Vertex& a, const SDL_Vertex& b) {
    if (a.tex_coord.x != b.tex_coord.x) return a.tex_coord.x < b.tex_coord.x;
    if (a.tex_coord.y != b.tex_coord.y) return a.tex_coord.y < b.tex_coord.y;
    if (a.position.x != b.position.x) return a.position.x < b.position.x;
    return a.position.y < b.position.y;
  };
  auto cut = [&](SDL_Vertex a, SDL_Vertex b) {
    if (less(b, a)) std::swap(a, b);
    const float t = (value - coord(a)) / (coord(b) - coord(a));
    auto mix = [t](float x, float y) { return x + t * (y - x); };
    auto mixByte = [t](Uint8 x, Uint8 y) {
      return x == y ? x : Uint8(std::clamp(std::lround(float(x) + t * (float(y) - float(x))), 0L, 255L));
    };
    SDL_Vertex c;
    c.position = SDL_FPoint{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    c.tex_coord = SDL_FPoint{mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    (axis == 0 ? c.tex_coord.x : c.tex_coord.y) = value;
    c.color = SDL_Color{mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
                        mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)};
    return c;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % in.size()];
    if (keeps(a)) out.push_back(a);
    if (keeps(a) != keeps(b) && coord(a) != value && coord(b) != value) out.push_back(cut(a, b));
  }
  return out;
}

}  // namespace

void SdlRenderer::splitTriangle(size_t base, const uint16_t* three, size_t origin, const Texture& texture,
                                bool keepOutside, FlatPieces& flat) {
  const PixelRect& r = texture.storedRect();
  const float pw = float(texture.pixelWidth()), ph = float(texture.pixelHeight());
  const float u0 = float(r.x) / pw, u1 = float(r.x + r.w) / pw;
  const float v0 = float(r.y) / ph, v1 = float(r.y + r.h) / ph;
  const std::vector<SDL_Vertex> tri = {vertices_[base + three[0]], vertices_[base + three[1]],
                                       vertices_[base + three[2]]};
  const std::vector<SDL_Vertex> middle = clipPolygon(clipPolygon(tri, 0, u0, true), 0, u1, false);
  const std::vector<SDL_Vertex> in = clipPolygon(clipPolygon(middle, 1, v0, true), 1, v1, false);
  auto culled = [this](const std::vector<SDL_Vertex>& poly) {
    if (poly.size() < 3) return true;
    float x0 = HUGE_VALF, y0 = HUGE_VALF, x1 = -HUGE_VALF, y1 = -HUGE_VALF;
    for (const SDL_Vertex& p : poly) {
      x0 = std::min(x0, p.position.x);
      x1 = std::max(x1, p.position.x);
      y0 = std::min(y0, p.position.y);
      y1 = std::max(y1, p.position.y);
    }
    return x1 < cullX0_ || x0 > cullX1_ || y1 < cullY0_ || y0 > cullY1_ || !(x1 > x0) || !(y1 > y0);
  };
  if (!culled(in)) {
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), in.begin(), in.end());
    for (size_t k = 1; k + 1 < in.size(); ++k)
      for (size_t corner : {size_t(0), k, k + 1}) indices_.push_back(int(first - origin + corner));
  }
  if (!keepOutside) return;
  const std::vector<SDL_Vertex> pieces[4] = {clipPolygon(tri, 0, u0, false), clipPolygon(tri, 0, u1, true),
                                             clipPolygon(middle, 1, v0, false),
                                             clipPolygon(middle, 1, v1, true)};
  for (const std::vector<SDL_Vertex>& piece : pieces) {
    if (culled(piece)) continue;
    const size_t first = flat.vertices.size();
    for (SDL_Vertex p : piece) {
      p.color = SDL_Color{0, 0, 0, 0};
      p.tex_coord = SDL_FPoint{0, 0};
      flat.vertices.push_back(p);
    }
    for (size_t k = 1; k + 1 < piece.size(); ++k)
      for (size_t corner : {size_t(0), k, k + 1}) flat.indices.push_back(int(first + corner));
  }
}

bool SdlRenderer::visibleUv(const Texture& texture, const Narrowing& narrowing, float& u0, float& v0,
                            float& u1, float& v1) {
  const int pw = texture.pixelWidth(), ph = texture.pixelHeight();
  // The texels under the coordinates, in the whole image's pixel grid.
  int x0 = int(std::floor(u0 * float(pw))), x1 = int(std::ceil(u1 * float(pw)));
  int y0 = int(std::floor(v0 * float(ph))), y1 = int(std::ceil(v1 * float(ph)));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, pw);
  y1 = std::min(y1, ph);
  if (x1 <= x0 || y1 <= y0) return true;  // coordinates beyond the image: left as they are
  const PixelRect& stored = texture.storedRect();
  if (narrowing.toStored) {
    x0 = std::max(x0, stored.x);
    y0 = std::max(y0, stored.y);
    x1 = std::min(x1, stored.x + stored.w);
    y1 = std::min(y1, stored.y + stored.h);
    if (x1 <= x0 || y1 <= y0) return false;
  }
  if (narrowing.toCoverage) {
    const int ox = texture.trimmed() ? stored.x : 0, oy = texture.trimmed() ? stored.y : 0;
    x0 -= ox;
    x1 -= ox;
    y0 -= oy;
    y1 -= oy;
    if (!texture.coverage()->narrow(x0, y0, x1, y1)) return false;
    x0 += ox;
    x1 += ox;
    y0 += oy;
    y1 += oy;
  }
  u0 = std::max(u0, float(x0) / float(pw));
  u1 = std::min(u1, float(x1) / float(pw));
  v0 = std::max(v0, float(y0) / float(ph));
  v1 = std::min(v1, float(y1) / float(ph));
  return u1 > u0 && v1 > v0;
}

bool SdlRenderer::narrowQuad(size_t base, const uint16_t* six, size_t origin, const Texture& texture,
                             const Narrowing& narrowing, std::vector<size_t>* solid) {
  // Two triangles over four vertices sharing one edge (the diagonal).
  uint16_t shared[2];
  int sharedCount = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j)
      if (six[i] == six[j] && sharedCount < 2 && (sharedCount == 0 || shared[0] != six[i]))
        shared[sharedCount++] = six[i];
  if (sharedCount != 2) return false;
  if (six[0] == six[1] || six[1] == six[2] || six[0] == six[2] || six[3] == six[4] || six[4] == six[5] ||
      six[3] == six[5])
    return false;
  // Its corners on an axis-aligned rectangle of texture coordinates, one on each of its corners.
  const SDL_Vertex* v[6];
  for (int i = 0; i < 6; ++i) v[i] = &vertices_[base + six[i]];
  float u0 = v[0]->tex_coord.x, u1 = u0, t0 = v[0]->tex_coord.y, t1 = t0;
  for (const SDL_Vertex* p : v) {
    u0 = std::min(u0, p->tex_coord.x);
    u1 = std::max(u1, p->tex_coord.x);
    t0 = std::min(t0, p->tex_coord.y);
    t1 = std::max(t1, p->tex_coord.y);
  }
  if (!(u1 > u0 && t1 > t0)) return false;
  const SDL_Vertex* corner[4] = {nullptr, nullptr, nullptr, nullptr};  // (u0,t0) (u1,t0) (u0,t1) (u1,t1)
  for (const SDL_Vertex* p : v) {
    const bool left = p->tex_coord.x == u0, right = p->tex_coord.x == u1;
    const bool top = p->tex_coord.y == t0, bottom = p->tex_coord.y == t1;
    if ((!left && !right) || (!top && !bottom)) return false;
    const int k = (right ? 1 : 0) + (bottom ? 2 : 0);
    if (corner[k] && corner[k] != p) return false;
    corner[k] = p;
  }
  for (const SDL_Vertex* c : corner)
    if (!c) return false;
  int cornerOf[6];
  for (int i = 0; i < 6; ++i) {
    cornerOf[i] = 0;
    while (corner[cornerOf[i]] != v[i]) ++cornerOf[i];
  }
  // The shared edge must be a diagonal, so that the two triangles fill the quad.
  const SDL_Vertex* s0 = &vertices_[base + shared[0]];
  const SDL_Vertex* s1 = &vertices_[base + shared[1]];
  if (!((s0 == corner[0] && s1 == corner[3]) || (s0 == corner[3] && s1 == corner[0]) ||
        (s0 == corner[1] && s1 == corner[2]) || (s0 == corner[2] && s1 == corner[1])))
    return false;
  // One colour, and a parallelogram: texture coordinates then vary linearly over the whole quad,
  // and any rectangle of them is the same texels on the same pixels.
  auto sameColour = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  for (int k = 1; k < 4; ++k)
    if (!sameColour(corner[k]->color, corner[0]->color)) return false;
  constexpr float kPx = 1e-2f;
  const SDL_FPoint p00 = corner[0]->position, p10 = corner[1]->position, p01 = corner[2]->position,
                   p11 = corner[3]->position;
  if (std::fabs(p00.x + p11.x - p10.x - p01.x) > kPx || std::fabs(p00.y + p11.y - p10.y - p01.y) > kPx)
    return false;

  // The cut to the stored part of a trimmed image is needed (the backend samples only that), the
  // cut to the coverage blocks only saves work.
  float su0 = u0, su1 = u1, st0 = t0, st1 = t1;
  if (narrowing.toStored && !visibleUv(texture, Narrowing{true, false}, su0, st0, su1, st1)) return true;
  float nu0 = su0, nu1 = su1, nt0 = st0, nt1 = st1;
  if (narrowing.toCoverage && !visibleUv(texture, narrowing, nu0, nt0, nu1, nt1)) return true;
  // A side that is kept but shortened is drawn from new end points on the same line. Unless it is
  // axis-aligned in pixels, the rasteriser's snapped end points may move it by a fraction of a
  // pixel, so that a pixel centre right on it falls the other way; that is harmless only where
  // the texels along it are clear. Where the cut to the coverage blocks alone would shorten a
  // side along texels that may show, that cut is given up.
  const int pw = texture.pixelWidth(), ph = texture.pixelHeight();
  auto clearStrip = [&](float a0, float b0, float a1, float b1) {
    int x0 = int(std::floor(a0 * float(pw))) - 1, x1 = int(std::ceil(a1 * float(pw))) + 1;
    int y0 = int(std::floor(b0 * float(ph))) - 1, y1 = int(std::ceil(b1 * float(ph))) + 1;
    if (texture.trimmed()) {
      const PixelRect& r = texture.storedRect();
      x0 = std::max(x0, r.x) - r.x;
      y0 = std::max(y0, r.y) - r.y;
      x1 = std::min(x1, r.x + r.w) - r.x;
      y1 = std::min(y1, r.y + r.h) - r.y;
      if (x1 <= x0 || y1 <= y0) return true;
    }
    return !texture.coverage()->narrow(x0, y0, x1, y1);
  };
  auto sideSafe = [&](const SDL_FPoint& a, const SDL_FPoint& b, float a0, float b0, float a1, float b1) {
    return a.x == b.x || a.y == b.y || clearStrip(a0, b0, a1, b1);
  };
  if (narrowing.toCoverage) {
    // Sides left whole by the stored cut that the coverage cut would shorten.
    const bool shortenU = (st0 == t0 && st1 == t1) && (nt0 != t0 || nt1 != t1);
    const bool shortenV = (su0 == u0 && su1 == u1) && (nu0 != u0 || nu1 != u1);
    bool keepV = false, keepU = false;
    if (shortenU && nu0 == u0 && !sideSafe(p00, p01, u0, nt0, u0, nt1)) keepV = true;
    if (shortenU && nu1 == u1 && !sideSafe(p10, p11, u1, nt0, u1, nt1)) keepV = true;
    if (shortenV && nt0 == t0 && !sideSafe(p00, p10, nu0, t0, nu1, t0)) keepU = true;
    if (shortenV && nt1 == t1 && !sideSafe(p01, p11, nu0, t1, nu1, t1)) keepU = true;
    // Giving up one cut may leave a side whole that the other cut shortens: give up both then.
    if (keepU != keepV &&
        ((keepU && shortenU && (su0 == u0 || su1 == u1)) || (keepV && shortenV && (st0 == t0 || st1 == t1))))
      keepU = keepV = true;
    if (keepU) nu0 = su0, nu1 = su1;
    if (keepV) nt0 = st0, nt1 = st1;
  }
  const bool whole = nu0 == u0 && nu1 == u1 && nt0 == t0 && nt1 == t1;
  SDL_Vertex out[4];
  for (int k = 0; k < 4; ++k) {
    out[k] = *corner[k];
    if (whole) continue;
    const float su = (k & 1) ? (nu1 - u0) / (u1 - u0) : (nu0 - u0) / (u1 - u0);
    const float st = (k & 2) ? (nt1 - t0) / (t1 - t0) : (nt0 - t0) / (t1 - t0);
    // Between the corners: exact where a side is kept (weights of exactly 0 and 1), and on an
    // axis-aligned side its one coordinate is kept as it is.
    auto mix = [](float a, float b, float w) { return a == b ? a : (1 - w) * a + w * b; };
    const float ax = mix(p00.x, p10.x, su), ay = mix(p00.y, p10.y, su);
    const float bx = mix(p01.x, p11.x, su), by = mix(p01.y, p11.y, su);
    out[k].position = SDL_FPoint{mix(ax, bx, st), mix(ay, by, st)};
    out[k].tex_coord = SDL_FPoint{(k & 1) ? nu1 : nu0, (k & 2) ? nt1 : nt0};
  }
  float x0 = out[0].position.x, x1 = x0, y0 = out[0].position.y, y1 = y0;
  for (const SDL_Vertex& o : out) {
    x0 = std::min(x0, o.position.x);
    x1 = std::max(x1, o.position.x);
    y0 = std::min(y0, o.position.y);
    y1 = std::max(y1, o.position.y);
  }
  if (x1 < cullX0_ || x0 > cullX1_ || y1 < cullY0_ || y0 > cullY1_ || !(x1 > x0) || !(y1 > y0)) return true;
  if (solid) {
    // The fully opaque middle of the image, as a whole image coordinate rectangle.
    const PixelRect& o = texture.coverage()->opaqueInside();
    const int ox = texture.trimmed() ? texture.storedRect().x : 0,
              oy = texture.trimmed() ? texture.storedRect().y : 0;
    const float ou0 = std::max(nu0, float(o.x + ox) / float(pw)),
                ou1 = std::min(nu1, float(o.x + o.w + ox) / float(pw));
    const float ot0 = std::max(nt0, float(o.y + oy) / float(ph)),
                ot1 = std::min(nt1, float(o.y + o.h + oy) / float(ph));
    if (ou1 > ou0 && ot1 > ot0 && (ou1 - ou0) * (ot1 - ot0) >= 0.25f * (nu1 - nu0) * (nt1 - nt0)) {
      // A 3 x 3 grid over the quad sharing its vertices (no cell edge ends inside another's):
      // the middle cell goes unblended, the ring of cells around it blended as before.
      const float us[4] = {nu0, ou0, ou1, nu1}, ts[4] = {nt0, ot0, ot1, nt1};
      auto mix = [](float a, float b, float w) { return a == b ? a : (1 - w) * a + w * b; };
      const size_t first = vertices_.size();
      for (int b = 0; b < 4; ++b) {
        for (int a = 0; a < 4; ++a) {
          SDL_Vertex g = out[0];
          const float su = (us[a] - u0) / (u1 - u0), st = (ts[b] - t0) / (t1 - t0);
          const float ax = mix(p00.x, p10.x, su), ay = mix(p00.y, p10.y, su);
          const float bx = mix(p01.x, p11.x, su), by = mix(p01.y, p11.y, su);
          g.position = SDL_FPoint{mix(ax, bx, st), mix(ay, by, st)};
          g.tex_coord = SDL_FPoint{us[a], ts[b]};
          vertices_.push_back(g);
        }
      }
      for (int b = 0; b < 3; ++b) {
        for (int a = 0; a < 3; ++a) {
          if (!(us[a + 1] > us[a]) || !(ts[b + 1] > ts[b])) continue;
          const size_t v00 = first + size_t(b * 4 + a), v10 = v00 + 1, v01 = v00 + 4, v11 = v00 + 5;
          const size_t cell[6] = {v00, v10, v01, v01, v10, v11};
          for (size_t k : cell) {
            if (a == 1 && b == 1)
              solid->push_back(k);
            else
              indices_.push_back(int(k - origin));
          }
        }
      }
      return true;
    }
  }
  // The six indices over the corners again, in their own order, on fresh copies of them.
  const size_t first = vertices_.size();
  for (const SDL_Vertex& o : out) vertices_.push_back(o);
  for (int i = 0; i < 6; ++i) indices_.push_back(int(first - origin) + cornerOf[i]);
  return true;
}

bool SdlRenderer::coversTarget(size_t base) const {
  const SDL_Vertex* q = &vertices_[base];
  float x0 = std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float x1 = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float y0 = std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  float y1 = std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  // Every corner on the rectangle's corners, 0 opposite 3 and 1 opposite 2: the two triangles
  // (0, 1, 2) and (2, 1, 3) then fill the rectangle exactly.
  for (int i = 0; i < 4; ++i) {
    if (q[i].position.x != x0 && q[i].position.x != x1) return false;
    if (q[i].position.y != y0 && q[i].position.y != y1) return false;
  }
  auto opposite = [&](int a, int b) {
    return q[a].position.x != q[b].position.x && q[a].position.y != q[b].position.y;
  };
  if (!opposite(0, 3) || !opposite(1, 2)) return false;
  return x0 <= float(originX_) && y0 <= float(originY_) && x1 >= float(originX_ + targetW_) &&
         y1 >= float(originY_ + targetH_);
}

bool SdlRenderer::pixelExact(size_t base, const Texture& texture) const {
  const SDL_Vertex* q = &vertices_[base];
  constexpr float kPx = 1e-3f;
  auto near = [](float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; };
  // Texture coordinates at the image's edges, changing along x and y only (no quarter turns).
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& uv = q[i].tex_coord;
    if ((uv.x != 0 && uv.x != 1) || (uv.y != 0 && uv.y != 1)) return false;
    bool sameX = near(q[i].position.x, q[0].position.x, kPx), sameU = uv.x == q[0].tex_coord.x;
    bool sameY = near(q[i].position.y, q[0].position.y, kPx), sameV = uv.y == q[0].tex_coord.y;
    if (sameX != sameU || sameY != sameV) return false;
  }
  float x0 = std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float x1 = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float y0 = std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  float y1 = std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  for (int i = 0; i < 4; ++i) {  // axis-aligned: every corner on the bounding box's corners
    if (!near(q[i].position.x, x0, kPx) && !near(q[i].position.x, x1, kPx)) return false;
    if (!near(q[i].position.y, y0, kPx) && !near(q[i].position.y, y1, kPx)) return false;
  }
  // One texel per pixel, texel edges on pixel edges.
  return near(x1 - x0, float(texture.pixelWidth()), kPx) &&
         near(y1 - y0, float(texture.pixelHeight()), kPx) && near(x0, std::round(x0), kPx) &&
         near(y0, std::round(y0), kPx);
}

void SdlRenderer::flush() {
  for (const Batch& b : batches_) {
    SDL_Texture* tex = b.texture ? static_cast<SDL_Texture*>(b.texture->handle()) : nullptr;
    if (tex) {
      SDL_SetTextureBlendMode(tex, b.mode);
      SDL_ScaleMode want = b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear, have;
      if (SDL_GetTextureScaleMode(tex, &have) == 0 && have != want) {
        // Draws already handed to SDL sample with the mode they were queued with.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(tex, want);
      }
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, b.mode);
    }
    if (SDL_RenderGeometry(renderer_, tex, vertices_.data() + b.firstVertex, int(b.vertexCount),
                           indices_.data() + b.firstIndex, int(b.indexCount)) != 0) {
      log("renderer: draw failed: %s", SDL_GetError());
    }
    ++drawCalls_;
  }
  batches_.clear();
  vertices_.clear();
  indices_.clear();
}

SDL_Rect SdlRenderer::designToPixels(const Rect& r) const {
  // Round outward-in consistently: edges land on the nearest pixel boundary.
  const float tw = float(targetW_), th = float(targetH_), w = design_.width, h = design_.height;
  int x0 = originX_ + int(std::lround(r.minX() * tw / w));
  int x1 = originX_ + int(std::lround(r.maxX() * tw / w));
  int y0 = originY_ + int(std::lround((h - r.maxY()) * th / h));
  int y1 = originY_ + int(std::lround((h - r.minY()) * th / h));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::setCullRect(const SDL_Rect& r) {
  // A pixel of slack on every side: a triangle is only dropped when it is clearly outside.
  cullX0_ = float(r.x) - 1;
  cullY0_ = float(r.y) - 1;
  cullX1_ = float(r.x + r.w) + 1;
  cullY1_ = float(r.y + r.h) + 1;
  if (r.w <= 0 || r.h <= 0) cullX0_ = cullY0_ = HUGE_VALF;  // nothing can be drawn
}

void SdlRenderer::applyClip() {
  // Into the output through a viewport: nothing outside it.
  const bool viewport = !target_ && viewport_.w > 0 && viewport_.h > 0;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, viewport ? &viewport_ : nullptr);
    setCullRect(SDL_Rect{originX_, originY_, targetW_, targetH_});
    return;
  }
  SDL_Rect r = designToPixels(clips_.back());
  if (viewport && r.w > 0 && r.h > 0) {
    SDL_Rect inside;
    r = SDL_IntersectRect(&r, &viewport_, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
  }
  setCullRect(r);
  if (r.w <= 0 || r.h <= 0) {
    // SDL treats an empty clip rect as "no clip"; clip to a pixel outside the target instead.
    r = SDL_Rect{-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::pushClip(const Rect& designRect) {
  flush();
  Rect r = designRect;
  if (!clips_.empty()) r = intersect(clips_.back(), r);
  clips_.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

RefPtr<Texture> SdlRenderer::createRenderTarget(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, widthPx, heightPx);
  if (!t) {
    log("renderer: no render target: %s", SDL_GetError());
    return nullptr;
  }
  return adopt(renderer_, t, "<render target>", widthPx, heightPx);
}

void SdlRenderer::setRenderTarget(Texture* target) {
  flush();
  if (target && !target->handle()) target = nullptr;
  if (SDL_SetRenderTarget(renderer_, target ? static_cast<SDL_Texture*>(target->handle()) : nullptr) != 0) {
    log("renderer: cannot draw into target: %s", SDL_GetError());
    target = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  target_ = target;
  targetHold_ = target;
  // Clips are kept in design space and apply to whatever is drawn into.
  updateTargetSize();
  applyClip();
}

void SdlRenderer::beginFrame(Color4B clear) {
  drawCalls_ = 0;
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  updateTargetSize();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  applyClip();
}

void SdlRenderer::endFrame() {
  flush();
  lastDrawCalls_ = drawCalls_;
}

}  // namespace mew
