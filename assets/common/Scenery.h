// Backgrounds: skies, hills, rooms and patterns in the common palette. Backgrounds are shown
// at scale 1 centred on the design centre (320, 568) and are larger than the 640 × 1136 design
// space so that the edge gaps of taller and wider screens are covered too.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "assets/common/Shapes.h"

namespace mew::art {

// The design space as seen in a background image of width × height pixels centred on the
// design centre: converts design points (y up, origin bottom-left) into image pixels.
struct DesignFrame {
  double width, height;
  double x(double designX) const { return designX - 320 + width / 2; }
  double y(double designY) const { return height / 2 - (designY - 568); }
};

// Background size: covers 4:3 tablets (852 wide) and 21:9 phones (1494 tall) at scale 1.
inline constexpr int kBackgroundWidth = 864;
inline constexpr int kBackgroundHeight = 1504;

// A small deterministic random source (fixed seeds give the same art every build).
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  std::uint32_t next();
  double uniform(double lo, double hi);  // in [lo, hi)
  int range(int lo, int hi);             // in [lo, hi]

 private:
  std::uint32_t state_;
};

// Vertical gradient over the whole image.
void verticalGradient(cairo_t* cr, double w, double h, Rgba top, Rgba bottom);
// A rolling hill band: its top edge waves around baseY with the given amplitude and number of
// bumps; filled down to the image bottom and outlined along the top.
void hill(cairo_t* cr, double w, double h, double baseY, double amplitude, double bumps, double phase,
          Rgba fill, double outline);
// A smiling sun with rays.
void sun(cairo_t* cr, double cx, double cy, double r, double outline);
// A round-crowned tree standing on (x, groundY).
void tree(cairo_t* cr, double x, double groundY, double height, double outline);
// A simple five-petal flower on a stem standing on (x, groundY).
void flower(cairo_t* cr, double x, double groundY, double size, Rgba petal, double outline);
// Scattered soft dots (confetti) over the image, translucent.
void dots(cairo_t* cr, double w, double h, int count, double minR, double maxR, double alpha,
          std::uint32_t seed);
// Scattered translucent paw prints.
void pawPrints(cairo_t* cr, double w, double h, int count, double size, Rgba colour, std::uint32_t seed);
// A paw print centred at (cx, cy), size = its overall width.
void pawPrint(cairo_t* cr, double cx, double cy, double size, Rgba colour, double rotationDeg);

// A room: a wall with soft vertical stripes above floorY and a floor below it, with a skirting
// board between them.
struct RoomStyle {
  Rgba wall = pal::Cream;
  Rgba stripe = pal::Pink;
  Rgba floor = pal::Wood;
  double stripeWidth = 60;
};
void room(cairo_t* cr, double w, double h, double floorY, const RoomStyle& style, double outline);
// A window with a sky view, curtains and a sill, filling the box.
void window(cairo_t* cr, const Box& box, Rgba sky, Rgba curtain, double outline);

}  // namespace mew::art
