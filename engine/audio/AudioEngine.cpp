/*
 * Turns asset names into calls on the current backend and reports plays, stops and volume changes
 * to the observer, even when nothing could play. Two maps, each the inverse of the other, tie
 * effect ids to voices: starting an effect writes both and stopping one erases both. Volumes are
 * kept here as well, so a replacement backend can be given them again.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {
// NaN is caught first because std::clamp would hand it back unchanged.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioEngine& AudioEngine::shared() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->stopAllVoices();
  backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
  // The ids given out so far refer to the old backend's voices; keeping them would let stopEffect
  // stop an unrelated voice of the new one.
  voiceOf_.clear();
  ownerOf_.clear();
  decoded_.clear();  // the new backend has decoded nothing yet
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

const char* AudioEngine::openDefaultBackend() {
  auto mixer = SdlMixerBackend::open();
  if (mixer) {
    log("audio: %s on driver %s", mixer->name(), mixer->driver().c_str());
    setBackend(std::move(mixer));
  } else {
    log("audio: no audio output could be opened; running silent");
    setBackend(nullptr);
  }
  return backend_->name();
}

std::string AudioEngine::resolve(const std::string& file) {
  std::string full = file.empty() ? std::string() : FileUtils::shared().fullPathForFilename(file);
  // The insert succeeds only the first time a name is missing, which limits the log to one line
  // per name until reset. An empty name counts as missing.
  if (full.empty() && reportedMissing_.insert(file).second)
    log("audio: missing sound file \"%s\"", file.c_str());
  return full;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  music_ = file;
  std::string full = resolve(file);
  if (!full.empty()) {
    backend_->playMusic(full, loop);
    backend_->setMusicVolume(musicVolume_);
  }
  notify({AudioEvent::Kind::PlayMusic, file, 0, 0});
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
  notify({AudioEvent::Kind::MusicVolume, {}, 0, musicVolume_});
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  unsigned id = 0;
  std::string full = resolve(file);
  if (!full.empty()) {
    // Counts the decode that playing will cause, unless a preload or an earlier play already
    // counted this path.
    firstDecode(full, file);
    int voice = backend_->playEffect(full, loop, effectsVolume_);
    if (voice >= 0) {
      id = nextId_++;
      // 0 means that nothing plays, so when the counter wraps it goes on from 1.
      if (nextId_ == 0) nextId_ = 1;
      auto old = ownerOf_.find(voice);
      // If voice 3 last started id 5 and now starts id 9, the entry for 5 is dropped; a later
      // stopEffect(5) then finds nothing and 9 plays on.
      if (old != ownerOf_.end()) voiceOf_.erase(old->second);
      ownerOf_[voice] = id;
      voiceOf_[id] = voice;
    }
  }
  notify({AudioEvent::Kind::PlayEffect, file, id, 0});
  return id;
}

void AudioEngine::preloadEffect(const std::string& file) {
  std::string full = resolve(file);
  if (!full.empty() && firstDecode(full, file)) backend_->preloadEffect(full);
}

void AudioEngine::preloadEffects(const std::vector<std::string>& files) {
  for (const std::string& file : files) preloadEffect(file);
}

void AudioEngine::stopEffect(unsigned id) {
  auto it = voiceOf_.find(id);
  if (it != voiceOf_.end()) {
    backend_->stopVoice(it->second);
    ownerOf_.erase(it->second);
    voiceOf_.erase(it);
  }
  notify({AudioEvent::Kind::StopEffect, {}, id, 0});
}

void AudioEngine::stopAllEffects() {
  backend_->stopAllVoices();
  voiceOf_.clear();
  ownerOf_.clear();
  notify({AudioEvent::Kind::StopAllEffects, {}, 0, 0});
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
  notify({AudioEvent::Kind::EffectsVolume, {}, 0, effectsVolume_});
}

void AudioEngine::reset() {
  observer_ = nullptr;
  setBackend(nullptr);
  music_.clear();
  musicVolume_ = 1;
  effectsVolume_ = 1;
  // setBackend has just given the new backend the old volumes, so the restored ones must be sent
  // again.
  backend_->setMusicVolume(1);
  backend_->setEffectsVolume(1);
  nextId_ = 1;
  reportedMissing_.clear();
}

}  // namespace mew
