#include "engine/render/sdl/SdlFontProvider.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/FileUtils.h"

namespace mew {

template <class V>
V* SdlFontProvider::Lru<V>::find(const std::string& k) {
  auto it = index.find(k);
  if (it == index.end()) return nullptr;
  order.splice(order.begin(), order, it->second);
  return &it->second->second;
}

template <class V>
void SdlFontProvider::Lru<V>::put(const std::string& k, V v) {
  if (V* old = find(k)) {
    *old = std::move(v);
    return;
  }
  order.emplace_front(k, std::move(v));
  index[k] = order.begin();
  while (order.size() > kCacheLimit) {
    index.erase(order.back().first);
    order.pop_back();
  }
}

SdlFontProvider::SdlFontProvider(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0)
      log("font: SDL_ttf failed to start: %s", TTF_GetError());
    else
      ttfStarted_ = true;
  }
}

SdlFontProvider::~SdlFontProvider() {
  textures_.clear();
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

void SdlFontProvider::setPixelScale(float scale) {
  if (scale > 0 && std::isfinite(scale)) scale_ = scale;
}

TTF_Font* SdlFontProvider::font(const std::string& file, int pointSize) {
  auto k = std::make_pair(file, pointSize);
  auto it = fonts_.find(k);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  std::string full = FileUtils::shared().fullPathForFilename(file);
  bool reported = !reported_.insert(file).second;
  if (full.empty()) {
    if (!reported) log("font: missing font file \"%s\"", file.c_str());
  } else {
    f = TTF_OpenFont(full.c_str(), pointSize);
    if (f)
      reported_.erase(file);
    else if (!reported)
      log("font: cannot open \"%s\": %s", file.c_str(), TTF_GetError());
  }
  fonts_[k] = f;
  return f;
}

std::string SdlFontProvider::key(const std::string& text, const TextStyle& s, float scale) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "|%g|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%d|%g|%d|%g|", s.fontSize, s.bold,
                s.color.r, s.color.g, s.color.b, s.color.a, s.outlineColor.r, s.outlineColor.g,
                s.outlineColor.b, s.outlineColor.a, s.outlineWidth, s.maxLineWidth, s.hAlign, scale);
  return s.fontFile + buf + text;
}

SDL_Surface* SdlFontProvider::draw(const std::string& text, const TextStyle& style, float scale) {
  if (text.empty() || TTF_WasInit() == 0) return nullptr;
  int points = std::max(1, int(std::lround(style.fontSize * scale)));
  TTF_Font* f = font(style.fontFile, points);
  if (!f) return nullptr;
  TTF_SetFontStyle(f, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(f, style.hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : style.hAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER);
  Uint32 wrap = style.maxLineWidth > 0 ? Uint32(std::lround(style.maxLineWidth * scale)) : 0;
  auto color = [](Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; };

  TTF_SetFontOutline(f, 0);
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color(style.color), wrap);
  if (!fill) {
    log("font: cannot draw text: %s", TTF_GetError());
    return nullptr;
  }
  int outline = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth * scale))) : 0;
  if (outline == 0) return fill;

  TTF_SetFontOutline(f, outline);
  SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color(style.outlineColor), wrap);
  TTF_SetFontOutline(f, 0);
  if (!back) {
    log("font: cannot draw outline: %s", TTF_GetError());
    return fill;
  }
  // The outlined glyphs are `outline` pixels larger on every side; centre the fill on them.
  SDL_Rect at{(back->w - fill->w) / 2, (back->h - fill->h) / 2, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill, nullptr, back, &at);
  SDL_FreeSurface(fill);
  return back;
}

Size SdlFontProvider::measure(const std::string& text, const TextStyle& style) {
  std::string k = key(text, style, 1);
  if (Size* s = measures_.find(k)) return *s;
  Size size;
  if (SDL_Surface* surface = draw(text, style, 1)) {
    size = Size(float(surface->w), float(surface->h));
    SDL_FreeSurface(surface);
  }
  measures_.put(k, size);
  return size;
}

RefPtr<Texture> SdlFontProvider::render(const std::string& text, const TextStyle& style) {
  if (!renderer_) return nullptr;
  std::string k = key(text, style, scale_);
  if (RefPtr<Texture>* t = textures_.find(k)) return *t;
  RefPtr<Texture> texture;
  if (SDL_Surface* surface = draw(text, style, scale_)) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) log("font: cannot upload text: %s", SDL_GetError());
    texture = SdlRenderer::adopt(renderer_, t, "<text>", surface->w, surface->h);
    SDL_FreeSurface(surface);
  }
  textures_.put(k, texture);
  return texture;
}

}  // namespace mew
