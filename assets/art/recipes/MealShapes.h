// Shapes shared by the four scenes of the kitten's meal (catching, cutting, cooking, eating):
// the fish, the cooked piece of fish and the plate, each drawn in the game's outlined style.
// Coordinates are image pixels, y downwards.
#pragma once

#include <cairo.h>

#include "assets/common/Shapes.h"

namespace mew::art::meal {

inline const Rgba kFishBlue = hex(0x7CC6F2);
inline const Rgba kFishBelly = hex(0xD8F1FF);
inline const Rgba kFishFin = hex(0xFF9FB8);
inline const Rgba kFillet = hex(0xFFAE8A);

// A round friendly fish, head to the right, centred at (cx, cy), `length` from tail tip to
// nose, turned by `angleDeg` (clockwise on screen).
void fish(cairo_t* cr, double cx, double cy, double length, double angleDeg, double outline);
// A cooked piece of fish: a soft rounded fillet with its stripes, filling `box`.
void fishPiece(cairo_t* cr, const Box& box, double outline);
// An oval white plate seen from above at a slant, filling `box`.
void plate(cairo_t* cr, const Box& box, double outline);

}  // namespace mew::art::meal
