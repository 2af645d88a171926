#pragma once
// The TextureCache loader of the SDL backend: decodes a PNG file with SDL2_image (PNG only, the
// format whose size the cache checks before decoding) and uploads it
// to the SDL renderer, giving a Texture with pixels (straight alpha, linear filtering), named by
// its plain file name. A file that cannot be decoded or uploaded gives null and one log line
// with SDL's reason (the cache then reports the name once). Main thread only.
// createAsync gives the same loader split for TextureCache::setAsyncProvider: decode (thread-safe:
// SDL_image's PNG decoder into a surface, shrunk to the image's storage fraction with an area
// filter, its opacity found) on the cache's workers, then the upload on the main thread.
// Both loaders store an image with clear edges as only its part inside them, and find where its
// texels can show (Texture::storedRect, Texture::coverage).
#include <SDL.h>

#include <string>

#include "engine/render/TextureCache.h"

namespace mew {

class SdlTextureProvider {
 public:
  // A provider for TextureCache::setProvider that loads onto `renderer` (which must outlive the
  // textures' use; see SdlRenderer::rendererDestroyed).
  static TextureCache::Provider create(SDL_Renderer* renderer);
  static RefPtr<Texture> load(SDL_Renderer* renderer, const std::string& name, const std::string& fullPath);
  // The same for encoded bytes held in memory (images embedded in content files), for
  // TextureCache::setMemoryProvider.
  static TextureCache::MemoryProvider createMemory(SDL_Renderer* renderer);
  static RefPtr<Texture> loadMemory(SDL_Renderer* renderer, const std::string& name,
                                    const unsigned char* data, size_t size);
  static TextureCache::AsyncProvider createAsync(SDL_Renderer* renderer);
  // The decode step alone: any thread.
  static std::unique_ptr<TextureCache::Decoded> decode(const TextureCache::DecodeRequest& request);

 private:
  // Uploads and frees `surface` (which may be null: the decode failed).
  static RefPtr<Texture> upload(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name);
};

}  // namespace mew
