/*
 * Turns times in seconds into sample counts and edits the sample vector in place. mix() can
 * lengthen the buffer and wrapInto() and crossfadeLoop() cut it to a loop, while gain(),
 * normalize() and the fades keep its length. The constructor, mix() and resize() treat negative
 * times as zero.
 */
#include "assets/sounds/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace mew::sound {

SoundBuffer::SoundBuffer(double seconds)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), 0.0f) {}

void SoundBuffer::mix(const SoundBuffer& other, double atSeconds, double g) {
  const size_t start = static_cast<size_t>(std::max(0.0, atSeconds) * kSampleRate + 0.5);
  if (start + other.size() > samples_.size()) samples_.resize(start + other.size(), 0.0f);
  for (size_t i = 0; i < other.size(); ++i) samples_[start + i] += static_cast<float>(other[i] * g);
}

void SoundBuffer::gain(double g) {
  for (float& s : samples_) s = static_cast<float>(s * g);
}

double SoundBuffer::peak() const {
  double p = 0.0;
  for (float s : samples_) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

void SoundBuffer::normalize(double peakLevel) {
  const double p = peak();
  // A silent buffer is left as it is, since dividing by a peak near zero would blow it up.
  if (p > 1e-9) gain(peakLevel / p);
}

void SoundBuffer::fadeIn(double seconds) {
  const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(static_cast<double>(i) / n);
}

void SoundBuffer::fadeOut(double seconds) {
  const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * kSampleRate));
  const size_t first = samples_.size() - n;
  for (size_t i = 0; i < n; ++i) samples_[first + i] *= static_cast<float>(static_cast<double>(n - i) / n);
}

void SoundBuffer::resize(double seconds) {
  samples_.resize(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), 0.0f);
}

void SoundBuffer::wrapInto(size_t loopSamples) {
  if (loopSamples == 0) return;
  if (samples_.size() < loopSamples) samples_.resize(loopSamples, 0.0f);
  // The modulo lets a tail longer than one loop wrap repeatedly: with 100, sample 250 lands on 50.
  for (size_t i = loopSamples; i < samples_.size(); ++i) samples_[i % loopSamples] += samples_[i];
  samples_.resize(loopSamples);
}

void SoundBuffer::crossfadeLoop(double seconds) {
  const size_t f = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kSampleRate));
  if (f == 0) return;
  const size_t tail = samples_.size() - f;
  for (size_t i = 0; i < f; ++i) {
    const double w = static_cast<double>(i) / f;
    // At i = 0 this is purely the tail's first sample, which used to follow the new last sample,
    // so the seam is continuous.
    samples_[i] = static_cast<float>(samples_[i] * w + samples_[tail + i] * (1.0 - w));
  }
  samples_.resize(tail);
}

}  // namespace mew::sound
