#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace mew {

TextureCache& TextureCache::shared() {
  // Never destroyed: textures may hold backend data whose library is gone by exit time.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

// ---- the decode pool ---------------------------------------------------------------------------

// One texture's decode, shared by the main thread and the worker that runs it.
struct TextureCache::Job {
  enum State : int { Queued, Running, Done };
  DecodeRequest request;       // set before the job is queued, then read only
  size_t bytes = 0;            // what its decode holds at the image's full size
  size_t held = 0;             // its decoded pixels, counted until collected (under the pool's lock)
  Texture* texture = nullptr;  // main thread only; null once collected or abandoned
  std::atomic<int> state{Queued};
  std::atomic<bool> abandoned{false};
  std::unique_ptr<Decoded> result;  // written by whoever runs the decode, before state is Done
};

// Worker threads that take queued jobs in order. A job is run once, by the first to move it from
// Queued to Running: a worker, or the main thread when it needs the texture before any worker
// started it. Finished jobs wait in `finished` for the main thread to collect them.
// A decode holds the whole image at its full size before it is shrunk, and its pixels stay in
// memory until the main thread uploads them. So a worker starts no decode that would take the
// decodes running and the decoded pixels not yet collected above kDecodeBudget together (one
// runs alone whatever its size): large images go one at a time, small ones side by side. The
// main thread, which decodes only what it must draw at once, is not held to the budget.
class TextureCache::Pool {
 public:
  using Decode = std::function<std::unique_ptr<Decoded>(const DecodeRequest&)>;
  Pool(Decode decode, std::function<void()> threadExit, int threads)
      : decode_(std::move(decode)), threadExit_(std::move(threadExit)) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void submit(std::shared_ptr<Job> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Runs `job` here when it is still queued, else waits until its worker is done with it.
  void complete(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Not held back by the budget: the main thread needs these pixels now, and waiting for a
    // large decode running elsewhere would stall the frame (or the tick) for its whole length.
    int expected = Job::Queued;
    if (job.state.compare_exchange_strong(expected, Job::Running)) {
      running_ += job.bytes;
      lock.unlock();
      job.result = decode_(job.request);
      lock.lock();
      running_ -= job.bytes;
      hold(job);
      job.state = Job::Done;
      lock.unlock();
      // Its place in the queue and its share of the budget may have held the workers back.
      wake_.notify_all();
      done_.notify_all();
      return;
    }
    done_.wait(lock, [&] { return job.state.load() == Job::Done; });
  }
  // The decoded pixels of `job` are gone (uploaded or dropped): they leave the budget.
  void settle(Job& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_ -= job.held;
      job.held = 0;
    }
    wake_.notify_all();
  }
  // The oldest finished job, or null.
  std::shared_ptr<Job> takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_.empty()) return nullptr;
    std::shared_ptr<Job> job = std::move(finished_.front());
    finished_.pop_front();
    return job;
  }

 private:
  // True when the first queued job may start now (jobs run elsewhere are dropped from the front).
  bool nextFits() {
    while (!queue_.empty() && queue_.front()->state.load() != Job::Queued) queue_.pop_front();
    const size_t used = running_ + waiting_;
    return !queue_.empty() && (used == 0 || used + queue_.front()->bytes <= kDecodeBudget);
  }
  // Counts the decoded pixels of `job` until settled (the pool's lock is held).
  void hold(Job& job) {
    job.held = job.result ? size_t(std::max(job.result->pixelWidth, 0)) *
                                size_t(std::max(job.result->pixelHeight, 0)) * 4
                          : 0;
    waiting_ += job.held;
  }
  void work() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || nextFits(); });
        if (stop_) break;
        job = std::move(queue_.front());
        queue_.pop_front();
        int expected = Job::Queued;
        if (!job->state.compare_exchange_strong(expected, Job::Running)) continue;  // run elsewhere
        running_ += job->bytes;
      }
      if (!job->abandoned) job->result = decode_(job->request);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ -= job->bytes;
        if (!job->abandoned) {
          hold(*job);
          finished_.push_back(job);
        }
        job->state = Job::Done;
      }
      done_.notify_all();
      wake_.notify_all();
    }
    if (threadExit_) threadExit_();
  }

  Decode decode_;
  std::function<void()> threadExit_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Job>> queue_, finished_;
  static constexpr size_t kDecodeBudget = size_t(16) << 20;
  size_t running_ = 0;  // full-size bytes of the decodes running now
  size_t waiting_ = 0;  // bytes of decoded pixels not yet collected
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

