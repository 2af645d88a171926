/*
 * Paints the pieces of a background straight onto a caller's cairo context, from gradients, hills
 * and rooms down to single flowers and paw prints. Each piece builds a path, fills or strokes it,
 * and leaves no path behind, so call order is paint order and later pieces cover earlier ones.
 * Positions and proportions derive from the arguments, in pixels with y pointing down. The
 * scattered patterns start a fresh Rng from their seed argument, so no random state carries over
 * from one call to the next.
 */
#include "assets/common/Scenery.h"

#include <algorithm>
#include <cmath>

namespace mew::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// A state of 0 would stay 0 for good, which is why the constructor turns seed 0 into 1. The three
// steps are reversible, so a non-zero state never becomes 0 and the result is never 0 either.
std::uint32_t Rng::next() {
  // xorshift32: tiny, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2^32 gives a factor below 1, so with lo < hi the draw moves from lo towards hi: for
// uniform(0.8, 1.2), a next() of 2^31 gives 1.0.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

int Rng::range(int lo, int hi) {
  // An empty or one-value range returns lo without drawing a number, and keeps the divisor below
  // from being 0 when hi is lo - 1.
  if (hi <= lo) return lo;
  // The + 1 makes hi reachable: range(0, 5) takes the remainder by 6, which gives 0 to 5.
  return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
}

void verticalGradient(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  // Both end points share x = 0, so the colour changes with y alone.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_restore(cr);
  // The context holds its own reference while the pattern is its source, so this releases only the
  // one from creation.
  cairo_pattern_destroy(g);
}

void hill(cairo_t* cr, double w, double h, double baseY, double amplitude, double bumps, double phase,
          Rgba fill, double outline) {
  cairo_new_path(cr);
  const int steps = 96;
  // Pushes the side and bottom edges off the image together with their outline, so only the wavy
  // top shows one. With outline 4 the margin is 10, while the stroke reaches 4 past the path.
  double margin = outline * 2 + 2;
  for (int i = 0; i <= steps; ++i) {
    double x = -margin + (w + 2 * margin) * i / steps;
    // Subtracting lifts the crest, because y grows downwards. With phase 0 and bumps 2, the first
    // crest lies at x = w / 8. w must not be 0.
    double y = baseY - amplitude * std::sin(phase + bumps * 2 * kPi * x / w);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w + margin, h + margin);
  cairo_line_to(cr, -margin, h + margin);
  cairo_close_path(cr);
  fillOutline(cr, fill, outline);
}

void sun(cairo_t* cr, double cx, double cy, double r, double outline) {
  cairo_save(cr);
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, 30 degrees apart.
    double a = i * kPi / 6;
    double x1 = cx + std::cos(a) * r * 1.22, y1 = cy + std::sin(a) * r * 1.22;
    double x2 = cx + std::cos(a) * r * 1.55, y2 = cy + std::sin(a) * r * 1.55;
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    // The dark line goes first and is wider by outline on each side; the lemon line on top leaves
    // that rim. With r = 100 and outline 4 the widths are 24 and 16. Stroking consumes the path,
    // so the ray is built again for the second pass.
    strokePath(cr, pal::Outline, r * 0.16 + outline * 2);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    strokePath(cr, pal::Lemon, r * 0.16);
  }
  circlePath(cr, cx, cy, r);
  fillOutline(cr, pal::Lemon, outline);
  // A sleepy smile and rosy cheeks.
  double e = r * 0.3;
  // With y down, angles run clockwise on screen: 1.1 pi to 1.9 pi passes over the top and gives a
  // closed eye, while the mouth's 0.2 pi to 0.8 pi passes below and gives a smile. Each arc is
  // stroked before the next begins, or cairo would join them with a straight line.
  cairo_arc(cr, cx - e, cy - r * 0.12, r * 0.1, kPi * 1.1, kPi * 1.9);
  strokePath(cr, pal::Outline, outline * 1.2);
  cairo_arc(cr, cx + e, cy - r * 0.12, r * 0.1, kPi * 1.1, kPi * 1.9);
  strokePath(cr, pal::Outline, outline * 1.2);
  cairo_arc(cr, cx, cy + r * 0.12, r * 0.3, kPi * 0.2, kPi * 0.8);
  strokePath(cr, pal::Outline, outline * 1.2);
  circlePath(cr, cx - r * 0.55, cy + r * 0.15, r * 0.12);
  circlePath(cr, cx + r * 0.55, cy + r * 0.15, r * 0.12);
  setColour(cr, withAlpha(pal::Coral, 0.6));
  cairo_fill(cr);
  cairo_restore(cr);
}

