#pragma once
// An AudioBackend that plays nothing: used by tests and when no audio device (not even SDL's
// dummy driver) can be opened. Every effect "plays" on one of a fixed ring of voices, so the
// engine's ids and traces are the same as with real sound.
#include "engine/audio/AudioBackend.h"

namespace mew {

class SilentBackend : public AudioBackend {
 public:
  static constexpr int kVoices = 32;
  const char* name() const override { return "silent"; }
  bool playMusic(const std::string&, bool) override { return true; }
  void setMusicVolume(float) override {}
  int playEffect(const std::string&, bool, float) override {
    next_ = (next_ + 1) % kVoices;
    return next_;
  }
  void stopVoice(int) override {}
  void stopAllVoices() override {}
  void setEffectsVolume(float) override {}

 private:
  int next_ = -1;
};

}  // namespace mew
