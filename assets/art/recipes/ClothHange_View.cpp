// The clothes line (level 5, second scene): a garden sky with two posts, the rope of both lines
// with its pegs, and the drying clock with its hands and centre dot.
//
// Sizes follow the scene's coordinates. Both lines are the same rope image at Item_Scale centred
// on x 320; their clips and hanging places lie between image x 203 and 1098 (design x 52 to 589)
// on a sag from about y 72 at the ends down to 48 in the middle, so the rope is drawn through
// those heights and ends on the posts the background draws at design x 22 and 618. The clock is
// shown at Item_Scale; its hands turn about (361, 334) and (365, 336) and its dot sits at
// (365, 339) in the clock image, so the face is centred there.
#include <cmath>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Rope geometry in rope-image pixels (y up from the image bottom, as the scene places clips).
constexpr double kRopeW = 1300, kRopeH = 120;
constexpr double kRopeLeft = 153, kRopeRight = 1147;  // the posts, design x 22 and 618
// Rope height at image x: a gentle sag through the clip heights.
double ropeY(double x) {
  const double mid = 650, depth = 26, low = 46;
  double t = (x - mid) / (kRopeRight - mid);
  return low + depth * t * t;
}

// Design heights of the two lines and the posts.
constexpr double kUpperLine = 853, kLowerLine = 623;
constexpr double kPostLeft = 22, kPostRight = 618;

void post(cairo_t* cr, const DesignFrame& f, double x, double o) {
  const double top = f.y(kUpperLine + 60), bottom = f.y(70), w = 26;
  Box b{f.x(x) - w / 2, top, w, bottom - top};
  dropShadow(cr, o, [&] { roundedRectPath(cr, b, w / 2); });
  roundedRectPath(cr, b, w / 2);
  fillOutline(cr, pal::Brown, o);
  // Hooks where the ropes are tied.
  for (double line : {kUpperLine, kLowerLine}) {
    circlePath(cr, f.x(x), f.y(line + 26), 9);
    fillOutline(cr, pal::Lemon, o * 0.8);
  }
  roundedRectPath(cr, Box{f.x(x) - 20, top - 10, 40, 22}, 10);
  fillOutline(cr, shadeOf(pal::Brown), o);
}

void background(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = p.outline();
  DesignFrame f{w, h};
  verticalGradient(cr, w, h * 0.8, hex(0x8FD0F2), pal::Sky);
  setColour(cr, pal::Sky);
  cairo_rectangle(cr, 0, h * 0.8 - 1, w, h * 0.2 + 1);
  cairo_fill(cr);
  sun(cr, f.x(548), f.y(1040), 62, o);
  hill(cr, w, h, f.y(330), 26, 2.5, 0.7, pal::Mint, o);
  hill(cr, w, h, f.y(250), 18, 3.5, 2.1, pal::Green, o);
  tree(cr, f.x(-40), f.y(300), 300, o);
  tree(cr, f.x(690), f.y(290), 260, o);
  Rng rng(57);
  const Rgba petals[] = {pal::Pink, pal::Lemon, pal::White, pal::Lilac, pal::Rose};
  for (int i = 0; i < 16; ++i) {
    double dx = rng.uniform(-110, 750), dy = rng.uniform(-170, 230);
    // Keep the basket's resting place clear.
    if (dx > 120 && dx < 500 && dy > 40) continue;
    flower(cr, f.x(dx), f.y(dy), rng.uniform(24, 34), petals[i % 5], o);
  }
  post(cr, f, kPostLeft, o);
  post(cr, f, kPostRight, o);
}

// One rope across the image, tied at both posts (no pegs: they are sprites of their own).
void rope(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  auto at = [&](double x) { return h - ropeY(x); };
  auto path = [&] {
    cairo_move_to(cr, kRopeLeft, at(kRopeLeft));
    for (double x = kRopeLeft; x <= kRopeRight; x += 10) cairo_line_to(cr, x, at(x));
  };
  cairo_save(cr);
  cairo_translate(cr, 0, o);
  path();
  strokePath(cr, withAlpha(pal::Outline, 0.22), 12 + 2 * o);
  cairo_restore(cr);
  path();
  strokePath(cr, pal::Outline, 12 + 2 * o);
  path();
  strokePath(cr, pal::Cream, 12);
  // A twist every few centimetres so it reads as a rope.
  for (double x = kRopeLeft + 14; x < kRopeRight - 8; x += 22) {
    cairo_move_to(cr, x - 5, at(x - 5) - 5);
    cairo_line_to(cr, x + 5, at(x + 5) + 5);
    strokePath(cr, withAlpha(pal::Wood, 0.9), 3);
  }
  // Knots at the posts.
  for (double x : {kRopeLeft, kRopeRight}) {
    circlePath(cr, x, at(x), 14);
    fillOutline(cr, pal::Wood, o);
  }
}

