// A mono floating-point sound at the generator's fixed sample rate, with the mixing and shaping
// steps the recipes share. Samples are nominally in [-1, 1]; normalize() sets the final level.
#pragma once

#include <cstddef>
#include <vector>

namespace mew::sound {

constexpr int kSampleRate = 44100;

class SoundBuffer {
 public:
  explicit SoundBuffer(double seconds = 0.0);

  size_t size() const { return samples_.size(); }
  double duration() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `other` times `gain`, starting `atSeconds` in; grows this buffer when `other` runs past its end.
  void mix(const SoundBuffer& other, double atSeconds, double gain = 1.0);
  void gain(double g);
  void normalize(double peakLevel);
  void fadeIn(double seconds);
  void fadeOut(double seconds);
  void resize(double seconds);
  double peak() const;
  // Folds every sample past `loopSamples` back onto the start and truncates, so that the sound
  // repeats without a click: tails of notes that ring over the end continue at the beginning.
  void wrapInto(size_t loopSamples);
  // Blends the last `seconds` into the first and drops them, so that the end runs into the start.
  void crossfadeLoop(double seconds);

 private:
  std::vector<float> samples_;
};

}  // namespace mew::sound
