/*
 * Draws a whole fish, a cooked fillet and a plate straight onto the caller's cairo context,
 * keeping no state between calls. Each shape is layered back to front: shadow, outlined
 * silhouette, then details that later paint over earlier ones. The fish works in its own shifted
 * and turned coordinates, while the fillet and plate take their proportions from the given box.
 * Silhouettes needed more than once are lambdas, since filling, stroking or clipping in cairo uses
 * up the current path.
 */
#include "assets/art/recipes/MealShapes.h"

#include <cmath>

#include "assets/common/Canvas.h"

namespace mew::art::meal {

void fish(cairo_t* cr, double cx, double cy, double length, double angleDeg, double outline) {
  CairoSave keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * M_PI / 180);
  // All offsets below are fractions of L and H from the origin at the fish's centre, so it scales
  // as one. With length 100 the body spans x -26 to 46 and the tail reaches back to -50.
  const double L = length, H = length * 0.42;
  const double bodyX = L * 0.1;  // body centre, right of the middle (the tail takes the left)
  const double bodyW = L * 0.72;
  auto tail = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, bodyX - bodyW * 0.42, 0);
    cairo_curve_to(cr, -L * 0.42, -H * 0.1, -L * 0.5, -H * 0.5, -L * 0.5, -H * 0.45);
    cairo_curve_to(cr, -L * 0.44, -H * 0.1, -L * 0.44, H * 0.1, -L * 0.5, H * 0.45);
    cairo_curve_to(cr, -L * 0.5, H * 0.5, -L * 0.42, H * 0.1, bodyX - bodyW * 0.42, 0);
    cairo_close_path(cr);
  };
  auto body = [&] { ellipsePath(cr, bodyX, 0, bodyW / 2, H / 2); };
  dropShadow(cr, outline * 1.2, [&] { body(); });
  // Tail and top fin go down before the body, whose fill then hides their roots; drawn later,
  // their outlines would cut across it.
  tail();
  fillOutline(cr, kFishFin, outline);
  // Top fin.
  cairo_new_path(cr);
  cairo_move_to(cr, bodyX - bodyW * 0.2, -H * 0.42);
  cairo_curve_to(cr, bodyX - bodyW * 0.1, -H * 0.62, bodyX + bodyW * 0.15, -H * 0.6, bodyX + bodyW * 0.18,
                 -H * 0.4);
  cairo_close_path(cr);
  fillOutline(cr, kFishFin, outline);
  body();
  fillOutline(cr, kFishBlue, outline);
  {
    // Belly, shade and highlight inside the body.
    CairoSave inner(cr);
    // The clip trims the belly and shade, which reach below the body's edge at H * 0.5: the shade
    // spans H * 0.42 to H * 0.82, so just a thin sliver shows.
    body();
    cairo_clip(cr);
    ellipsePath(cr, bodyX, H * 0.32, bodyW * 0.5, H * 0.3);
    setColour(cr, kFishBelly);
    cairo_fill(cr);
    ellipsePath(cr, bodyX, H * 0.62, bodyW * 0.6, H * 0.2);
    setColour(cr, withAlpha(shadeOf(kFishBlue), 0.5));
    cairo_fill(cr);
    ellipsePath(cr, bodyX - bodyW * 0.05, -H * 0.25, bodyW * 0.22, H * 0.08);
    setColour(cr, withAlpha(pal::White, 0.75));
    cairo_fill(cr);
  }
  // Scales, side fin, gill, eye and smile.
  for (int i = 0; i < 3; ++i) {
    // Without a fresh path, cairo_arc would join its start to any current point with a straight
    // line.
    cairo_new_path(cr);
    cairo_arc(cr, bodyX - bodyW * 0.18 + i * bodyW * 0.13, -H * 0.02, H * 0.09, -M_PI / 2, M_PI / 2);
    strokePath(cr, withAlpha(shadeOf(kFishBlue), 0.9), outline * 0.55);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, bodyX + bodyW * 0.08, H * 0.08);
  cairo_curve_to(cr, bodyX - bodyW * 0.05, H * 0.2, bodyX - bodyW * 0.02, H * 0.34, bodyX + bodyW * 0.1,
                 H * 0.24);
  cairo_close_path(cr);
  fillOutline(cr, kFishFin, outline * 0.7);
  cairo_new_path(cr);
  cairo_arc(cr, bodyX + bodyW * 0.2, 0, H * 0.3, -M_PI / 3, M_PI / 3);
  strokePath(cr, pal::Outline, outline * 0.6);
  circlePath(cr, bodyX + bodyW * 0.33, -H * 0.08, H * 0.12);
  fillOutline(cr, pal::White, outline * 0.6);
  circlePath(cr, bodyX + bodyW * 0.35, -H * 0.07, H * 0.065);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  circlePath(cr, bodyX + bodyW * 0.37, -H * 0.1, H * 0.025);
  setColour(cr, pal::White);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Angles grow clockwise with y down, so this arc runs through the bottom of its circle and
  // curves as a smile.
  cairo_arc(cr, bodyX + bodyW * 0.41, H * 0.1, H * 0.07, 0.2, M_PI * 0.8);
  strokePath(cr, pal::Outline, outline * 0.5);
}

