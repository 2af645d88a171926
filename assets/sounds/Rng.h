// Deterministic pseudo-random source for the sound recipes: each sound owns one, seeded from its
// name, so every file comes out bit-identical on every run whatever order the workers take.
#pragma once

#include <cstdint>
#include <string>

namespace mew::sound {

class Rng {
 public:
  explicit Rng(uint64_t seed);
  static Rng fromName(const std::string& name);

  double uniform();                    // [0, 1)
  double range(double lo, double hi);  // [lo, hi)
  int pick(int count);                 // 0 .. count-1
  double white();                      // [-1, 1)

 private:
  uint64_t state_;
};

}  // namespace mew::sound