TextureCache::TextureCache() { Texture::setPendingDropped(&TextureCache::pendingDropped); }

namespace {
// Width and height from the first bytes of a PNG file; false when it is not one.
bool readPngFileSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return TextureCache::readPngSize(head, sizeof head, width, height);
}
}  // namespace

std::string TextureCache::oversizeReason(int width, int height) {
  if (width <= kMaxImageSide && height <= kMaxImageSide) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels is above the limit of " +
         std::to_string(kMaxImageSide) + " pixels a side";
}

bool TextureCache::refuse(const std::string& name, int width, int height) {
  std::string why = oversizeReason(width, height);
  if (why.empty()) return false;
  missing_.insert(name);
  log("TextureCache: refusing image %s: %s", name.c_str(), why.c_str());
  return true;
}

RefPtr<Texture> TextureCache::get(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  if (missing_.count(file)) return nullptr;
  std::string path = file.empty() ? std::string() : FileUtils::shared().fullPathForFilename(file);
  if (path.empty()) {
    missing_.insert(file);
    log("TextureCache: missing image %s", file.c_str());
    return nullptr;
  }
  int w = 0, h = 0;
  const bool png = readPngFileSize(path, w, h);
  if (png && refuse(file, w, h)) return nullptr;
  ++loads_;
  RefPtr<Texture> t;
  const float scale = storageScale(file);
  if (async_.decode) {
    if (png) {
      DecodeRequest request{file, path, nullptr, scale};
      t = startDecode(file, w, h, std::move(request));
    } else {
      log("image: cannot decode %s: not a PNG image", file.c_str());
    }
  } else {
    t = provider_ ? provider_(file, path) : loadPngHeader(file, path);
  }
  if (!t) {
    missing_.insert(file);
    log("TextureCache: cannot load image %s", file.c_str());
    return nullptr;
  }
  textures_[file] = t;
  sources_[file] = Source{path, scale};
  return t;
}

RefPtr<Texture> TextureCache::getFromMemory(const std::string& name, const unsigned char* data, size_t size) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  RefPtr<Texture> t;
  int w = 0, h = 0;
  if (data && readPngSize(data, size, w, h) && refuse(name, w, h)) return nullptr;
  ++loads_;
  if (async_.decode) {
    if (data && readPngSize(data, size, w, h)) {
      auto bytes = std::make_shared<const std::vector<unsigned char>>(data, data + size);
      t = startDecode(name, w, h, DecodeRequest{name, std::string(), std::move(bytes), storageScale(name)});
    } else {
      log("image: cannot decode %s: not a PNG image", name.c_str());
    }
  } else if (memoryProvider_)
    t = memoryProvider_(name, data, size);
  else if (data && readPngSize(data, size, w, h))
    t = make<Texture>(name, w, h);
  if (!t) {
    missing_.insert(name);
    log("TextureCache: cannot load image %s", name.c_str());
    return nullptr;
  }
  textures_[name] = t;
  return t;
}

bool TextureCache::contains(const std::string& file) const { return textures_.count(file) != 0; }

void TextureCache::add(const std::string& name, RefPtr<Texture> texture) {
  missing_.erase(name);
  sources_.erase(name);
  if (texture) {
    textures_[name] = std::move(texture);
    added_.insert(name);
  } else {
    textures_.erase(name);
    added_.erase(name);
  }
}

void TextureCache::remove(const std::string& name) {
  textures_.erase(name);
  sources_.erase(name);
  added_.erase(name);
}