// A wooden peg, its jaw at the bottom.
void clip(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{w / 2 - 14, o + 2, 28, h - 2 * o - 4};
  dropShadow(cr, o * 0.6, [&] { roundedRectPath(cr, b, 10); });
  roundedRectPath(cr, b, 10);
  fillOutline(cr, p.colour, o);
  cairo_move_to(cr, w / 2, b.y + 6);
  cairo_line_to(cr, w / 2, b.y + b.h - 6);
  strokePath(cr, shadeOf(p.colour), 3);
  roundedRectPath(cr, Box{b.x - 4, b.y + b.h * 0.42, b.w + 8, 14}, 6);
  fillOutline(cr, pal::Slate, o * 0.7);
}

// Clock geometry in clock-image pixels (y up), from the hands' pivots.
constexpr double kClockW = 730, kClockH = 800;
constexpr double kFaceX = 364.67, kFaceY = 339.16, kFaceR = 270;

void clock(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  const double cx = kFaceX, cy = h - kFaceY;
  // Bells and hammer on top, feet below.
  for (int side : {-1, 1}) {
    const double a = (90 + side * 42) * kPi / 180;
    const double bx = cx + std::cos(a) * (kFaceR + 40), by = cy - std::sin(a) * (kFaceR + 40);
    ellipsePath(cr, bx, by, 88, 70);
    fillOutline(cr, pal::Lemon, o);
    const double fa = (270 + side * 40) * kPi / 180;
    const double fx = cx + std::cos(fa) * (kFaceR + 10), fy = cy - std::sin(fa) * (kFaceR + 10);
    cairo_move_to(cr, fx, fy - 30);
    cairo_line_to(cr, fx + side * 38, fy + 34);
    strokePath(cr, pal::Outline, 26 + 2 * o);
    cairo_move_to(cr, fx, fy - 30);
    cairo_line_to(cr, fx + side * 38, fy + 34);
    strokePath(cr, pal::Rose, 26);
  }
  roundedRectPath(cr, Box{cx - 18, cy - kFaceR - 56, 36, 70}, 12);
  fillOutline(cr, pal::Slate, o);
  dropShadow(cr, o * 1.5, [&] { circlePath(cr, cx, cy, kFaceR); });
  circlePath(cr, cx, cy, kFaceR);
  fillOutline(cr, pal::Rose, o);
  circlePath(cr, cx, cy, kFaceR - 34);
  fillOutline(cr, pal::Cream, o);
  // Hour marks: bigger dots at 12, 3, 6 and 9.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    const double r = kFaceR - 70;
    circlePath(cr, cx + std::sin(a) * r, cy - std::cos(a) * r, i % 3 == 0 ? 17 : 9);
    fillOutline(cr, i % 3 == 0 ? pal::Lavender : pal::Slate, i % 3 == 0 ? o * 0.7 : 0);
  }
}

// A hand drawn upwards from its pivot at the bottom centre.
void hand(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double half = (w - 2 * o - 4) / 2;
  cairo_move_to(cr, w / 2 - half, h - o - 2);
  cairo_line_to(cr, w / 2 - half * 0.45, o + 2 + half);
  cairo_line_to(cr, w / 2, o + 2);
  cairo_line_to(cr, w / 2 + half * 0.45, o + 2 + half);
  cairo_line_to(cr, w / 2 + half, h - o - 2);
  cairo_close_path(cr);
  fillOutline(cr, p.colour, o);
}

void dot(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double r = c.width() / 2.0 - o - 2;
  circlePath(cr, c.width() / 2.0, c.height() / 2.0, r);
  fillOutline(cr, pal::Lemon, o);
}

const RecipeTable table(
    "ClothHange_View",
    {
        {"CHV_BG.png", kBackgroundWidth, kBackgroundHeight, background, Params().shownAt(1),
         "scale 1 at (320, 568), the common background size; posts at design x 22 and 618 carry "
         "the lines at y 853 and 623"},
        {"CHV_Rope.png", int(kRopeW), int(kRopeH), rope, Params(),
         "Item_Scale at x 320: 780 points; its clips and places lie at image x 203 to 1098 and "
         "y 23 to 72, tied at the posts (image x 153 and 1147)"},
        {"CHV_Clip.png", 64, 100, clip, Params().base(pal::Wood),
         "a peg of 38 × 60 points at Item_Scale on the rope"},
        {"WKP_Clock.png", int(kClockW), int(kClockH), clock, Params(),
         "Item_Scale at (320, 568): 438 points wide; the hands turn about (361, 334) and the dot "
         "sits at (365, 339) in the image, so the face is centred there"},
        {"WKP_Minutes.png", 44, 220, hand, Params().base(pal::Night),
         "anchored at its bottom centre on the face's pivot; reaches 220 of the face's 236 px"},
        {"WKP_Hours.png", 54, 150, hand, Params().base(pal::Coral),
         "anchored at its bottom centre on the pivot; shorter and wider than the minute hand"},
        {"WKP_ClockDot.png", 60, 60, dot, Params(), "the centre cap over both pivots"},
    });

}  // namespace
}  // namespace mew::art
