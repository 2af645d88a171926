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
  return std::max(1, int(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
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

Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) log("audio: cannot load sound %s: %s", path.c_str(), Mix_GetError());
  chunks_[path] = c;
  return c;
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
  Mix_Volume(channel, mixerVolume(volume));
  return channel;
}

void SdlMixerBackend::stopVoice(int voice) {
  if (voice >= 0 && voice < kChannels) Mix_HaltChannel(voice);
}

void SdlMixerBackend::stopAllVoices() { Mix_HaltChannel(-1); }

void SdlMixerBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace mew
