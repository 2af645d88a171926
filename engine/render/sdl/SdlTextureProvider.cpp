#include "engine/render/sdl/SdlTextureProvider.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace mew {

TextureCache::Provider SdlTextureProvider::create(SDL_Renderer* renderer) {
  return [renderer](const std::string& name, const std::string& fullPath) {
    return load(renderer, name, fullPath);
  };
}

TextureCache::MemoryProvider SdlTextureProvider::createMemory(SDL_Renderer* renderer) {
  return [renderer](const std::string& name, const unsigned char* data, size_t size) {
    return loadMemory(renderer, name, data, size);
  };
}

namespace {
// The pixels at the fraction of their size that the cache's storage rule asks for (the surface
// itself when it asks for all of them); `surface` is freed when a smaller one replaces it.
// Halves at most per pass, so that the linear filter sees every source pixel.
SDL_Surface* storedAtScale(SDL_Surface* surface, const std::string& name) {
  const float f = TextureCache::shared().storageScale(name);
  const int tw = std::max(1, int(std::lround(surface->w * f))),
            th = std::max(1, int(std::lround(surface->h * f)));
  if (tw >= surface->w && th >= surface->h) return surface;
  SDL_Surface* at = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!at) return surface;
  SDL_FreeSurface(surface);
  while (at->w > tw || at->h > th) {
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(tw, (at->w + 1) / 2), std::max(th, (at->h + 1) / 2), 32, SDL_PIXELFORMAT_RGBA32);
    if (!next || SDL_SoftStretchLinear(at, nullptr, next, nullptr) != 0) {
      if (next) SDL_FreeSurface(next);
      break;
    }
    SDL_FreeSurface(at);
    at = next;
  }
  return at;
}

// Only the PNG decoder: the texture cache checks a PNG's size from its header before it comes
// here, and no other format may slip past that check.
SDL_Surface* decodePng(SDL_RWops* rw) {
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : nullptr;
  if (!surface && !*IMG_GetError()) IMG_SetError("not a PNG image");
  SDL_RWclose(rw);
  return surface;
}
}  // namespace

RefPtr<Texture> SdlTextureProvider::load(SDL_Renderer* renderer, const std::string& name,
                                         const std::string& fullPath) {
  SDL_ClearError();
  return upload(renderer, decodePng(SDL_RWFromFile(fullPath.c_str(), "rb")), name);
}

RefPtr<Texture> SdlTextureProvider::loadMemory(SDL_Renderer* renderer, const std::string& name,
                                               const unsigned char* data, size_t size) {
  if (!data || size == 0 || size > 0x7fffffff) {
    log("image: no data for %s", name.c_str());
    return nullptr;
  }
  SDL_ClearError();
  return upload(renderer, decodePng(SDL_RWFromConstMem(data, static_cast<int>(size))), name);
}

RefPtr<Texture> SdlTextureProvider::upload(SDL_Renderer* renderer, SDL_Surface* surface,
                                           const std::string& name) {
  if (!surface) {
    log("image: cannot decode %s: %s", name.c_str(), IMG_GetError());
    return nullptr;
  }
  const int w = surface->w, h = surface->h;
  surface = storedAtScale(surface, name);
  const int pw = surface->w, ph = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    log("image: cannot upload %s: %s", name.c_str(), SDL_GetError());
    return nullptr;
  }
  RefPtr<Texture> t = SdlRenderer::adopt(renderer, texture, name, w, h);
  if (t && (pw != w || ph != h)) t->setPixelSize(pw, ph);
  return t;
}

}  // namespace mew
