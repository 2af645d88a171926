#include "engine/render/sdl/SdlTextureProvider.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace mew {

TextureCache::Provider SdlTextureProvider::create(SDL_Renderer* renderer) {
  return [renderer](const std::string& name, const std::string& fullPath) { return load(renderer, name, fullPath); };
}

RefPtr<Texture> SdlTextureProvider::load(SDL_Renderer* renderer, const std::string& name, const std::string& fullPath) {
  SDL_Surface* surface = IMG_Load(fullPath.c_str());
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