void tree(cairo_t* cr, double x, double groundY, double height, double outline) {
  double trunkW = height * 0.14;
  // The trunk runs up into the crown, which is painted later and hides its top. For height 100 the
  // trunk ends 55 above the ground, and the side circles reach down to about 41.
  Box trunk{x - trunkW / 2, groundY - height * 0.55, trunkW, height * 0.55};
  roundedRectPath(cr, trunk, trunkW * 0.3);
  fillOutline(cr, pal::Brown, outline);
  double r = height * 0.26;
  double cy = groundY - height * 0.68;
  // The three overlapping circles form one path, so fillOutline draws a single silhouette with no
  // lines inside the crown.
  circlePath(cr, x - r * 0.75, cy + r * 0.2, r * 0.85);
  circlePath(cr, x + r * 0.75, cy + r * 0.2, r * 0.85);
  circlePath(cr, x, cy - r * 0.45, r);
  fillOutline(cr, pal::Green, outline);
  circlePath(cr, x - r * 0.35, cy - r * 0.75, r * 0.28);
  setColour(cr, withAlpha(pal::White, 0.3));
  cairo_fill(cr);
  // A few apples.
  const double apples[][2] = {{-0.6, 0.1}, {0.5, -0.3}, {0.2, 0.45}};
  for (const auto& a : apples) {
    // Apple offsets are in units of the crown radius r, measured from (x, cy), so they keep their
    // places at any height.
    circlePath(cr, x + a[0] * r, cy + a[1] * r, r * 0.13);
    fillOutline(cr, pal::Coral, outline * 0.7);
  }
}

void flower(cairo_t* cr, double x, double groundY, double size, Rgba petal, double outline) {
  double headY = groundY - size * 1.1;
  // The stem goes first, so that the flower head covers its upper end.
  cairo_move_to(cr, x, groundY);
  cairo_line_to(cr, x, headY);
  strokePath(cr, pal::Outline, size * 0.12 + outline * 2);
  cairo_move_to(cr, x, groundY);
  cairo_line_to(cr, x, headY);
  strokePath(cr, pal::Leaf, size * 0.12);
  for (int i = 0; i < 5; ++i) {
    // The first petal points straight up and the others follow at 72 degree steps. Petals end 0.06
    // * size short of the centre, and the lemon disc of 0.18 * size covers that gap.
    double a = -kPi / 2 + i * 2 * kPi / 5;
    circlePath(cr, x + std::cos(a) * size * 0.3, headY + std::sin(a) * size * 0.3, size * 0.24);
  }
  fillOutline(cr, petal, outline);
  circlePath(cr, x, headY, size * 0.18);
  fillOutline(cr, pal::Lemon, outline);
}

void dots(cairo_t* cr, double w, double h, int count, double minR, double maxR, double alpha,
          std::uint32_t seed) {
  const Rgba colours[] = {pal::Pink, pal::Lemon, pal::Mint, pal::Sky, pal::Lilac, pal::Peach};
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // The order of the draws is part of the picture: x, y, radius, then colour. Adding or moving a
    // draw changes every later dot for the same seed.
    double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(minR, maxR);
    circlePath(cr, x, y, r);
    // The bounds 0 and 5 match the six entries of colours and must change with them.
    setColour(cr, withAlpha(colours[rng.range(0, 5)], alpha));
    cairo_fill(cr);
  }
}

