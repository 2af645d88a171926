#pragma once
// One Texture per image file name, shared by every sprite that shows it. A name is resolved
// through FileUtils' asset search path and loaded by the installed provider. The default
// provider reads only the PNG header (IHDR) for the size, with no pixels, so sprites have their
// true sizes with no window (tests, headless runs); the SDL backend installs a provider that
// loads pixels. A name that cannot be found or loaded gives null and one log line
// ("TextureCache: missing image <name>" / "... cannot load ..."), once per name until clear().
// Images larger than kMaxImageSide pixels a side are refused from their PNG header, before any
// provider decodes a pixel ("TextureCache: refusing image <name>: <why>"), so a file that claims
// a huge size cannot exhaust memory.
// Also holds the FontProvider that labels measure and render text with (none by default).
// Main thread only.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace mew {

class TextureCache {
 public:
  static TextureCache& shared();

  // The largest side of an image that is loaded: the game's largest art with room to spare.
  static constexpr int kMaxImageSide = 4096;
  // Why an image of width x height is refused ("" when it may be loaded).
  static std::string oversizeReason(int width, int height);

  // Loads `name` (a plain file name) from the resolved `fullPath`; null when it cannot.
  using Provider = std::function<RefPtr<Texture>(const std::string& name, const std::string& fullPath)>;

  // The texture of `file`, loaded on first use; null (logged once) when missing or unreadable.
  RefPtr<Texture> get(const std::string& file);
  // True when `file` is loaded (without loading it).
  bool contains(const std::string& file) const;
  // Puts a texture under a name (generated images); replaces any texture of that name.
  void add(const std::string& name, RefPtr<Texture> texture);
  void remove(const std::string& name);
  // Drops every cached texture and the memory of missing names (the provider stays).
  void clear();
  size_t size() const { return textures_.size(); }

  // Replaces the loader; an empty function restores the PNG-header provider. Clears the cache.
  void setProvider(Provider provider);
  // Encoded image bytes (an image embedded in a content file) cached under `name`: decoded on
  // first use by the memory provider; null (logged once) when they cannot be decoded.
  using MemoryProvider =
      std::function<RefPtr<Texture>(const std::string& name, const unsigned char* data, size_t size)>;
  RefPtr<Texture> getFromMemory(const std::string& name, const unsigned char* data, size_t size);
  // Replaces the memory loader; an empty function restores the PNG-header one (size only).
  void setMemoryProvider(MemoryProvider provider) { memoryProvider_ = std::move(provider); }

  // The built-in loader: size from a PNG's IHDR chunk, no pixels (handle null).
  static RefPtr<Texture> loadPngHeader(const std::string& name, const std::string& fullPath);
  // Width and height from PNG bytes; false when the bytes are not a PNG with a valid IHDR.
  static bool readPngSize(const unsigned char* data, size_t size, int& width, int& height);

  void setFontProvider(RefPtr<FontProvider> provider) { fonts_ = std::move(provider); }
  FontProvider* fontProvider() const { return fonts_.get(); }

 private:
  TextureCache();
  // Logs and remembers `name` as refused when width x height is above the limit.
  bool refuse(const std::string& name, int width, int height);
  Provider provider_;
  MemoryProvider memoryProvider_;
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  std::unordered_set<std::string> missing_;
  RefPtr<FontProvider> fonts_;
};

}  // namespace mew
