/*
 * Every effect path meets the cache through chunk() or preloadEffect(), and both call collect()
 * first, so decodes the worker has finished are seen before anything new is queued or loaded. A
 * path is in chunks_ or in pending_, not both; remember() moves it from one to the other. queue_,
 * decoded_ and stopping_ cross threads and are touched under mutex_ until the worker has been
 * joined.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace mew {
namespace {

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The subsystem is reference counted. Without this release, a second attempt would keep the
    // driver already chosen and ignore a changed SDL_AUDIODRIVER.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  bool opened = openDevice();
  if (!opened) {
    // Copied at once, because later SDL calls may overwrite the error text.
    std::string why = SDL_GetError();
    const char* current = SDL_getenv("SDL_AUDIODRIVER");
    if (!current || std::string(current) != "dummy") {
      log("audio: no audio device (%s); using the dummy driver", why.c_str());
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      opened = openDevice();
    }
  }
  if (!opened) return nullptr;
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  const char* drv = SDL_GetCurrentAudioDriver();
  backend->driver_ = drv ? drv : "?";
  Mix_AllocateChannels(kChannels);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  // The worker goes first: it may be inside Mix_LoadWAV, which needs the open device, and its
  // results must reach chunks_ before the loop below frees them.
  stopWorker();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::mixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  if (volume >= 1) return MIX_MAX_VOLUME;
  // 0.5 gives 64. 0.001 gives 0.128, which rounds to 0 and is lifted to 1, so a quiet sound is not
  // muted.
  return std::max(1, int(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  // The old music stops only once the new file has loaded, so a failed load leaves it playing.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = m;
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
    log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

Mix_Chunk* SdlMixerBackend::load(const std::string& path, std::string& error) {
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) error = Mix_GetError();
  return c;
}

Mix_Chunk* SdlMixerBackend::remember(const std::string& path, Mix_Chunk* c, const std::string& error) {
  if (!c) log("audio: cannot load sound %s: %s", path.c_str(), error.c_str());
  chunks_[path] = c;
  pending_.erase(path);
  return c;
}

void SdlMixerBackend::collect() {
  // pending_ belongs to the main thread, so this test needs no lock.
  if (pending_.empty()) return;
  std::unordered_map<std::string, Decoded> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps the lock short; the logging in remember() happens outside it.
    done.swap(decoded_);
  }
  for (auto& [path, d] : done) remember(path, d.chunk, d.error);
}

bool SdlMixerBackend::preloadEffect(const std::string& path) {
  collect();
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second != nullptr;
  if (pending_.count(path)) return true;
  const size_t dot = path.rfind('.');
  const std::string type = dot == std::string::npos ? std::string() : path.substr(dot);
  // insert() reports true for the first path with this extension, which is then decoded here. A
  // path without a dot has the empty type.
  if (typesOpened_.insert(type).second) return chunk(path) != nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(path);
  }
  pending_.insert(path);
  if (!worker_.joinable())
    worker_ = std::thread([this] {
      decodeLoop();
      // SDL keeps its error text per thread; a thread it did not make frees it by hand.
      SDL_TLSCleanup();
    });
  wake_.notify_one();
  return true;
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
  collect();
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  if (pending_.count(path)) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find(queue_.begin(), queue_.end(), path);
    if (queued != queue_.end()) {
      queue_.erase(queued);  // not started: decoded below, now
    } else {
      // The worker has taken this path. If it finished after collect() ran, the result is already
      // in decoded_ and the wait returns at once.
      finished_.wait(lock, [&] { return decoded_.count(path) != 0; });
      Decoded d = decoded_[path];
      decoded_.erase(path);
      lock.unlock();
      return remember(path, d.chunk, d.error);
    }
  }
  std::string error;
  Mix_Chunk* c = load(path, error);
  return remember(path, c, error);
}

void SdlMixerBackend::decodeLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::string path = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked while decoding, so the main thread can still queue paths or take them back.
    lock.unlock();
    std::string error;
    Mix_Chunk* c = load(path, error);
    lock.lock();
    decoded_[path] = {c, error};
    finished_.notify_all();
  }
}

void SdlMixerBackend::stopWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // A decode in progress runs to its end and is stored before the loop sees stopping_. After the
  // join no lock is needed.
  if (worker_.joinable()) worker_.join();
  for (auto& [path, d] : decoded_) chunks_[path] = d.chunk;  // freed with the others
  decoded_.clear();
  pending_.clear();
}

int SdlMixerBackend::playEffect(const std::string& path, bool loop, float volume) {
  Mix_Chunk* c = chunk(path);
  if (!c) return -1;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: take the one that started longest ago.
    channel = Mix_GroupOldest(-1);
    if (channel < 0) return -1;
    Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, c, loop ? -1 : 0);
    if (channel < 0) return -1;
  }
  // A channel keeps its volume from one sound to the next, so it is set on every play.
  Mix_Volume(channel, mixerVolume(volume));
  return channel;
}

void SdlMixerBackend::stopVoice(int voice) {
  // The range check matters: playEffect() returns -1 on failure, and Mix_HaltChannel(-1) would
  // stop every channel.
  if (voice >= 0 && voice < kChannels) Mix_HaltChannel(voice);
}

void SdlMixerBackend::stopAllVoices() { Mix_HaltChannel(-1); }

void SdlMixerBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace mew
