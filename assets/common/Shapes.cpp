/*
 * Builds cairo paths for basic shapes and paints them in a shared outlined, softly shaded look.
 * The path functions add closed sub-paths to the current path, so several can be combined before
 * fillOutline or strokePath consumes them. The soft pieces layer a dark outline, a body with a
 * darker bottom and a white highlight, with clips held between save and restore. Save and restore
 * do not cover the path itself, so anything left in it beforehand is painted too.
 */
#include "assets/common/Shapes.h"

#include <algorithm>
#include <cmath>

namespace mew::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRectPath(cairo_t* cr, const Box& b, double r) {
  // Keeps opposite corners from overlapping: a 100 x 40 box asked for radius 30 gets 20, and a
  // negative radius becomes 0.
  r = std::max(0.0, std::min(r, std::min(b.w, b.h) / 2));
  // Drops the current point; otherwise cairo_arc would draw a line from the previous shape to this
  // one.
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x + b.w - r, b.y + r, r, -kPi / 2, 0);
  cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, kPi / 2);
  cairo_arc(cr, b.x + r, b.y + b.h - r, r, kPi / 2, kPi);
  cairo_arc(cr, b.x + r, b.y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  // Scales a unit circle. Restoring the matrix keeps the path but lets a later stroke have an even
  // width. Neither rx nor ry may be 0, since cairo puts the context into an error state on a
  // matrix it cannot invert.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points,
              double rotationDeg) {
  // Fewer than three points would enclose no star, and 0 would divide by zero below.
  points = std::max(3, points);
  cairo_new_sub_path(cr);
  // Slightly rounded tips read friendlier than sharp ones: the stroke's round join does that.
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outerR : innerR;
    // The -90 puts the first tip straight up. Tips and notches alternate: for five points the
    // corners lie at -90, -54, -18 degrees and so on.
    double a = rad(rotationDeg - 90 + i * 180.0 / points);
    double x = cx + r * std::cos(a);
    double y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  double top = cy - s * 0.30;
  cairo_new_sub_path(cr);
  // Runs from the bottom tip up the left lobe to the notch, then back down the mirrored right
  // side. With s = 100 the tip is 45 below cy, the lobes peak 48 above it and the notch lies 24
  // above.
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx - s * 0.62, cy + s * 0.02, cx - s * 0.55, top - s * 0.32, cx - s * 0.25,
                 top - s * 0.18);
  cairo_curve_to(cr, cx - s * 0.10, top - s * 0.12, cx - s * 0.02, top - s * 0.02, cx, top + s * 0.06);
  cairo_curve_to(cr, cx + s * 0.02, top - s * 0.02, cx + s * 0.10, top - s * 0.12, cx + s * 0.25,
                 top - s * 0.18);
  cairo_curve_to(cr, cx + s * 0.55, top - s * 0.32, cx + s * 0.62, cy + s * 0.02, cx, cy + s * 0.45);
  cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, const Box& b) {
  // Puffs along the top, a flat-ish rounded base: union of circles drawn as one path.
  const double puffs[][3] = {
      {0.20, 0.62, 0.20}, {0.38, 0.42, 0.26}, {0.60, 0.38, 0.30}, {0.80, 0.58, 0.21}, {0.50, 0.66, 0.28}};
  for (const auto& p : puffs) {
    // Each puff holds x, y and radius as shares of the box. The radius follows the width, so the
    // cap by height keeps puffs in a wide, flat box from growing too tall: in 400 x 100 the
    // largest would be 74.4 and becomes 55.
    double r = p[2] * b.w * 0.62;
    circlePath(cr, b.x + p[0] * b.w, b.y + p[1] * b.h, std::min(r, b.h * 0.55));
  }
  roundedRectPath(cr, Box{b.x + b.w * 0.06, b.y + b.h * 0.52, b.w * 0.88, b.h * 0.42}, b.h * 0.21);
  // The sub-paths overlap and all wind the same way, so this rule fills them as one; even-odd
  // would cut holes where two meet.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void fillOutline(cairo_t* cr, Rgba fill, double outline, Rgba outlineColour) {
  // Set outside the save, so the context keeps this rule after the call. A caller who wants
  // even-odd must set it again.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (outline > 0) {
    // Stroke first at double width, then fill on top: the outline lies outside the shape, and
    // overlapping sub-paths (a cloud's puffs) merge into one silhouette.
    cairo_save(cr);
    setColour(cr, outlineColour);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path for the fill below, which covers the inner half of the stroke. A translucent
    // fill lets that half show through.
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  setColour(cr, fill);
  cairo_fill(cr);
}

