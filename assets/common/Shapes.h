// Drawing primitives in the game's one style: shapes filled with a palette colour, a soft
// shade along the bottom, a highlight near the top, and the common outline on the outside.
// Coordinates are image pixels, y downwards (cairo's convention).
#pragma once

#include <cairo.h>

#include <functional>

#include "assets/common/Palette.h"

namespace mew::art {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  Box inset(double d) const { return Box{x + d, y + d, w - 2 * d, h - 2 * d}; }
};

void setColour(cairo_t* cr, Rgba c);

// Paths (they only build the path; fill or outline it afterwards).
void roundedRectPath(cairo_t* cr, const Box& box, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips; rotationDeg 0 puts a tip straight up.
void starPath(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points = 5,
              double rotationDeg = 0);
// A heart whose bounding box is about size × size, centred at (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A puffy cloud filling the box.
void cloudPath(cairo_t* cr, const Box& box);

// Fills the current path with `fill`, then strokes it with the outline (round joins); the
// path is consumed. outline <= 0 draws no outline.
void fillOutline(cairo_t* cr, Rgba fill, double outline, Rgba outlineColour = pal::Outline);
// Strokes the current path only (round caps and joins); the path is consumed.
void strokePath(cairo_t* cr, Rgba colour, double width);

// A soft shadow under a shape: the path shifted down by `drop`, in translucent outline colour.
// `path` is called to build the shape's path.
template <typename PathFn>
void dropShadow(cairo_t* cr, double drop, PathFn&& path) {
  cairo_save(cr);
  cairo_translate(cr, 0, drop);
  path();
  setColour(cr, withAlpha(pal::Outline, 0.22));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A rounded panel: body colour, darker lip along the bottom (lip px high), a highlight band
// near the top and the outline. Used for popups, cards and buttons alike.
void softPanel(cairo_t* cr, const Box& box, double radius, Rgba base, double outline, double lip = -1);
// Any shape in the soft style: `path` (called for each pass) filled with `base`, shaded toward
// the bottom of its extents, a highlight band across its upper part, then outlined. The fill
// uses the current fill rule, so an even-odd path can cut holes.
void softShape(cairo_t* cr, const std::function<void()>& path, Rgba base, double outline);
// A round button face filling a circle of radius r (with its lip and highlight).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgba base, double outline);
// A pill (fully rounded ends) button face filling the box.
void pillButton(cairo_t* cr, const Box& box, Rgba base, double outline);
// A filled, outlined star (a shorthand used by badges and celebrations).
void star(cairo_t* cr, double cx, double cy, double r, Rgba fill, double outline, double rotationDeg = 0);
// A filled, outlined heart.
void heart(cairo_t* cr, double cx, double cy, double size, Rgba fill, double outline);
// A thick arrow from (x1, y1) to (x2, y2) with a triangular head, filled and outlined.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, double shaft, double head, Rgba fill,
           double outline);

}  // namespace mew::art
