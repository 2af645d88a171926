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
  for (size_t i = 0; i < whole; i += 3) {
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
  const size_t added = indices_.size() - firstIndex;
  if (added == 0) {
    vertices_.resize(base);
    return;
  }
  if (batch) {
    batch->indexCount += added;
    batch->vertexCount = vertices_.size() - origin;
  } else {
    batches_.push_back(
        {RefPtr<Texture>(texture), blend, mode, nearest, base, vertices_.size() - base, firstIndex, added});
  }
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