void strokePath(cairo_t* cr, Rgba colour, double width) {
  cairo_save(cr);
  setColour(cr, colour);
  // Here width is the whole line, centred on the path, whereas fillOutline's outline counts only
  // the part outside the shape.
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void softPanel(cairo_t* cr, const Box& box, double radius, Rgba base, double outline, double lip) {
  // A negative lip asks for the default of 8% of the height but at least 4: a height of 100 gives
  // 8, a height of 30 gives 4.
  if (lip < 0) lip = std::max(4.0, box.h * 0.08);
  cairo_save(cr);
  // Outline all round.
  roundedRectPath(cr, box, radius);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, outline * 2);
  cairo_stroke_preserve(cr);
  // The lip: the whole shape in the shade colour, the face above it lifted by `lip`.
  setColour(cr, shadeOf(base));
  cairo_fill(cr);
  // The face keeps the top edge and is shorter by lip, so the shade colour stays visible along the
  // bottom.
  Box face{box.x, box.y, box.w, box.h - lip};
  roundedRectPath(cr, face, radius);
  setColour(cr, base);
  cairo_fill(cr);
  // A highlight band in the upper part of the face, clipped to it.
  roundedRectPath(cr, face, radius);
  // Clipping consumes the path, so the glow starts from an empty one. The restore at the end lifts
  // the clip.
  cairo_clip(cr);
  // For a 200 x 100 face with outline 4 the inset is 11, giving a glow 178 wide and 30 high.
  double inset = std::min(face.w, face.h) * 0.07 + outline;
  Box glow{face.x + inset, face.y + inset * 0.6, face.w - 2 * inset, face.h * 0.30};
  roundedRectPath(cr, glow, std::max(0.0, radius - inset));
  setColour(cr, withAlpha(pal::White, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
}

void softShape(cairo_t* cr, const std::function<void()>& path, Rgba base, double outline) {
  cairo_save(cr);
  // The outline first at double width, so that it lies outside the shape; the fill keeps the
  // caller's fill rule (even-odd cuts holes).
  if (outline > 0) {
    // path runs once for the outline and again for the fill, because stroking consumes it. It must
    // therefore build the same shape on every call.
    path();
    setColour(cr, pal::Outline);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  path();
  double x0, y0, x1, y1;
  // Measures the shape itself, so the gradient and highlight fit whatever path draws. The shape
  // needs some width and height, as both scale the highlight ellipse.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  setColour(cr, base);
  cairo_fill_preserve(cr);
  // The clip follows the same fill rule as the fill, so holes stay free of shade and highlight
  // too.
  cairo_clip(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgba dark = shadeOf(base);
  // The shade starts fully transparent at 45% of the height. Over extents 0 to 100 its alpha is 0
  // at 45, 0.425 at 72.5 and 0.85 at 100.
  cairo_pattern_add_color_stop_rgba(shade, 0.45, dark.r, dark.g, dark.b, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, dark.r, dark.g, dark.b, 0.85);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  const double h = y1 - y0, w = x1 - x0;
  ellipsePath(cr, (x0 + x1) / 2, y0 + h * 0.2, w * 0.34, h * 0.09);
  setColour(cr, withAlpha(pal::White, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgba base, double outline) {
  cairo_save(cr);
  circlePath(cr, cx, cy, r);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, outline * 2);
  cairo_stroke_preserve(cr);
  setColour(cr, shadeOf(base));
  cairo_fill(cr);
  double lip = r * 0.12;
  // The face: the same circle lifted by the lip, clipped to the button.
  circlePath(cr, cx, cy, r);
  cairo_clip(cr);
  // A slightly flattened circle that shares the button's top and ends lip above its bottom: with r
  // = 50 the lip is 6 and the face runs from 50 above cy to 44 below.
  ellipsePath(cr, cx, cy - lip / 2, r, r - lip / 2);
  setColour(cr, base);
  cairo_fill(cr);
  ellipsePath(cr, cx, cy - r * 0.45, r * 0.62, r * 0.28);
  setColour(cr, withAlpha(pal::White, 0.38));
  cairo_fill(cr);
  cairo_restore(cr);
}

void pillButton(cairo_t* cr, const Box& box, Rgba base, double outline) {
  // softPanel reuses the radius for its shorter face, where roundedRectPath lowers it to half that
  // height, so the face keeps round ends.
  softPanel(cr, box, box.h / 2, base, outline, box.h * 0.12);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgba fill, double outline, double rotationDeg) {
  starPath(cr, cx, cy, r, r * 0.5, 5, rotationDeg);
  fillOutline(cr, fill, outline);
  // A small highlight dot on the upper-left arm keeps the flat star lively.
  double a = rad(rotationDeg - 90 - 36);
  // The angle points at the notch left of the top tip and turns with the star. The dot reaches at
  // most 0.48 * r from the centre, just inside the notch at 0.5 * r.
  circlePath(cr, cx + r * 0.38 * std::cos(a), cy + r * 0.38 * std::sin(a), r * 0.1);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size, Rgba fill, double outline) {
  heartPath(cr, cx, cy, size);
  fillOutline(cr, fill, outline);
  ellipsePath(cr, cx - size * 0.2, cy - size * 0.28, size * 0.08, size * 0.05);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, double shaft, double head, Rgba fill,
           double outline) {
  double dx = x2 - x1, dy = y2 - y1;
  double len = std::hypot(dx, dy);
  // Without a length there is no direction to point in, so nothing is drawn.
  if (len <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x1, y1);
  // From here the arrow lies along the x axis from 0 to len, whatever its direction on the image.
  cairo_rotate(cr, std::atan2(dy, dx));
  // The head takes at most 60% of the length, so a short arrow keeps some shaft: with head 40,
  // length 100 gives 36 and length 30 gives 18.
  double headLen = std::min(len * 0.6, head * 0.9);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -shaft / 2);
  cairo_line_to(cr, len - headLen, -shaft / 2);
  cairo_line_to(cr, len - headLen, -head / 2);
  cairo_line_to(cr, len, 0);
  cairo_line_to(cr, len - headLen, head / 2);
  cairo_line_to(cr, len - headLen, shaft / 2);
  cairo_line_to(cr, 0, shaft / 2);
  cairo_close_path(cr);
  fillOutline(cr, fill, outline);
  cairo_restore(cr);
}

}  // namespace mew::art
