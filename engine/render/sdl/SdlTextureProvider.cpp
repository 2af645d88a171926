#include "engine/render/sdl/SdlTextureProvider.h"

#include <SDL_image.h>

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
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    log("image: cannot upload %s: %s", name.c_str(), SDL_GetError());
    return nullptr;
  }
  return SdlRenderer::adopt(renderer, texture, name, w, h);
}

}  // namespace mew