void fishPiece(cairo_t* cr, const Box& box, double outline) {
  auto shape = [&] { roundedRectPath(cr, box, box.h * 0.45); };
  dropShadow(cr, outline * 1.2, shape);
  shape();
  fillOutline(cr, kFillet, outline);
  CairoSave keep(cr);
  // This clip lasts until the function returns, holding the browned band, which is 10 px wider
  // than the box on each side, within the rounded outline.
  shape();
  cairo_clip(cr);
  // Browned edge along the bottom, the pale stripes of the flesh, a shine near the top.
  roundedRectPath(cr, Box{box.x - 10, box.y + box.h * 0.72, box.w + 20, box.h * 0.5}, box.h * 0.3);
  setColour(cr, withAlpha(hex(0xE07F55), 0.7));
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 1; i <= 4; ++i) {
    const double x = box.x + box.w * i / 5.0;
    cairo_move_to(cr, x - box.w * 0.06, box.y + box.h * 0.15);
    cairo_curve_to(cr, x + box.w * 0.05, box.y + box.h * 0.4, x - box.w * 0.05, box.y + box.h * 0.6,
                   x + box.w * 0.04, box.y + box.h * 0.85);
    strokePath(cr, withAlpha(pal::Cream, 0.85), outline * 0.8);
  }
  ellipsePath(cr, box.x + box.w * 0.35, box.y + box.h * 0.2, box.w * 0.2, box.h * 0.07);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

void plate(cairo_t* cr, const Box& box, double outline) {
  auto rim = [&] { ellipsePath(cr, box.cx(), box.cy(), box.w / 2, box.h / 2); };
  dropShadow(cr, outline * 2, rim);
  rim();
  fillOutline(cr, pal::White, outline);
  // The well sits slightly low, which gives the slant: for a box 100 high, the rim shows 21 above
  // it and 13 below.
  ellipsePath(cr, box.cx(), box.cy() + box.h * 0.04, box.w * 0.36, box.h * 0.33);
  setColour(cr, hex(0xEAF4FB));
  cairo_fill(cr);
  ellipsePath(cr, box.cx(), box.cy() + box.h * 0.04, box.w * 0.36, box.h * 0.33);
  strokePath(cr, withAlpha(pal::Sky, 0.9), outline * 0.7);
  // A shine along the far rim: an arc of the rim's ellipse, built scaled and stroked unscaled.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, box.cx(), box.cy());
  cairo_scale(cr, box.w * 0.45, box.h * 0.42);
  cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.35);
  // Cairo keeps the path across a restore, so the arc stays elliptical while the pen returns to an
  // even width.
  cairo_restore(cr);
  strokePath(cr, withAlpha(pal::Sky, 0.8), outline);
}

}  // namespace mew::art::meal
