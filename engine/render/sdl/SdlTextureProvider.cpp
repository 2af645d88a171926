#include "engine/render/sdl/SdlTextureProvider.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageResample.h"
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

namespace {

struct SurfaceDecoded : TextureCache::Decoded {
  SDL_Surface* surface = nullptr;
  PixelRect stored;  // see Texture::storedRect
  std::shared_ptr<const AlphaCoverage> coverage;
  ~SurfaceDecoded() override {
    if (surface) SDL_FreeSurface(surface);
  }
};

// True when every pixel of `surface` is fully opaque.
bool surfaceOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (SDL_HasColorKey(surface)) return false;
  if (f->palette) {
    for (int i = 0; i < f->palette->ncolors; ++i)
      if (f->palette->colors[i].a != 255) return false;
    return true;
  }
  if (!f->Amask) return true;
  if (f->BytesPerPixel != 4 || f->Amask != 0xff000000u) {
    // Another layout with alpha: judge it in the common one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!rgba) return false;
    bool opaque = surfaceOpaque(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
  }
  // Alpha in the top byte of a 32-bit pixel: the fourth byte in memory on a little-endian machine.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
  return allOpaque(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h,
                   size_t(surface->pitch));
}

// `surface` shrunk to dstW x dstH (straight alpha, 32 bits); null when SDL cannot make it.
SDL_Surface* shrink(SDL_Surface* surface, int dstW, int dstH) {
  // Any 32-bit layout with alpha in the fourth byte is filtered as it is; others are converted.
  const SDL_PixelFormat* f = surface->format;
  const bool alphaLast =
      SDL_BYTEORDER == SDL_LIL_ENDIAN && f->BytesPerPixel == 4 && f->Amask == 0xff000000u && !f->palette;
  SDL_Surface* src = alphaLast ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return nullptr;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dstW, dstH, 32, src->format->format);
  if (dst)
    resampleArea(static_cast<const uint8_t*>(src->pixels), src->w, src->h, size_t(src->pitch),
                 static_cast<uint8_t*>(dst->pixels), dstW, dstH, size_t(dst->pitch));
  if (src != surface) SDL_FreeSurface(src);
  return dst;
}

// `surface` at `scale` of its size (0 < scale < 1; anything else keeps it whole); the surface
// itself when nothing is dropped or SDL cannot make a smaller one, else the smaller one, with
// `surface` freed.
SDL_Surface* storedAt(SDL_Surface* surface, float scale) {
  if (!(scale > 0.0f && scale < 1.0f)) return surface;
  const int w = scaledSide(surface->w, scale), h = scaledSide(surface->h, scale);
  if (w >= surface->w && h >= surface->h) return surface;
  SDL_Surface* small = shrink(surface, w, h);
  if (!small) return surface;
  SDL_FreeSurface(surface);
  return small;
}

// Cuts a surface with clear edges down to the part inside them (see Texture::storedRect) and
// finds where its texels show. Leaves `surface` whole (stored empty) when nothing can be cut or
// its layout is not 32 bits with alpha last; an opaque surface needs neither.
void trim(SDL_Surface*& surface, PixelRect& stored, std::shared_ptr<const AlphaCoverage>& coverage) {
  stored = PixelRect();
  coverage = nullptr;
  const SDL_PixelFormat* f = surface->format;
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN || f->BytesPerPixel != 4 || f->Amask != 0xff000000u || f->palette ||
      SDL_MUSTLOCK(surface))
    return;
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  PixelRect r = clearBounds(pixels, surface->w, surface->h, size_t(surface->pitch));
  if (!r.empty() && !(r == PixelRect{0, 0, surface->w, surface->h})) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, f->format);
    if (part) {
      for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<uint8_t*>(part->pixels) + size_t(y) * size_t(part->pitch),
                    pixels + size_t(r.y + y) * size_t(surface->pitch) + size_t(r.x) * 4, size_t(r.w) * 4);
      SDL_FreeSurface(surface);
      surface = part;
      stored = r;
    }
  }
  coverage = AlphaCoverage::build(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h,
                                  size_t(surface->pitch));
}

}  // namespace

std::unique_ptr<TextureCache::Decoded> SdlTextureProvider::decode(
    const TextureCache::DecodeRequest& request) {
  auto out = std::make_unique<SurfaceDecoded>();
  SDL_RWops* rw = nullptr;
  if (request.bytes) {
    const auto& bytes = *request.bytes;
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
      out->error = "image: no data for " + request.name;
      return out;
    }
    rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  } else {
    rw = SDL_RWFromFile(request.path.c_str(), "rb");
  }
  SDL_ClearError();  // SDL's error text is per thread
  SDL_Surface* surface = decodePng(rw);
  if (!surface) {
    out->error = "image: cannot decode " + request.name + ": " + IMG_GetError();
    return out;
  }
  surface = storedAt(surface, request.scale);
  out->pixelWidth = surface->w;
  out->pixelHeight = surface->h;
  out->opaque = surfaceOpaque(surface);
  if (!out->opaque) trim(surface, out->stored, out->coverage);
  out->surface = surface;
  return out;
}

TextureCache::AsyncProvider SdlTextureProvider::createAsync(SDL_Renderer* renderer) {
  // Loads the PNG decoder here, on the main thread, before any worker asks for it.
  IMG_Init(IMG_INIT_PNG);
  TextureCache::AsyncProvider provider;
  provider.decode = &SdlTextureProvider::decode;
  // SDL keeps its error text per thread; a thread it did not make frees it by hand.
  provider.threadExit = [] { SDL_TLSCleanup(); };
  provider.upload = [renderer](Texture& texture, TextureCache::Decoded& decoded) {
    auto& d = static_cast<SurfaceDecoded&>(decoded);
    if (!d.surface) return false;
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer, d.surface);
    int w = d.surface->w, h = d.surface->h;
    SDL_FreeSurface(d.surface);
    d.surface = nullptr;
    if (!sdl) {
      log("image: cannot upload %s: %s", texture.name().c_str(), SDL_GetError());
      return false;
    }
    RefPtr<Texture> made = SdlRenderer::adopt(renderer, sdl, texture.name(), w, h);
    if (!made) return false;
    made->setStoredPart(d.stored, std::move(d.coverage));
    texture.adoptPixels(*made);
    return true;
  };
  return provider;
}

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
  // Stored at the fraction the cache's rule gives, as the asynchronous decode does.
  surface = storedAt(surface, TextureCache::shared().storageScale(name));
  const int pw = surface->w, ph = surface->h;
  const bool opaque = surfaceOpaque(surface);
  PixelRect stored;
  std::shared_ptr<const AlphaCoverage> coverage;
  if (!opaque) trim(surface, stored, coverage);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    log("image: cannot upload %s: %s", name.c_str(), SDL_GetError());
    return nullptr;
  }
  RefPtr<Texture> t = SdlRenderer::adopt(renderer, texture, name, w, h);
  if (t && (pw != w || ph != h)) t->setPixelSize(pw, ph);
  if (t) {
    t->setOpaque(opaque);
    t->setStoredPart(stored, std::move(coverage));
  }
  return t;
}

}  // namespace mew
