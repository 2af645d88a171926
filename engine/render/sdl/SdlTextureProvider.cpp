#include "engine/render/sdl/SdlTextureProvider.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace mew {

TextureCache::Provider SdlTextureProvider::create(SDL_Renderer* renderer) {
  return [renderer](const std::string& name, const std::string& fullPath) { return load(renderer, name, fullPath); };
}

TextureCache::MemoryProvider SdlTextureProvider::createMemory(SDL_Renderer* renderer) {
  return [renderer](const std::string& name, const unsigned char* data, size_t size) {
    return loadMemory(renderer, name, data, size);
  };
}

RefPtr<Texture> SdlTextureProvider::load(SDL_Renderer* renderer, const std::string& name, const std::string& fullPath) {
  return upload(renderer, IMG_Load(fullPath.c_str()), name);
}

RefPtr<Texture> SdlTextureProvider::loadMemory(SDL_Renderer* renderer, const std::string& name,
                                               const unsigned char* data, size_t size) {
  if (!data || size == 0 || size > 0x7fffffff) {
    log("image: no data for %s", name.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  return upload(renderer, rw ? IMG_Load_RW(rw, 1) : nullptr, name);
}

RefPtr<Texture> SdlTextureProvider::upload(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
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
