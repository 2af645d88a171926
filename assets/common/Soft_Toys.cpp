/*
 * Paints a sitting bear as a stack of ellipses and circles, back to front, each placed by
 * fractions of w and h. The large furry parts go through softShape and the lighter patches through
 * fillOutline, so w and h must both be positive for the ellipses to be valid.
 */
#include "assets/common/Soft_Toys.h"

#include <functional>

#include "assets/common/Shapes.h"

namespace mew::art {

// A teddy bear sitting: round ears, head, body, paws and a muzzle.
void teddy(cairo_t* cr, double w, double h, double o) {
  const Rgba fur = pal::Brown, light = lightOf(pal::Brown);
  // The floor shadow comes first, so the body and feet cover its middle.
  ellipsePath(cr, w / 2, h * 0.93, w * 0.36, w * 0.36 * 0.16);
  setColour(cr, withAlpha(pal::Outline, 0.2));
  cairo_fill(cr);
  auto soft = [&](const std::function<void()>& path, Rgba colour) { softShape(cr, path, colour, o); };
  // The ears precede the head, which then overlaps their inner parts. Circle radii depend on w
  // alone while heights depend on h, so a very tall frame pulls the ears and head apart.
  for (int side : {-1, 1}) soft([&] { circlePath(cr, w / 2 + side * w * 0.24, h * 0.14, w * 0.1); }, fur);
  soft([&] { ellipsePath(cr, w / 2, h * 0.66, w * 0.3, h * 0.26); }, fur);
  for (int side : {-1, 1}) {
    soft([&] { ellipsePath(cr, w / 2 + side * w * 0.3, h * 0.6, w * 0.1, h * 0.13); }, fur);
    soft([&] { ellipsePath(cr, w / 2 + side * w * 0.18, h * 0.87, w * 0.12, h * 0.08); }, fur);
  }
  ellipsePath(cr, w / 2, h * 0.7, w * 0.16, h * 0.14);
  fillOutline(cr, light, o * 0.6);
  // Painted after the body and arms to cover the neck; the muzzle, eyes and nose must follow it.
  soft([&] { circlePath(cr, w / 2, h * 0.32, w * 0.26); }, fur);
  ellipsePath(cr, w / 2, h * 0.4, w * 0.12, h * 0.08);
  fillOutline(cr, light, o * 0.6);
  for (int side : {-1, 1}) {
    circlePath(cr, w / 2 + side * w * 0.1, h * 0.28, w * 0.03);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  }
  ellipsePath(cr, w / 2, h * 0.37, w * 0.04, h * 0.028);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  heart(cr, w / 2, h * 0.7, w * 0.1, pal::Rose, o * 0.4);
}

}  // namespace mew::art
