// Palette and line weight shared by every generated image: soft, bright pastels with one
// plum outline colour, so that all screens look like one game. Colours are straight (not
// premultiplied) RGBA in 0..1.
#pragma once

#include <cstdint>

namespace mew::art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha in 0..1.
constexpr Rgba hex(std::uint32_t rgb, double a = 1.0) {
  return Rgba{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Linear blend: t = 0 gives a, t = 1 gives b (alpha blends too).
constexpr Rgba mix(Rgba a, Rgba b, double t) {
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr Rgba withAlpha(Rgba c, double a) { return Rgba{c.r, c.g, c.b, a}; }

namespace pal {
// The one outline colour: a soft plum, dark enough to read, never black.
inline constexpr Rgba Outline = hex(0x5B3B5E);
inline constexpr Rgba White = hex(0xFFFFFF);
inline constexpr Rgba Cream = hex(0xFFF7E6);
inline constexpr Rgba Butter = hex(0xFFF0A8);
inline constexpr Rgba Lemon = hex(0xFFD95C);
inline constexpr Rgba Orange = hex(0xFFB266);
inline constexpr Rgba Peach = hex(0xFFC9A8);
inline constexpr Rgba Coral = hex(0xFF8F87);
inline constexpr Rgba Pink = hex(0xFFB7CF);
inline constexpr Rgba Rose = hex(0xFF85A8);
inline constexpr Rgba Lilac = hex(0xD9C2FF);
inline constexpr Rgba Lavender = hex(0xB59CF2);
inline constexpr Rgba Sky = hex(0xA9DDF7);
inline constexpr Rgba Blue = hex(0x74C0F0);
inline constexpr Rgba Aqua = hex(0x8FE3E0);
inline constexpr Rgba Mint = hex(0xB4EDC6);
inline constexpr Rgba Green = hex(0x86D68C);
inline constexpr Rgba Leaf = hex(0x5DBB6E);
inline constexpr Rgba Wood = hex(0xE3B98D);
inline constexpr Rgba Brown = hex(0xB9855E);
inline constexpr Rgba Grey = hex(0xD3D0DE);
inline constexpr Rgba Slate = hex(0x9B96B0);
inline constexpr Rgba Night = hex(0x6F6AB8);
}  // namespace pal

// Shade and highlight of a base colour, the same rule for every shape.
constexpr Rgba shadeOf(Rgba c) { return mix(c, pal::Outline, 0.22); }
constexpr Rgba lightOf(Rgba c) { return mix(c, pal::White, 0.55); }

// Most sprites are shown at Item_Scale; art is drawn at 1 / Item_Scale of its size on screen.
inline constexpr double kItemScale = 0.6;
// Outline weight as seen on screen, in design points. One weight for the whole game.
inline constexpr double kScreenOutline = 3.6;
// Outline width in image pixels for art shown at Item_Scale (the common case): 6 px.
inline constexpr double kOutline = kScreenOutline / kItemScale;
// Outline width in image pixels for art shown at another scale (backgrounds at 1: 3.6 px).
constexpr double outlineFor(double displayScale) { return kScreenOutline / displayScale; }

}  // namespace mew::art
