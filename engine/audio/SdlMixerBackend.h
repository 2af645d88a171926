#pragma once
// AudioBackend on SDL2_mixer: music through Mix_Music, effects as cached Mix_Chunks on 32
// channels. `open` tries the real audio device first and SDL's dummy driver second (it mixes
// into nothing, in real time); it returns null when neither opens. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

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
  bool preloadEffect(const std::string& path) override { return chunk(path) != nullptr; }

  // Mixer volume (0..128) for a 0..1 volume; any audible volume gets at least 1.
  static int mixerVolume(float volume);

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* chunk(const std::string& path);

  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a failed load
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1;
};

}  // namespace mew
