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
  // Pixels still being decoded are finished now, so a frame never depends on decode timing.
  if (texture && texture->pending()) TextureCache::shared().finish(texture);
  // A texture without pixels (sizes only, or a failed upload) draws nothing.
  if (texture && !texture->handle()) return;
  if (texture != batchTexture_ || blend != batchBlend_) {
    flush();
    batchTexture_ = texture;
    batchHold_ = texture;
    batchBlend_ = blend;
  }
  int base = int(vertices_.size());
  // Multiply before dividing so that design edges land exactly on pixel edges (0 → 0 and
  // 1136 → the full height, with no rounding error that would drop a row).
  const float h = design_.height, w = design_.width;
  const float tw = float(targetW_), th = float(targetH_);
  for (size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex out;
    out.position.x = float(originX_) + v.position.x * tw / w;
    out.position.y = float(originY_) + (h - v.position.y) * th / h;
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord.x = v.uv.x;
    out.tex_coord.y = v.uv.y;
    vertices_.push_back(out);
  }
  size_t whole = indexCount - indexCount % 3;
  for (size_t i = 0; i < whole; ++i) {
    if (indices[i] >= vertexCount) {  // a bad index would read past the vertices: drop the call
      vertices_.resize(size_t(base));
      log("renderer: index %u out of range (%zu vertices), triangles dropped", unsigned(indices[i]),
          vertexCount);
      return;
    }
  }
  for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
}

void SdlRenderer::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  SDL_Texture* tex = batchTexture_ ? static_cast<SDL_Texture*>(batchTexture_->handle()) : nullptr;
  SDL_BlendMode mode = blendModeFor(batchBlend_);
  if (tex)
    SDL_SetTextureBlendMode(tex, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices_.data(),
                         int(indices_.size())) != 0) {
    log("renderer: draw failed: %s", SDL_GetError());
  }
  ++drawCalls_;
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

void SdlRenderer::applyClip() {
  // Into the output through a viewport: nothing outside it.
  const bool viewport = !target_ && viewport_.w > 0 && viewport_.h > 0;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, viewport ? &viewport_ : nullptr);
    return;
  }
  SDL_Rect r = designToPixels(clips_.back());
  if (viewport && r.w > 0 && r.h > 0) {
    SDL_Rect inside;
    r = SDL_IntersectRect(&r, &viewport_, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
  }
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
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchHold_ = nullptr;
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
  batchTexture_ = nullptr;
  batchHold_ = nullptr;
  lastDrawCalls_ = drawCalls_;
}

}  // namespace mew
