/*
 * Hashes a name into a 64-bit seed, then steps that state and scales each output into the caller's
 * range.
 */
#include "assets/sounds/Rng.h"

namespace mew::sound {

// Zero is replaced because the shifts and xors in uniform() would keep a zero state at zero.
Rng::Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

Rng Rng::fromName(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return Rng(h);
}

double Rng::uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t v = state_ * 2685821657736338717ull;
  return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

int Rng::pick(int count) {
  const int i = static_cast<int>(uniform() * count);
  return i < count ? i : count - 1;
}

double Rng::white() { return uniform() * 2.0 - 1.0; }

}  // namespace mew::sound