void pawPrint(cairo_t* cr, double cx, double cy, double size, Rgba colour, double rotationDeg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Rotating after the translation turns the print about its own centre, so the pad and toes below
  // use offsets from (0, 0).
  cairo_rotate(cr, rotationDeg * kPi / 180);
  ellipsePath(cr, 0, size * 0.16, size * 0.26, size * 0.22);
  const double toes[][2] = {{-0.34, -0.12}, {-0.13, -0.32}, {0.13, -0.32}, {0.34, -0.12}};
  // Pad and toes share one path and one fill, so a translucent colour has the same strength
  // throughout.
  for (const auto& t : toes) ellipsePath(cr, t[0] * size, t[1] * size, size * 0.11, size * 0.13);
  setColour(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void pawPrints(cairo_t* cr, double w, double h, int count, double size, Rgba colour, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.uniform(0, w), y = rng.uniform(0, h);
    pawPrint(cr, x, y, size * rng.uniform(0.8, 1.2), colour, rng.uniform(-40, 40));
  }
}

void room(cairo_t* cr, double w, double h, double floorY, const RoomStyle& style, double outline) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, floorY);
  setColour(cr, style.wall);
  cairo_fill(cr);
  // Stripes and gaps are equally wide, starting half a stripe in: width 60 gives 30 to 90, 150 to
  // 210 and so on. stripeWidth must be positive, or x never reaches w.
  for (double x = style.stripeWidth * 0.5; x < w; x += style.stripeWidth * 2) {
    cairo_rectangle(cr, x, 0, style.stripeWidth, floorY);
    setColour(cr, withAlpha(style.stripe, 0.35));
    cairo_fill(cr);
  }
  // Floor boards.
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  setColour(cr, style.floor);
  cairo_fill(cr);
  // The gaps widen towards the viewer, as in perspective: the lines lie 70, 157.5 and 266.875
  // below floorY.
  for (double y = floorY + 70; y < h; y += 70 + (y - floorY) * 0.25) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    strokePath(cr, withAlpha(shadeOf(style.floor), 0.8), outline);
  }
  // Skirting board.
  Box skirt{-outline * 2, floorY - 22, w + outline * 4, 30};
  // Painted last to cover the seam between wall and floor. It extends two outlines past each side,
  // which keeps its end outlines off the image.
  roundedRectPath(cr, skirt, 6);
  fillOutline(cr, pal::White, outline);
  cairo_restore(cr);
}

// Painted back to front, so the rail hides the curtain tops and the sill hides their hems. These
// parts stick out of b: the rail by 12% of the width on each side and 10% of the height above, the
// sill by 5% below, plus outlines.
void window(cairo_t* cr, const Box& b, Rgba sky, Rgba curtain, double outline) {
  roundedRectPath(cr, b, b.w * 0.08);
  fillOutline(cr, pal::White, outline);
  Box pane = b.inset(b.w * 0.07);
  roundedRectPath(cr, pane, b.w * 0.04);
  fillOutline(cr, sky, outline * 0.8);
  // Cross bars.
  cairo_move_to(cr, pane.cx(), pane.y);
  cairo_line_to(cr, pane.cx(), pane.y + pane.h);
  cairo_move_to(cr, pane.x, pane.cy());
  cairo_line_to(cr, pane.x + pane.w, pane.cy());
  strokePath(cr, pal::White, b.w * 0.05);
  // Curtains gathered at each side.
  for (int side = 0; side < 2; ++side) {
    // Both curtains have the same shape, shifted and not mirrored. For a box 100 wide at x = 0
    // they span -8 to 20 and 80 to 108 at the top.
    double x0 = side == 0 ? b.x - b.w * 0.08 : b.x + b.w * 0.80;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, b.y - b.h * 0.06);
    cairo_line_to(cr, x0 + b.w * 0.28, b.y - b.h * 0.06);
    cairo_curve_to(cr, x0 + b.w * 0.12, b.y + b.h * 0.4, x0 + b.w * 0.26, b.y + b.h * 0.8, x0 + b.w * 0.22,
                   b.y + b.h * 1.02);
    cairo_line_to(cr, x0, b.y + b.h * 1.02);
    cairo_close_path(cr);
    fillOutline(cr, curtain, outline);
  }
  Box rail{b.x - b.w * 0.12, b.y - b.h * 0.1, b.w * 1.24, b.h * 0.06};
  roundedRectPath(cr, rail, rail.h / 2);
  fillOutline(cr, pal::Wood, outline);
  Box sill{b.x - b.w * 0.06, b.y + b.h - b.h * 0.02, b.w * 1.12, b.h * 0.07};
  roundedRectPath(cr, sill, sill.h * 0.3);
  fillOutline(cr, pal::White, outline);
}

}  // namespace mew::art
