/*
 * Plain colour values that default to opaque white, compared channel by channel; toBytes() turns
 * the float form into bytes.
 */
#pragma once
// Colours: RGB and RGBA bytes (0..255) and RGBA floats (0..1).
#include <cstdint>

namespace mew {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(Color3B o) const { return !(*this == o); }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4B toBytes() const {
    // Clamps before the cast, since converting an out-of-range float to uint8_t is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto clamp = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return {clamp(r), clamp(g), clamp(b), clamp(a)};
  }
};

}  // namespace mew
