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
// An asynchronous provider (setAsyncProvider) splits loading in two: a thread-safe decode that
// runs on a small pool of worker threads, and an upload on the main thread. With one installed,
// get() answers at once with a pending Texture whose size comes from the PNG header, and starts
// its decode; pump() (once a frame, outside the simulation tick) uploads finished decodes within
// a time budget; finish() completes one texture on the spot (a renderer calls it before drawing a
// pending texture), so what is drawn never depends on timing. A decode that fails is reported on
// the main thread when collected, with the same lines as a synchronous load, and its texture
// keeps its size and draws nothing (it stays cached, so later get() calls answer the same).
// loadCount() counts requests, when they are made.
// Scenes: the storage rule may depend on which scenes are alive (setScenes, told by whoever runs
// them) and on the scene that images are being requested for (a SceneScope, open while a scene
// is made or while images are fetched ahead for one). rescale() stores again, at the fraction the
// rule gives now, every cached image of a file whose fraction changed: a scene that draws an
// image larger than the others gets the finer pixels, and they go back down when it ends. The
// texture stays the same object (sprites keep it); it is pending until its new pixels are in.
// Also holds the FontProvider that labels measure and render text with (none by default).
// Main thread only, apart from the decode functions that the workers run.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  // Drops every texture that nothing but the cache holds; returns how many were dropped. Their
  // pixels are freed at the next pump (or clear), outside the tick that asked.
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
  // The fraction a cached image of a file was stored at; 0 when none is cached under `name`.
  float storedScale(const std::string& name) const;

  // The scenes alive now, by name (what the storage rule is given with the scopes' scenes).
  void setScenes(std::vector<std::string> scenes);
  // The alive scenes and those of the open scopes: what images are requested for now.
  const std::vector<std::string>& scenes() const { return sceneContext_; }
  // While one is open, images requested are also for `scene` (one being made, or one that
  // images are fetched ahead for). Scopes nest.
  class SceneScope {
   public:
    explicit SceneScope(const std::string& scene);
    ~SceneScope();
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;
  };
  // Stores again every cached image of a file whose storage fraction is not what the rule gives
  // now (a decode with an asynchronous provider, pending until done); returns how many.
  size_t rescale();

  // ---- asynchronous loading ----
  // What a decode thread hands back: the backend's pixels, with the stored size and opacity.
  struct Decoded {
    virtual ~Decoded() = default;
    int pixelWidth = 0, pixelHeight = 0;
    bool opaque = false;
    std::string error;  // a log line ("image: cannot decode ..."), when the decode failed
  };
  // One decode: a file (path) or encoded bytes, at the storage fraction its rule gave (asked on
  // the main thread when the request is made).
  struct DecodeRequest {
    std::string name;
    std::string path;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    float scale = 1.0f;
  };
  struct AsyncProvider {
    // Runs on a worker thread (or on the main thread for finish()); must be thread-safe and must
    // not touch reference counts, the log or the cache. Never null: failures set `error`.
    std::function<std::unique_ptr<Decoded>(const DecodeRequest&)> decode;
    // Main thread: attaches the decoded pixels to `texture`; false (logged) when it cannot.
    std::function<bool(Texture& texture, Decoded& decoded)> upload;
    // Optional: run by each worker thread as it ends (to free what the decoder keeps per thread).
    std::function<void()> threadExit;
  };
  // Installs an asynchronous provider (replacing both loaders and clearing the cache) on a pool
  // of `threads` workers (0: hardware threads minus one, at least 1, at most 4). An empty
  // provider stops the pool and goes back to the PNG-header loaders. Pending decodes of the old
  // provider are abandoned: their textures keep their sizes and draw nothing.
  void setAsyncProvider(AsyncProvider provider, int threads = 0);
  bool asynchronous() const { return bool(async_.decode); }
  // Requests these images now (their decodes start), so that they are ready when shown; returns
  // the textures (the caller holds them for as long as they should stay loaded).
  std::vector<RefPtr<Texture>> prefetch(const std::vector<std::string>& names);
  // Uploads finished decodes, oldest first, until `budgetSeconds` of wall time is spent (at least
  // one when any is ready), after freeing the old pixels of images stored again. Returns how
  // many were uploaded.
  size_t pump(double budgetSeconds);
  // Completes a pending texture now: waits for its decode (or runs it here when no worker has
  // started it yet) and uploads it. Does nothing for a texture that is not pending.
  void finish(Texture* texture);
  // Completes every pending texture (tests, screenshots of a whole scene).
  void finishAll();
  // How many textures still wait for pixels.
  size_t pendingCount() const { return jobs_.size(); }

  void setFontProvider(RefPtr<FontProvider> provider) { fonts_ = std::move(provider); }
  FontProvider* fontProvider() const { return fonts_.get(); }

 private:
  TextureCache();
  // Logs and remembers `name` as refused when width x height is above the limit.
  bool refuse(const std::string& name, int width, int height);
  struct Job;
  class Pool;
  // A pending texture of `width` x `height` whose decode is queued now.
  RefPtr<Texture> startDecode(const std::string& name, int width, int height, DecodeRequest request);
  // Queues a decode whose pixels go to `texture`, which is pending until they are in.
  void queueDecode(Texture* texture, DecodeRequest request);
  // Forgets the decode in flight for `texture`, if any (its pixels will not be attached).
  void dropJob(Texture* texture);
  void updateSceneContext();
  // Uploads a decoded job onto its texture (or reports its failure); the texture stops pending.
  void collect(Job& job);
  void abandonAll();
  static void pendingDropped(Texture* texture);
  AsyncProvider async_;
  std::unique_ptr<Pool> pool_;
  std::unordered_map<Texture*, std::shared_ptr<Job>> jobs_;  // pending textures
  Provider provider_;
  MemoryProvider memoryProvider_;
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  std::unordered_set<std::string> missing_;
  std::unordered_set<std::string> added_;  // put in by add(): never released as unused
  StorageScale storageScale_;
  // Where each cached image of a file came from and the fraction it was stored at.
  struct Source {
    std::string path;
    float scale = 1.0f;
  };
  std::unordered_map<std::string, Source> sources_;
  std::vector<std::string> aliveScenes_, scopes_, sceneContext_;
  // Old pixels of images stored again, freed at the next pump.
  std::vector<RefPtr<Texture>> retired_;
  RefPtr<FontProvider> fonts_;
  long long loads_ = 0;
};

}  // namespace mew
