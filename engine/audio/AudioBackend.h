#pragma once
// What the AudioEngine drives: something that plays one looping music track and short effects
// on voices. Implementations: SdlMixerBackend (SDL2_mixer) and SilentBackend (plays nothing,
// answers as if it did). Files are full paths that exist; volumes are 0..1. Main thread only.
#include <string>

namespace mew {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Name for the log ("sdl-mixer", "silent").
  virtual const char* name() const = 0;

  // Starts `path` as the only music track, replacing any other. False when it cannot play.
  virtual bool playMusic(const std::string& path, bool loop) = 0;
  virtual void setMusicVolume(float volume) = 0;

  // Starts an effect; returns a voice handle (>= 0), or -1 when it cannot play.
  virtual int playEffect(const std::string& path, bool loop, float volume) = 0;
  // Stops whatever the voice plays now. Voices are reused once free; the engine remembers which
  // effect id a voice last started and stops a voice only for that id.
  virtual void stopVoice(int voice) = 0;
  virtual void stopAllVoices() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  // Decodes an effect now and keeps it, so that playing it later reads no file. False when it
  // cannot be decoded (reported by the backend). A backend that keeps nothing answers true.
  virtual bool preloadEffect(const std::string& path) { return true; }
};

}  // namespace mew
