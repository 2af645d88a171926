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
// Textures stay cached while something holds them; releaseUnused() (the Director calls it when
// the running scene changes) drops those that only the cache still holds, so a scene that ended
// gives its images back and a later scene that shows them loads them again. Textures put in by
// add() have no file to load again from and are kept until remove() or clear().
// Also holds the FontProvider that labels measure and render text with (none by default).
// Main thread only.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // Drops every texture that nothing but the cache holds; returns how many were dropped.
  size_t releaseUnused();
  // The names of the cached textures (for tests and diagnostics).
  std::vector<std::string> names() const;
  // How many times a provider was asked to load an image (a file opened or bytes decoded)
  // since the process started: tests count loads across a stretch of play with it.
  long long loadCount() const { return loads_; }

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

  // The fraction of its own pixels that an image needs to be stored at (0 < f <= 1), for
  // providers that store pixels at the view's resolution; 1 unless a rule is installed.
  using StorageScale = std::function<float(const std::string& name)>;
  void setStorageScale(StorageScale rule) { storageScale_ = std::move(rule); }
  float storageScale(const std::string& name) const;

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
  std::unordered_set<std::string> added_;  // put in by add(): never released as unused
  StorageScale storageScale_;
  RefPtr<FontProvider> fonts_;
  long long loads_ = 0;
};

}  // namespace mew
