#include "engine/render/sdl/SdlFontProvider.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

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

namespace {

// One code point of UTF-8 at `p` (`left` bytes remain); `inc` gets the bytes it takes. Decodes
// as the font library does, so that text is split into the same characters: a malformed
// sequence is one unknown character.
uint32_t nextCodePoint(const char* p, size_t left, int& inc) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  int follow = 0;
  uint32_t ch = 0xFFFD;
  if (u[0] < 0x80) {
    ch = u[0];
  } else if (u[0] >= 0xFC) {
    if ((u[0] & 0xFE) == 0xFC) ch = u[0] & 0x01u, follow = 5;
  } else if (u[0] >= 0xF8) {
    if ((u[0] & 0xFC) == 0xF8) ch = u[0] & 0x03u, follow = 4;
  } else if (u[0] >= 0xF0) {
    if ((u[0] & 0xF8) == 0xF0) ch = u[0] & 0x07u, follow = 3;
  } else if (u[0] >= 0xE0) {
    if ((u[0] & 0xF0) == 0xE0) ch = u[0] & 0x0Fu, follow = 2;
  } else if (u[0] >= 0xC0) {
    if ((u[0] & 0xE0) == 0xC0) ch = u[0] & 0x1Fu, follow = 1;
  }
  size_t used = 1;
  while (follow > 0 && used < left) {
    if ((u[used] & 0xC0) != 0x80) {
      ch = 0xFFFD;
      break;
    }
    ch = (ch << 6) | (u[used] & 0x3Fu);
    ++used;
    --follow;
  }
  if (follow > 0 || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFE || ch == 0xFFFF || ch > 0x10FFFF)
    ch = 0xFFFD;
  inc = int(used);
  return ch;
}

// The size of `text` as TTF_RenderUTF8_Blended_Wrapped draws it with the font's current style
// and outline, found with the library's size functions alone: its line breaking (at '\n' and,
// with a wrap width, at the last space, tab or line end that fits, else inside the word) is
// replayed, and the surface it would make is sized the same way. False where it draws nothing.
// `wholeWidthLine`: whether this version of the library makes a wrapped block of one line as wide
// as the wrap width (older versions) rather than as wide as its text.
bool wrappedSize(TTF_Font* font, const std::string& text, int wrap, bool wholeWidthLine, int& width,
                 int& height) {
  std::vector<char> buffer(text.c_str(), text.c_str() + std::strlen(text.c_str()) + 1);
  if (TTF_SizeUTF8(font, buffer.data(), &width, &height) < 0 || width == 0) return false;
  std::vector<char*> lines;
  char* at = buffer.data();
  size_t left = std::strlen(at);
  do {
    lines.push_back(at);
    int extent = 0, maxCount = 0, count = 0;
    if (TTF_MeasureUTF8(font, at, wrap, &extent, &maxCount) < 0) return false;
    if (wrap > 0 && maxCount == 0) maxCount = 1;
    char* cut = nullptr;
    size_t cutLeft = 0;
    while (left > 0) {
      int inc = 1;
      uint32_t c = nextCodePoint(at, left, inc);
      at += inc;
      left -= size_t(inc);
      if (c == 0xFEFF || c == 0xFFFE) continue;
      ++count;
      bool breaks = wrap > 0 ? (c == ' ' || c == '\t' || c == '\r' || c == '\n') : c == '\n';
      if (breaks) {
        cut = at;
        cutLeft = left;
        if (c == '\n' || c == '\r') {
          *(at - 1) = '\0';
          break;
        }
      }
      if (count == maxCount) break;
    }
    if (cut && left) {
      at = cut;
      left = cutLeft;
    }
  } while (left > 0);

  const int lineSkip = TTF_FontLineSkip(font);
  const int rowHeight = std::max(height, lineSkip);
  const int n = int(lines.size());
  if (wrap == 0) {
    if (n > 1) {
      width = 0;
      for (int i = 0; i < n; ++i) {
        char saved = 0;
        if (i + 1 < n) std::swap(saved, lines[size_t(i) + 1][0]);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, lines[size_t(i)], &w, &h) == 0) width = std::max(width, w);
        if (i + 1 < n) std::swap(saved, lines[size_t(i) + 1][0]);
      }
    }
  } else {
    width = n > 1 || wholeWidthLine ? wrap : std::min(wrap, width);
  }
  height = rowHeight + lineSkip * (n - 1);
  return true;
}

// Outline changes empty the library's glyph cache: only change it when it differs.
void useOutline(TTF_Font* f, int outline) {
  if (TTF_GetFontOutline(f) != outline) TTF_SetFontOutline(f, outline);
}

}  // namespace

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

  ++drawn_;
  useOutline(f, 0);
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color(style.color), wrap);
  if (!fill) {
    log("font: cannot draw text: %s", TTF_GetError());
    return nullptr;
  }
  int outline = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth * scale))) : 0;
  if (outline == 0) return fill;

  useOutline(f, outline);
  SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color(style.outlineColor), wrap);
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
  if (!text.empty() && TTF_WasInit() != 0) {
    if (TTF_Font* f = font(style.fontFile, std::max(1, int(std::lround(style.fontSize))))) {
      TTF_SetFontStyle(f, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
      // What draw() hands back: the outlined text when there is an outline, else the fill.
      useOutline(f, style.outlineWidth > 0 ? std::max(1, style.outlineWidth) : 0);
      int wrap = style.maxLineWidth > 0 ? int(std::lround(style.maxLineWidth)) : 0;
      if (wrap > 0 && wholeWidthLine_ < 0) {
        // Once: how wide this library version makes one wrapped line (a single glyph, drawn).
        int gw = 0, gh = 0;
        TTF_SizeUTF8(f, "x", &gw, &gh);
        Uint32 probeWrap = Uint32(gw + 40);
        SDL_Surface* probe = TTF_RenderUTF8_Blended_Wrapped(f, "x", SDL_Color{255, 255, 255, 255}, probeWrap);
        wholeWidthLine_ = probe && probe->w == int(probeWrap) ? 1 : 0;
        if (probe) SDL_FreeSurface(probe);
      }
      int w = 0, h = 0;
      if (wrappedSize(f, text, wrap, wholeWidthLine_ == 1, w, h)) size = Size(float(w), float(h));
    }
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
