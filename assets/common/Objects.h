// Drawn objects in the game's one style (plum outline, gradient body, highlight, contact
// shadow): the kitten's face in its moods, toys, food, clothes, the hint hand and other small
// things the screens show. Each is drawn in a 100 x 100 design square and scaled, keeping its
// proportions, to fit the box it is given.
#pragma once

#include <cairo.h>

#include "assets/common/Shapes.h"

namespace mew::art {

enum class Thing {
  CatHappy,
  CatSad,
  CatLove,
  CatCalm,
  CatRunning,
  Fish,
  Yarn,
  Mouse,
  Milk,
  Bow,
  Butterfly,
  Teddy,
  YoYo,
  Car,
  Die,
  Tulip,
  Cheese,
  Cookie,
  Strawberry,
  Duck,
  Plant,
  Dress,
  Shirt,
  Coat,
  Blouse,
  Gift,
  Sun,
  Moon,
  Bandage,
  Tooth,
  Toothbrush,
  Soap,
  Box,
  Mallet,
  Card,
  Speaker,
  Note,
  Hand,
  OpenHand,
};

// Draws `thing` fitted into `box` (centred, proportions kept), turned by rotationDeg
// (clockwise on screen) about the box centre. `outline` is the outline width in image pixels.
void drawThing(cairo_t* cr, Thing thing, const Box& box, double outline, double rotationDeg = 0);
// The part of `box` the thing's design area fills once fitted (before any rotation).
Box fittedBox(Thing thing, const Box& box);
// The same in a square of side `size` centred at (cx, cy).
void drawThing(cairo_t* cr, Thing thing, double cx, double cy, double size, double outline,
               double rotationDeg = 0);

// The one hint hand: an index finger pointing straight up whose tip (the top of its round end)
// is at (tipX, tipY); the hand is `height` px tall below the tip, reaching 0.43 x height to
// the left of the tip and 0.23 x height to its right (outline and shadow not counted).
void drawPointingHand(cairo_t* cr, double tipX, double tipY, double height, double outline);

}  // namespace mew::art
