#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace mew {
namespace {
std::mt19937& arc4Source() {
  // A different default seed from the shared engine, so the two never mirror each other.
  static std::mt19937 gen(Random::kDefaultSeed ^ 0x9E3779B9u);
  return gen;
}
}  // namespace

Random& Random::shared() {
  static Random instance;
  return instance;
}

uint32_t uniformBelow(std::mt19937& gen, uint32_t n) {
  if (n == 0) return 0;
  // Reject the low 2^32 mod n values so that every residue is equally likely.
  uint32_t threshold = (0u - n) % n;
  for (;;) {
    uint32_t r = static_cast<uint32_t>(gen());
    if (r >= threshold) return r % n;
  }
}

int Random::uniformInt(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  uint32_t offset = span == UINT32_MAX ? static_cast<uint32_t>(engine_()) : uniformBelow(engine_, span + 1);
  return static_cast<int>(static_cast<int64_t>(lo) + offset);
}

float Random::uniformFloat(float lo, float hi) {
  if (lo == hi) return lo;
  // 24 random bits: every value of the unit interval that a float can hold evenly spaced.
  float unit = static_cast<float>(static_cast<uint32_t>(engine_()) >> 8) * (1.0f / 16777216.0f);
  float v = lo + (hi - lo) * unit;
  // Rounding may land exactly on hi for wide ranges; keep the interval half-open.
  return (lo < hi ? v >= hi : v <= hi) ? std::nextafter(hi, lo) : v;
}

uint32_t arc4random() { return static_cast<uint32_t>(arc4Source()()); }

uint32_t arc4random_uniform(uint32_t n) {
  if (n < 2) return 0;
  return uniformBelow(arc4Source(), n);
}

void seedArc4random(uint32_t seed) { arc4Source().seed(seed); }

}  // namespace mew
