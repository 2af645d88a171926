/*
 * Draws one button symbol at a time from shapes measured as fractions of its size, so the shapes
 * scale with it while the outline width is given separately. Line-like symbols build an open path
 * and paint it twice through doubleStroke, dark and wide first, then narrower in the fill colour.
 * Solid symbols build closed paths and hand them to fillOutline, with later pieces covering
 * earlier ones. The whole switch sits between one save and one restore, so line joins and fill
 * rules do not leak to the caller.
 */
#include "assets/common/Icons.h"

#include <cmath>

#include "assets/common/Shapes.h"

namespace mew::art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A rounded triangle pointing right, centred (optically) on (cx, cy).
void playTriangle(cairo_t* cr, double cx, double cy, double s) {
  // For s = 100 the left edge is 28 left of cx and the tip 42 right of it. The centroid then lies
  // about 5 left of cx and the middle of the extent 7 right, so the shape balances between the
  // two.
  double h = s * 0.78, w = s * 0.70;
  double x0 = cx - w * 0.40;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, cy - h / 2);
  cairo_line_to(cr, x0 + w, cy);
  cairo_line_to(cr, x0, cy + h / 2);
  cairo_close_path(cr);
}

// A stroke drawn as outline then fill colour, for line-like symbols.
void doubleStroke(cairo_t* cr, double width, double outline, Rgba fill) {
  // Paints the path the caller has already built and uses it up. The wide stroke must come first:
  // with width 14 and outline 3 it is 20 across, and the 14 wide stroke on top leaves 3 showing on
  // each side.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, width + 2 * outline);
  cairo_stroke_preserve(cr);
  setColour(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}
}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, double outline, Rgba fill) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (icon) {
    case Icon::None:
      break;
    case Icon::Play:
      playTriangle(cr, cx, cy, s);
      // Round the corners: stroke with a fat round-joined line of the fill colour.
      cairo_set_line_width(cr, s * 0.14 + 2 * outline);
      setColour(cr, pal::Outline);
      cairo_stroke_preserve(cr);
      // The outline stroke also covers a band inside the triangle, so the fill has to come last to
      // hide it. The path is preserved until then because all three steps share it.
      cairo_set_line_width(cr, s * 0.14);
      setColour(cr, fill);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
      break;
    case Icon::Next:
    case Icon::Back: {
      // The sign mirrors the arrow: for s = 100 and cx = 50, Next gets x values 12 and 92, Back 88
      // and 8.
      double d = icon == Icon::Next ? 1 : -1;
      arrow(cr, cx - d * s * 0.38, cy, cx + d * s * 0.42, cy, s * 0.24, s * 0.66, fill, outline);
      break;
    }
    case Icon::Replay: {
      // A circular arrow going clockwise, open at the top, its head at the upper-left end
      // pointing towards the gap.
      double r = s * 0.36;
      // With y downwards, growing angles run clockwise: from -72 to 208.8 degrees, which leaves a
      // gap of about 79 degrees at the top.
      double a0 = -0.40 * kPi, a1 = 1.16 * kPi;
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy + s * 0.04, r, a0, a1);
      doubleStroke(cr, s * 0.14, outline, fill);
      double ex = cx + r * std::cos(a1), ey = cy + s * 0.04 + r * std::sin(a1);
      double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel at the end
      double nx = std::cos(a1), ny = std::sin(a1);   // outward normal
      double hs = s * 0.14;
      cairo_new_path(cr);
      // For s = 100 the base is 28 across, twice the stroke, and set back 2.8 to overlap it; the
      // tip lies 29.4 ahead along the tangent.
      cairo_move_to(cr, ex + nx * hs * 1.0 - tx * hs * 0.2, ey + ny * hs * 1.0 - ty * hs * 0.2);
      cairo_line_to(cr, ex + tx * hs * 2.1, ey + ty * hs * 2.1);
      cairo_line_to(cr, ex - nx * hs * 1.0 - tx * hs * 0.2, ey - ny * hs * 1.0 - ty * hs * 0.2);
      cairo_close_path(cr);
      fillOutline(cr, fill, outline);
      break;
    }
    case Icon::Close: {
      double d = s * 0.28;
      cairo_new_path(cr);
      cairo_move_to(cr, cx - d, cy - d);
      cairo_line_to(cr, cx + d, cy + d);
      cairo_move_to(cr, cx + d, cy - d);
      cairo_line_to(cr, cx - d, cy + d);
      // Both bars share one path, so the two outlines are painted before either fill and no dark
      // line crosses the middle.
      doubleStroke(cr, s * 0.2, outline, fill);
      break;
    }
    case Icon::Check: {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
      cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
      cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
      doubleStroke(cr, s * 0.2, outline, fill);
      break;
    }
    case Icon::Grid: {
      double cell = s * 0.3, gap = s * 0.1;
      for (int i = 0; i < 4; ++i) {
        double x = cx - cell - gap / 2 + (i % 2) * (cell + gap);
        double y = cy - cell - gap / 2 + (i / 2) * (cell + gap);
        roundedRectPath(cr, Box{x, y, cell, cell}, cell * 0.28);
        fillOutline(cr, fill, outline);
      }
      break;
    }
    case Icon::Gear: {
      // Eight rounded teeth round a wheel with a hole.
      double r = s * 0.30;
      cairo_new_path(cr);
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // For s = 100 a tooth spans 24 to 44 from the centre and the wheel's radius is 30, so they
        // overlap by 6. The winding rule keeps such overlaps filled.
        roundedRectPath(cr, Box{-s * 0.09, -s * 0.44, s * 0.18, s * 0.2}, s * 0.05);
        cairo_restore(cr);
      }
      circlePath(cr, cx, cy, r);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      fillOutline(cr, fill, outline);
      circlePath(cr, cx, cy, s * 0.12);
      fillOutline(cr, pal::Outline, 0);
      break;
    }
    case Icon::Home: {
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy - s * 0.40);
      cairo_line_to(cr, cx + s * 0.40, cy - s * 0.04);
      cairo_line_to(cr, cx + s * 0.28, cy - s * 0.04);
      cairo_line_to(cr, cx + s * 0.28, cy + s * 0.36);
      cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
      cairo_line_to(cr, cx - s * 0.28, cy - s * 0.04);
      cairo_line_to(cr, cx - s * 0.40, cy - s * 0.04);
      cairo_close_path(cr);
      fillOutline(cr, fill, outline);
      roundedRectPath(cr, Box{cx - s * 0.09, cy + s * 0.08, s * 0.18, s * 0.28}, s * 0.06);
      fillOutline(cr, pal::Rose, outline * 0.7);
      break;
    }
    case Icon::Pad: {
      // A game pad: a rounded body, a cross on the left, two buttons on the right.
      roundedRectPath(cr, Box{cx - s * 0.42, cy - s * 0.22, s * 0.84, s * 0.44}, s * 0.2);
      fillOutline(cr, fill, outline);
      double px = cx - s * 0.2, d = s * 0.12, t = s * 0.05;
      roundedRectPath(cr, Box{px - d, cy - t, 2 * d, 2 * t}, t * 0.5);
      roundedRectPath(cr, Box{px - t, cy - d, 2 * t, 2 * d}, t * 0.5);
      setColour(cr, pal::Outline);
      cairo_fill(cr);
      circlePath(cr, cx + s * 0.16, cy + s * 0.05, s * 0.06);
      fillOutline(cr, pal::Rose, 0);
      circlePath(cr, cx + s * 0.28, cy - s * 0.06, s * 0.06);
      fillOutline(cr, pal::Lemon, 0);
      break;
    }
    case Icon::Lock: {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy - s * 0.08, s * 0.2, kPi, 2 * kPi);
      cairo_line_to(cr, cx + s * 0.2, cy);
      cairo_move_to(cr, cx - s * 0.2, cy);
      cairo_line_to(cr, cx - s * 0.2, cy - s * 0.08);
      doubleStroke(cr, s * 0.1, outline, fill);
      // Drawn after the shackle so that the body covers the ends of its legs, which stop at cy,
      // below the body's top edge.
      roundedRectPath(cr, Box{cx - s * 0.32, cy - s * 0.04, s * 0.64, s * 0.44}, s * 0.1);
      fillOutline(cr, fill, outline);
      circlePath(cr, cx, cy + s * 0.15, s * 0.06);
      fillOutline(cr, pal::Outline, 0);
      break;
    }
  }
  cairo_restore(cr);
}

}  // namespace mew::art
