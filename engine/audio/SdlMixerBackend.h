#pragma once
// AudioBackend on SDL2_mixer: music through Mix_Music, effects as cached Mix_Chunks on 32
// channels. `open` tries the real audio device first and SDL's dummy driver second (it mixes
// into nothing, in real time); it returns null when neither opens. Main thread only.
//
// Preloads decode on one worker thread, so a scene that names its effects when it is made does not
// wait for them. Mix_LoadWAV only reads the mixer's output format (fixed while the device is open)
// and holds the audio lock while a compressed file decodes, so a play or stop on the main thread in
// that time waits for the one decode in progress (about a millisecond, four at most for the longest
// effects). The one piece of shared state it changes is SDL_mixer's lazy set-up of a file type's
// decoder, so the first file of each type is decoded on the main thread and only later ones go to
// the worker. The chunk cache is touched on the main thread alone: finished decodes are collected
// into it at the next preload or play. Playing an effect still queued takes it off the queue and
// decodes it at once; playing one the worker is decoding waits for it. The worker is joined when
// the backend closes (also at exit).
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mew {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;

  const char* name() const override { return "sdl-mixer"; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }

  bool playMusic(const std::string& path, bool loop) override;
  void setMusicVolume(float volume) override;
  int playEffect(const std::string& path, bool loop, float volume) override;
  void stopVoice(int voice) override;
  void stopAllVoices() override;
  void setEffectsVolume(float volume) override;
  // Queues the decode (true: a failure is reported when the result is collected); the first
  // file of a type is decoded at once and answers whether it could be.
  bool preloadEffect(const std::string& path) override;

  // Mixer volume (0..128) for a 0..1 volume; any audible volume gets at least 1.
  static int mixerVolume(float volume);

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* chunk(const std::string& path);
  // Decodes on the calling thread; on failure returns null and SDL_mixer's reason in `error`.
  static Mix_Chunk* load(const std::string& path, std::string& error);
  // Stores a decode in chunks_, logging a failure (main thread).
  Mix_Chunk* remember(const std::string& path, Mix_Chunk* c, const std::string& error);
  // Moves the worker's finished decodes into chunks_ (main thread).
  void collect();
  void decodeLoop();
  void stopWorker();

  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a failed load
  std::unordered_set<std::string> pending_;             // handed to the worker, not collected
  std::unordered_set<std::string> typesOpened_;         // extensions decoded once on this thread

  // Shared with the worker, under mutex_.
  struct Decoded {
    Mix_Chunk* chunk;
    std::string error;
  };
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::string> queue_;
  std::unordered_map<std::string, Decoded> decoded_;
  bool stopping_ = false;
  std::thread worker_;
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1;
};

}  // namespace mew
