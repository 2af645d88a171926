/*
 * Builds closed cairo outlines for the body, the head and a thick round-ended segment, without
 * painting them, so a caller can fill, stroke or clip the result. Each starts a new sub-path, so
 * several can gather in one path.
 */
#include "assets/kitten/KittenShape.h"

#include <cmath>

namespace mew::kitten::shape {

void bodyPath(cairo_t* cr, double g) {
  // A soft pear: narrower at the shoulders, round and full at the tummy.
  const double cy = 392;
  // Pushes an anchor g units away from (0, 392): with g = 5 the top moves from 612 to 617. The
  // centre itself has no direction and stays put, which avoids a division by zero.
  auto P = [&](double x, double y) {
    const double dx = x, dy = y - cy;
    const double len = std::sqrt(dx * dx + dy * dy);
    return len > 0 ? Vec{x + dx / len * g, y + dy / len * g} : Vec{x, y};
  };
  const Vec top = P(0, 612), right = P(208, 372), bottom = P(0, 176), left = P(-208, 372);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, top.x, top.y);
  cairo_curve_to(cr, 130 + g, 612 + g, 196 + g, 520, right.x, right.y);
  cairo_curve_to(cr, 218 + g, 250, 140 + g, 176 - g, bottom.x, bottom.y);
  cairo_curve_to(cr, -140 - g, 176 - g, -218 - g, 250, left.x, left.y);
  cairo_curve_to(cr, -196 - g, 520, -130 - g, 612 + g, top.x, top.y);
  cairo_close_path(cr);
}

void headPath(cairo_t* cr, double g) {
  // Round and wide, fuller at the cheeks than at the crown.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 1046 + g);
  cairo_curve_to(cr, 176 + g, 1046 + g, 294 + g, 968, 296 + g, 820);
  cairo_curve_to(cr, 298 + g, 672, 190 + g, 594 - g, 0, 594 - g);
  cairo_curve_to(cr, -190 - g, 594 - g, -298 - g, 672, -296 - g, 820);
  cairo_curve_to(cr, -294 - g, 968, -176 - g, 1046 + g, 0, 1046 + g);
  cairo_close_path(cr);
}

// Two half circles joined by cairo's connecting lines; when a equals b they form a full circle.
void capsulePath(cairo_t* cr, Vec a, Vec b, double width) {
  const double r = width / 2;
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  const double pi = 3.14159265358979323846;
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, r, ang - pi / 2, ang + pi / 2);
  cairo_arc(cr, a.x, a.y, r, ang + pi / 2, ang + 3 * pi / 2);
  cairo_close_path(cr);
}

}  // namespace mew::kitten::shape