size_t TextureCache::releaseUnused() {
  size_t dropped = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1 && !added_.count(it->first)) {
      sources_.erase(it->first);
      // Pixels go at the next pump, outside the tick; a pending texture has none yet (and its
      // decode is abandoned as it dies).
      if (!it->second->pending()) retired_.push_back(std::move(it->second));
      it = textures_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

std::vector<std::string> TextureCache::names() const {
  std::vector<std::string> out;
  out.reserve(textures_.size());
  for (const auto& [name, texture] : textures_) out.push_back(name);
  return out;
}

void TextureCache::clear() {
  retired_.clear();
  textures_.clear();
  sources_.clear();
  added_.clear();
  missing_.clear();
}

float TextureCache::storageScale(const std::string& name) const {
  if (!storageScale_) return 1.0f;
  float f = storageScale_(name);
  // A rule's bad answer keeps every pixel rather than dropping the image.
  return f > 0.0f && f < 1.0f ? f : 1.0f;
}

float TextureCache::storedScale(const std::string& name) const {
  auto it = sources_.find(name);
  return it == sources_.end() ? 0.0f : it->second.scale;
}

void TextureCache::setScenes(std::vector<std::string> scenes) {
  aliveScenes_ = std::move(scenes);
  updateSceneContext();
}

void TextureCache::updateSceneContext() {
  sceneContext_ = aliveScenes_;
  for (const std::string& scene : scopes_)
    if (std::find(sceneContext_.begin(), sceneContext_.end(), scene) == sceneContext_.end())
      sceneContext_.push_back(scene);
}

TextureCache::SceneScope::SceneScope(const std::string& scene) {
  TextureCache& cache = shared();
  cache.scopes_.push_back(scene);
  cache.updateSceneContext();
}

TextureCache::SceneScope::~SceneScope() {
  TextureCache& cache = shared();
  if (!cache.scopes_.empty()) cache.scopes_.pop_back();
  cache.updateSceneContext();
}

size_t TextureCache::rescale() {
  if (!storageScale_) return 0;
  size_t redone = 0;
  for (auto& [name, source] : sources_) {
    auto it = textures_.find(name);
    if (it == textures_.end()) continue;
    const float want = storageScale(name);
    if (std::fabs(want - source.scale) < 1e-4f) continue;
    source.scale = want;
    Texture* texture = it->second.get();
    ++loads_;
    ++redone;
    if (async_.decode) {
      dropJob(texture);
      queueDecode(texture, DecodeRequest{name, source.path, nullptr, want});
      // A pending texture is finished before it is drawn, so its old pixels are never shown
      // again: they go at the next pump (outside the tick: freeing a texture the backend drew
      // last frame may wait for that drawing) rather than stacking up with the new ones.
      RefPtr<Texture> old = make<Texture>(name, texture->width(), texture->height());
      old->adoptPixels(*texture);
      retired_.push_back(std::move(old));
      continue;
    }
    RefPtr<Texture> fresh = provider_ ? provider_(name, source.path) : loadPngHeader(name, source.path);
    if (!fresh) {
      log("TextureCache: cannot load image %s", name.c_str());
      continue;
    }
    texture->adoptPixels(*fresh);
    texture->setPixelSize(fresh->pixelWidth(), fresh->pixelHeight());
    texture->setOpaque(fresh->opaque());
  }
  return redone;
}

void TextureCache::setProvider(Provider provider) {
  abandonAll();
  async_ = AsyncProvider();
  provider_ = std::move(provider);
  clear();
}

// ---- asynchronous loading ----------------------------------------------------------------------

void TextureCache::setAsyncProvider(AsyncProvider provider, int threads) {
  abandonAll();
  async_ = AsyncProvider();
  provider_ = nullptr;
  memoryProvider_ = nullptr;
  clear();
  if (!provider.decode || !provider.upload) return;
  if (threads <= 0) {
    // Decoding is bursty (a scene's images at once); a couple of threads keep the main thread's
    // core free without crowding a small device.
    int hardware = int(std::thread::hardware_concurrency());
    threads = std::clamp(hardware - 1, 1, 2);
  }
  threads = std::min(threads, 4);
  async_ = std::move(provider);
  pool_ = std::make_unique<Pool>(async_.decode, async_.threadExit, threads);
}

RefPtr<Texture> TextureCache::startDecode(const std::string& name, int width, int height,
                                          DecodeRequest request) {
  auto texture = make<Texture>(name, width, height);
  queueDecode(texture.get(), std::move(request));
  return texture;
}

void TextureCache::queueDecode(Texture* texture, DecodeRequest request) {
  texture->setPending(true);
  auto job = std::make_shared<Job>();
  job->request = std::move(request);
  job->bytes = size_t(texture->width()) * size_t(texture->height()) * 4;
  job->texture = texture;
  jobs_[texture] = job;
  pool_->submit(std::move(job));
}

void TextureCache::dropJob(Texture* texture) {
  auto it = jobs_.find(texture);
  if (it == jobs_.end()) return;
  Job& job = *it->second;
  job.abandoned = true;
  job.texture = nullptr;
  if (job.state.load() == Job::Done) {
    job.result.reset();
    if (pool_) pool_->settle(job);
  }
  jobs_.erase(it);
}

void TextureCache::collect(Job& job) {
  Texture* texture = job.texture;
  if (!texture) return;
  job.texture = nullptr;
  jobs_.erase(texture);
  texture->setPending(false);
  std::unique_ptr<Decoded> decoded = std::move(job.result);
  // Whichever way this ends, its pixels are uploaded (the upload frees them) or dropped, and
  // they leave the decode budget.
  struct Settle {
    Pool* pool;
    Job& job;
    ~Settle() {
      if (pool) pool->settle(job);
    }
  } settle{pool_.get(), job};
  const std::string& name = texture->name();
  bool uploaded = false;
  if (!decoded) {
    log("image: cannot decode %s: no result", name.c_str());
  } else if (!decoded->error.empty()) {
    log("%s", decoded->error.c_str());
  } else {
    uploaded = async_.upload && async_.upload(*texture, *decoded);
  }
  if (!uploaded) {
    log("TextureCache: cannot load image %s", name.c_str());
    return;
  }
  // Set even when the pixels are the image's own size: a texture stored again may have been
  // smaller before.
  if (decoded->pixelWidth > 0 && decoded->pixelHeight > 0)
    texture->setPixelSize(decoded->pixelWidth, decoded->pixelHeight);
  texture->setOpaque(decoded->opaque);
}

std::vector<RefPtr<Texture>> TextureCache::prefetch(const std::vector<std::string>& names) {
  std::vector<RefPtr<Texture>> out;
  out.reserve(names.size());
  for (const std::string& name : names)
    if (RefPtr<Texture> t = get(name)) out.push_back(std::move(t));
  return out;
}

size_t TextureCache::pump(double budgetSeconds) {
  if (!retired_.empty()) {
    retired_.clear();
#ifdef __GLIBC__
    // Decoded pixels are large blocks: the freed ones go back to the system at once, so the next
    // scene's images do not stack on top of memory that is free but still resident.
    malloc_trim(0);
#endif
  }
  if (!pool_) return 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  size_t uploaded = 0;
  while (std::shared_ptr<Job> job = pool_->takeFinished()) {
    if (!job->texture) {  // finished on the spot or abandoned meanwhile
      job->result.reset();
      pool_->settle(*job);
      continue;
    }
    collect(*job);
    ++uploaded;
    if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
  }
  return uploaded;
}

void TextureCache::finish(Texture* texture) {
  if (!texture || !texture->pending()) return;
  auto it = jobs_.find(texture);
  if (it == jobs_.end() || !pool_) {
    if (it != jobs_.end()) jobs_.erase(it);
    texture->setPending(false);
    return;
  }
  std::shared_ptr<Job> job = it->second;
  pool_->complete(*job);
  collect(*job);
}

void TextureCache::finishAll() {
  retired_.clear();
  while (!jobs_.empty()) finish(jobs_.begin()->first);
}

void TextureCache::abandonAll() {
  for (auto& [texture, job] : jobs_) {
    job->abandoned = true;
    job->texture = nullptr;
    texture->setPending(false);
  }
  jobs_.clear();
  // Joins the workers: a decode in progress ends, the queue is dropped.
  pool_.reset();
}

void TextureCache::pendingDropped(Texture* texture) {
  // A finished decode's pixels are no longer touched by its worker: they are freed now rather
  // than at the next pump.
  shared().dropJob(texture);
}

bool TextureCache::readPngSize(const unsigned char* data, size_t size, int& width, int& height) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 24 || std::memcmp(data, kSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](size_t at) {
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
           uint32_t(data[at + 3]);
  };
  uint32_t len = be32(8), w = be32(16), h = be32(20);
  // The PNG format limits dimensions to 2^31 - 1; zero is invalid.
  if (len != 13 || w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

RefPtr<Texture> TextureCache::loadPngHeader(const std::string& name, const std::string& fullPath) {
  int w = 0, h = 0;
  if (!readPngFileSize(fullPath, w, h)) return nullptr;
  return make<Texture>(name, w, h);
}

}  // namespace mew
