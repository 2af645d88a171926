#pragma once
// The game's audio: one background music track with a volume, and sound effects with ids, a
// shared effects volume, stop by id and stop all.
//
// Files are plain asset names resolved through FileUtils' search path. A missing file plays
// nothing: playEffect returns 0 and the file is reported once in the log. Ids start at 1 and
// grow by one per effect started (0 is never a real id); stopping an id that finished, or whose
// voice another effect has since taken, does nothing.
//
// Effects are decoded once per backend and kept: preloadEffect decodes one ahead of its first
// play (when a scene is made), so that playing it in the middle of play reads no file.
// effectDecodeCount() counts the decodes asked of the backend, a preload or the first play of an
// effect not decoded before, whichever backend plays: tests count them across a stretch of play.
//
// Sound goes through an AudioBackend. The default is the SilentBackend (tests); hosts call
// `openDefaultBackend`, which uses SDL2_mixer on the audio device, or on SDL's dummy driver when
// there is no device, or stays silent (with one log line) when nothing opens. The engine behaves
// the same, and reports the same events to its observer, whichever backend plays.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace mew {

struct AudioEvent {
  enum class Kind { PlayEffect, StopEffect, StopAllEffects, PlayMusic, MusicVolume, EffectsVolume };
  Kind kind;
  std::string file;  // PlayEffect, PlayMusic
  unsigned id = 0;   // PlayEffect (0 when nothing plays), StopEffect
  float value = 0;   // MusicVolume, EffectsVolume
};

class AudioEngine {
 public:
  static AudioEngine& shared();

  // Replaces the backend (null: silent). Stops whatever the old one played.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // SDL2_mixer on a device, else on the dummy driver, else silent. Returns the backend's name.
  const char* openDefaultBackend();

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  const std::string& getBackgroundMusic() const { return music_; }

  unsigned playEffect(const std::string& file, bool loop = false);
  // Decodes these effects ahead of their first play unless they are already (the mixer finishes
  // the decode in the background; a play waits for it). A missing file is reported as by play.
  void preloadEffect(const std::string& file);
  void preloadEffects(const std::vector<std::string>& files);
  long long effectDecodeCount() const { return decodes_; }
  // The file of the latest decode counted (as asked for, not resolved); empty before any.
  const std::string& lastDecodedEffect() const { return lastDecoded_; }
  void stopEffect(unsigned id);
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // Called after each operation above (the automation trace installs one).
  using Observer = std::function<void(const AudioEvent&)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  // Back to the start state for tests: silent backend, volumes 1, ids from 1, no music, no
  // observer, missing-file reports forgotten.
  void reset();

 private:
  AudioEngine();
  std::string resolve(const std::string& file);
  void notify(AudioEvent e) {
    if (observer_) observer_(e);
  }

  std::unique_ptr<AudioBackend> backend_;
  Observer observer_;
  std::string music_;
  float musicVolume_ = 1, effectsVolume_ = 1;
  unsigned nextId_ = 1;
  std::unordered_map<unsigned, int> voiceOf_;  // effect id → voice
  std::unordered_map<int, unsigned> ownerOf_;  // voice → effect id that last started on it
  std::unordered_set<std::string> reportedMissing_;
  // Full paths of the effects the current backend has decoded (or failed to).
  std::unordered_set<std::string> decoded_;
  long long decodes_ = 0;
  std::string lastDecoded_;
  // Counts a decode of `path` the first time the backend is asked for it; true that first time.
  bool firstDecode(const std::string& path, const std::string& file) {
    if (!decoded_.insert(path).second) return false;
    ++decodes_;
    lastDecoded_ = file;
    return true;
  }
};

}  // namespace mew
