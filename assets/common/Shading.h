// Soft shading of a filled shape in the game's style: a contact shadow under it, a vertical
// gradient from the colour's highlight at the top to its shade at the bottom, a white sheen
// near the top, and the outline. Header-only; the shape's path is built by a callback, so the
// same call serves any outline.
#pragma once
#include <cairo.h>

#include "assets/common/Shapes.h"

namespace mew::art {

// Shades the shape that `path` builds, whose extent runs from `top` to `bottom` (image y).
// shadow: how far the contact shadow drops (0: none); sheen: alpha of the top highlight.
template <typename PathFn>
void shadedShape(cairo_t* cr, PathFn&& path, Rgba base, double outline, double top, double bottom,
                 double shadow = -1, double sheen = 0.35) {
  if (shadow < 0) shadow = outline;
  if (shadow > 0) dropShadow(cr, shadow, path);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  const Rgba hi = lightOf(base), lo = shadeOf(base);
  cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, base.a);
  cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, base.a);
  path();
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (sheen > 0) {
    // A highlight band across the upper part, kept inside the shape.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const double h = bottom - top;
    ellipsePath(cr, x1 + (x2 - x1) * 0.38, top + h * 0.18, (x2 - x1) * 0.26, h * 0.09);
    setColour(cr, withAlpha(pal::White, sheen));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (outline > 0) {
    path();
    strokePath(cr, pal::Outline, outline);
  }
}

}  // namespace mew::art
