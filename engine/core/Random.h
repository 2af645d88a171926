#pragma once
// Random sources of the engine. `Random::shared()` is the one 32-bit Mersenne Twister
// (std::mt19937) that game code draws from; `arc4random()` / `arc4random_uniform()` come from a
// second, independent 32-bit source so that code using either family does not shift the other's
// sequence. Both are seedable (`--seed` seeds both); the same seed always gives the same
// sequence on every platform: the distributions are computed here, not by the standard library,
// whose distribution algorithms differ between implementations. Main thread only.
#include <cstdint>
#include <random>

namespace mew {

class Random {
 public:
  // Default seed of both sources before anyone seeds them.
  static constexpr uint32_t kDefaultSeed = 5489u;

  static Random& shared();

  explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}

  void seed(uint32_t s) { engine_.seed(s); }

  // Uniform integer in [lo, hi], both inclusive, without modulo bias. lo > hi swaps the bounds.
  int uniformInt(int lo, int hi);
  // Uniform float in [lo, hi). lo == hi returns lo.
  float uniformFloat(float lo, float hi);

  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

// Unbiased draw in [0, n) from any 32-bit generator (rejection sampling); n == 0 returns 0.
uint32_t uniformBelow(std::mt19937& gen, uint32_t n);

// The separate source: a full 32-bit draw, and an unbiased draw in [0, n) (0 when n < 2).
uint32_t arc4random();
uint32_t arc4random_uniform(uint32_t n);
void seedArc4random(uint32_t seed);

}  // namespace mew
