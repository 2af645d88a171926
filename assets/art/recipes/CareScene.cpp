// The care scene (level 2): the nursery background, the tray hand with its dish, the tools in
// their tray (thumb) and in-hand (use) forms, the hidden hit areas, the dustbin, the nail
// close-up popups and nails, the feeding table, packet, bowl and its four fill levels.
//
// Sizes follow the scene's coordinates: a tool's use image puts its working end where the scene's
// hit rectangle looks for it (the thermometer tip and the cream nozzle at the left middle, the
// magnifier lens upper left), children sit in their parent's unscaled image space (the read-out
// at (360, 55) of the thermometer, the dust at (45, 457) of the file, the nails of the popup
// between (930, 1003) and (1560, 1252)).
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Soft_Toys.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kFur = hex(0xFFD9A0);  // the kitten's ginger-cream fur, for the paw close-ups
const Rgba kPad = hex(0xFF9FB5);
const Rgba kDirt = hex(0x9C7348);
const Rgba kNail = hex(0xFFF3F0);

// A sticking plaster lying aslant: a pad in the middle and dotted ends.
void plaster(cairo_t* cr, double cx, double cy, double len, double o) {
  CairoSave save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.7);
  const Box strip{-len / 2, -len * 0.17, len, len * 0.34};
  dropShadow(cr, o * 0.6, [&] { roundedRectPath(cr, strip, strip.h / 2); });
  softShape(
      cr, [&] { roundedRectPath(cr, strip, strip.h / 2); }, pal::Peach, o * 0.8);
  roundedRectPath(cr, Box{-len * 0.16, -len * 0.13, len * 0.32, len * 0.26}, 4);
  fillOutline(cr, pal::Cream, o * 0.5);
  for (double x : {-0.36, -0.26, 0.26, 0.36})
    for (double y : {-0.06, 0.06}) {
      circlePath(cr, len * x, len * y, len * 0.018);
      setColour(cr, withAlpha(shadeOf(pal::Peach), 0.9));
      cairo_fill(cr);
    }
}

// Two chasing arrows round a circle: the sign for recycling on the bin's front.
void recycleSign(cairo_t* cr, double cx, double cy, double r, double o) {
  for (int k = 0; k < 2; ++k) {
    const double a0 = kPi * (k + 0.08), a1 = kPi * (k + 0.78);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    strokePath(cr, pal::Outline, r * 0.34 + 2 * o * 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    strokePath(cr, pal::White, r * 0.34);
    const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1);  // along the arc, forwards
    const double nx = std::cos(a1), ny = std::sin(a1);
    cairo_new_path(cr);
    cairo_move_to(cr, hx + tx * r * 0.42, hy + ty * r * 0.42);
    cairo_line_to(cr, hx + nx * r * 0.36, hy + ny * r * 0.36);
    cairo_line_to(cr, hx - nx * r * 0.36, hy - ny * r * 0.36);
    cairo_close_path(cr);
    fillOutline(cr, pal::White, o * 0.6);
  }
}

// ---- background --------------------------------------------------------------------------

void careBackground(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = hex(0xE9F7F2);
  style.stripe = pal::Aqua;
  style.floor = hex(0xF1D2B0);
  room(cr, c.width(), c.height(), f.y(250), style, o);
  window(cr, Box{f.x(430), f.y(1040), 170, 200}, pal::Sky, pal::Pink, o);
  // A first-aid poster between the settings buttons' corner and the window.
  Box poster{f.x(240), f.y(1030), 124, 124};
  softPanel(cr, poster, 20, pal::White, o);
  double cx = poster.cx(), cy = poster.cy() - 6;
  cairo_rectangle(cr, cx - 15, cy - 42, 30, 84);
  cairo_rectangle(cr, cx - 42, cy - 15, 84, 30);
  fillOutline(cr, pal::Rose, o);
  // A teddy and a plaster on the floor, out of the tools' way.
  {
    CairoSave save(cr);
    cairo_translate(cr, f.x(40) - 50, f.y(300) - 50);
    teddy(cr, 100, 100, o * 0.8);
  }
  plaster(cr, f.x(60), f.y(205), 64, o);
  // A rug under the kitten.
  ellipsePath(cr, f.x(320), f.y(150), 290, 70);
  fillOutline(cr, pal::Lilac, o);
  ellipsePath(cr, f.x(320), f.y(150), 230, 48);
  strokePath(cr, withAlpha(pal::White, 0.7), o * 1.5);
  pawPrints(cr, c.width(), f.y(252), 7, 26, withAlpha(pal::Aqua, 0.35), 11);
}

// ---- the tray ------------------------------------------------------------------------------

// A hand in a sleeve coming in from the right edge, holding a round dish on which the thumbs rest.
void dishHand(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  // Sleeve.
  roundedRectPath(cr, Box{w * 0.72, h * 0.58, w * 0.4, h * 0.3}, 30);
  fillOutline(cr, pal::Blue, o);
  roundedRectPath(cr, Box{w * 0.7, h * 0.56, 28, h * 0.34}, 12);
  fillOutline(cr, pal::White, o);
  // Hand under the dish rim.
  ellipsePath(cr, w * 0.64, h * 0.72, 56, 40);
  fillOutline(cr, pal::Peach, o);
  // The dish.
  dropShadow(cr, 10, [&] { ellipsePath(cr, w * 0.34, h * 0.72, w * 0.31, h * 0.13); });
  ellipsePath(cr, w * 0.34, h * 0.72, w * 0.31, h * 0.13);
  fillOutline(cr, pal::White, o);
  ellipsePath(cr, w * 0.34, h * 0.7, w * 0.22, h * 0.07);
  setColour(cr, withAlpha(pal::Sky, 0.5));
  cairo_fill(cr);
  // Thumb over the rim.
  ellipsePath(cr, w * 0.6, h * 0.66, 26, 18);
  fillOutline(cr, pal::Peach, o);
}

// ---- diapers -------------------------------------------------------------------------------

void diaperShape(cairo_t* cr, double w, double h, double o, bool dirty) {
  double m = o + 4;
  cairo_move_to(cr, m, m + h * 0.1);
  cairo_line_to(cr, w - m, m + h * 0.1);
  cairo_curve_to(cr, w - m, h * 0.55, w * 0.68, h - m, w * 0.5, h - m);
  cairo_curve_to(cr, w * 0.32, h - m, m, h * 0.55, m, m + h * 0.1);
  cairo_close_path(cr);
  fillOutline(cr, dirty ? hex(0xF2E6C8) : pal::White, o);
  // Waistband and tabs.
  roundedRectPath(cr, Box{m, m, w - 2 * m, h * 0.16}, h * 0.06);
  fillOutline(cr, dirty ? hex(0xD8C9A2) : pal::Sky, o);
  roundedRectPath(cr, Box{m + 4, m + h * 0.16, w * 0.12, h * 0.16}, 6);
  fillOutline(cr, pal::Lemon, o * 0.8);
  roundedRectPath(cr, Box{w - m - 4 - w * 0.12, m + h * 0.16, w * 0.12, h * 0.16}, 6);
  fillOutline(cr, pal::Lemon, o * 0.8);
  if (dirty) {
    for (auto [x, y, r] : {std::array<double, 3>{0.45, 0.55, 0.1}, {0.6, 0.68, 0.07}, {0.36, 0.7, 0.06}}) {
      ellipsePath(cr, w * x, h * y, w * r, h * r * 1.3);
      setColour(cr, withAlpha(kDirt, 0.75));
      cairo_fill(cr);
    }
  } else {
    heart(cr, w * 0.5, h * 0.56, std::min(w, h) * 0.22, pal::Pink, o * 0.8);
  }
}

void cleanDiaper(Canvas& c, const Params& p) {
  diaperShape(c.cr(), c.width(), c.height(), p.outline(), false);
}
void dirtyDiaper(Canvas& c, const Params& p) {
  diaperShape(c.cr(), c.width(), c.height(), p.outline(), true);
}

// ---- towel ---------------------------------------------------------------------------------

void towel(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  Box body{o + 6, h * 0.18, w - 2 * o - 12, h * 0.72};
  softPanel(cr, body, 24, p.colour, o);
  for (int i = 0; i < 3; ++i) {
    double y = body.y + body.h * (0.25 + 0.2 * i);
    cairo_rectangle(cr, body.x + 4, y, body.w - 8, body.h * 0.07);
    setColour(cr, withAlpha(pal::White, 0.8));
    cairo_fill(cr);
  }
  // A folded corner on top.
  cairo_move_to(cr, body.x + body.w * 0.55, body.y + 4);
  cairo_line_to(cr, body.x + body.w - 4, body.y + 4);
  cairo_line_to(cr, body.x + body.w - 4, body.y - h * 0.12);
  cairo_close_path(cr);
  fillOutline(cr, lightOf(p.colour), o);
  // Water drops: it is wet.
  for (double x : {0.25, 0.5, 0.75}) {
    ellipsePath(cr, w * x, h * 0.92, 9, 12);
    fillOutline(cr, pal::Sky, o * 0.6);
  }
}

void thermometerShape(cairo_t* cr, double w, double h, double o);
void creamTubeShape(cairo_t* cr, double w, double h, double o);

// ---- thermometer ---------------------------------------------------------------------------

// Horizontal, the tip at the left middle (the scene tests the tool's left edge against the
// mouth), a display at the right end around (360, 55) where the read-out label sits.
void thermometer(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  thermometerShape(cr, w, h, o);
  // Display window behind the label (label centre at (360, 55) from the bottom-left).
  Box screen{360 - 56, h - 55 - 26, 112, 52};
  roundedRectPath(cr, screen, 12);
  fillOutline(cr, hex(0x3A4A55), o * 0.7);
}

// The probe and body of the thermometer in a w x h frame, the tip at the left middle.
void thermometerShape(cairo_t* cr, double w, double h, double o) {
  double cy = h / 2;
  // Probe.
  roundedRectPath(cr, Box{o + 4, cy - 12, w * 0.5, 24}, 12);
  fillOutline(cr, pal::Grey, o);
  circlePath(cr, o + 20, cy, 14);
  fillOutline(cr, pal::Rose, o);
  // Body.
  Box body{w * 0.46, o + 6, w * 0.54 - o - 6, h - 2 * o - 12};
  softPanel(cr, body, body.h * 0.4, pal::Aqua, o);
}

// A tray thumb: a round backing with the tool drawn across it, turned `turn` radians.
template <typename Draw>
void thumbOnDisc(cairo_t* cr, double w, double h, double o, Rgba disc, double turn, double toolW,
                 double toolH, Draw&& draw) {
  dropShadow(cr, o * 0.8, [&] { circlePath(cr, w / 2, h / 2, w * 0.44); });
  softShape(
      cr, [&] { circlePath(cr, w / 2, h / 2, w * 0.44); }, disc, o);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, turn);
  cairo_translate(cr, -toolW / 2, -toolH / 2);
  draw(toolW, toolH);
  cairo_restore(cr);
}

void thermometerThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  thumbOnDisc(cr, w, h, o, pal::Sky, -0.6, w * 0.86, h * 0.24,
              [&](double tw, double th) { thermometerShape(cr, tw, th, o * 0.8); });
}

// ---- cream ---------------------------------------------------------------------------------

// A tube lying down, the nozzle at the left middle, the cap end to the right.
void creamTube(Canvas& c, const Params& p) { creamTubeShape(c.cr(), c.width(), c.height(), p.outline()); }

void creamTubeShape(cairo_t* cr, double w, double h, double o) {
  double cy = h * 0.5;
  roundedRectPath(cr, Box{o + 4, cy - 14, w * 0.16, 28}, 8);
  fillOutline(cr, pal::White, o);
  cairo_move_to(cr, w * 0.16, cy - h * 0.2);
  cairo_line_to(cr, w - o - 8, cy - h * 0.36);
  cairo_line_to(cr, w - o - 8, cy + h * 0.36);
  cairo_line_to(cr, w * 0.16, cy + h * 0.2);
  cairo_close_path(cr);
  fillOutline(cr, pal::Mint, o);
  roundedRectPath(cr, Box{w * 0.88 - o, cy - h * 0.38, w * 0.1, h * 0.76}, 6);
  fillOutline(cr, pal::Leaf, o);
  heart(cr, w * 0.55, cy, h * 0.3, pal::Rose, o * 0.8);
}

void creamThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  thumbOnDisc(cr, w, h, o, pal::Pink, -0.9, w * 0.8, h * 0.44,
              [&](double tw, double th) { creamTubeShape(cr, tw, th, o * 0.8); });
}

void redDot(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width();
  circlePath(cr, w / 2, w / 2, w * 0.36);
  fillOutline(cr, pal::Coral, p.outline() * 0.6);
}

void creamDab(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline() * 0.6, w = c.width(), h = c.height();
  cloudPath(cr, Box{w * 0.1, h * 0.15, w * 0.8, h * 0.7});
  fillOutline(cr, pal::White, o, pal::Mint);
  ellipsePath(cr, w * 0.42, h * 0.38, w * 0.12, h * 0.08);
  setColour(cr, withAlpha(pal::Mint, 0.6));
  cairo_fill(cr);
}

// ---- powder --------------------------------------------------------------------------------

void powderShaker(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  Box body{w * 0.18, h * 0.3, w * 0.64, h * 0.64};
  softPanel(cr, body, 30, pal::Pink, o);
  Box cap{w * 0.24, h * 0.08, w * 0.52, h * 0.24};
  softPanel(cr, cap, 20, pal::White, o);
  for (double x : {0.38, 0.5, 0.62}) {
    circlePath(cr, w * x, h * 0.16, 6);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  }
  starPath(cr, w * 0.5, h * 0.62, w * 0.16, w * 0.07);
  fillOutline(cr, pal::Lemon, o * 0.8);
}

// ---- magnifier -----------------------------------------------------------------------------

// A magnifying glass: the lens upper left, the handle down to the lower right.
void magnifierShape(cairo_t* cr, double w, double h, double o) {
  const double cx = w * 0.38, cy = h * 0.38, r = w * 0.27;
  dropShadow(cr, o, [&] { circlePath(cr, cx, cy, r * 1.2); });
  cairo_move_to(cr, cx + r * 0.9, cy + r * 0.9);
  cairo_line_to(cr, w * 0.88, h * 0.88);
  strokePath(cr, pal::Outline, w * 0.13 + 2 * o);
  cairo_move_to(cr, cx + r * 0.9, cy + r * 0.9);
  cairo_line_to(cr, w * 0.88, h * 0.88);
  strokePath(cr, pal::Brown, w * 0.13);
  cairo_move_to(cr, cx + r * 1.25, cy + r * 1.25);
  cairo_line_to(cr, w * 0.85, h * 0.85);
  strokePath(cr, withAlpha(lightOf(pal::Brown), 0.8), w * 0.03);
  softShape(
      cr,
      [&] {
        circlePath(cr, cx, cy, r * 1.2);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r, 2 * kPi, 0);
      },
      pal::Lavender, o);
  circlePath(cr, cx, cy, r);
  setColour(cr, withAlpha(hex(0xCFEFFF), 0.75));
  cairo_fill_preserve(cr);
  strokePath(cr, pal::Outline, o);
  cairo_arc(cr, cx, cy, r * 0.7, kPi * 1.05, kPi * 1.45);
  strokePath(cr, withAlpha(pal::White, 0.9), w * 0.035);
}

void magnifierThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  thumbOnDisc(cr, w, h, o, pal::Mint, 0, w * 0.8, h * 0.8,
              [&](double tw, double th) { magnifierShape(cr, tw, th, o * 0.8); });
}

// The held magnifier at scale 0.2: the lens upper left, the handle's end at the anchor (0.75, 0.25).
void magnifierUse(Canvas& c, const Params& p) { magnifierShape(c.cr(), c.width(), c.height(), p.outline()); }

// ---- lips ----------------------------------------------------------------------------------

// A kiss: a pair of rosy lips, the bottom middle of the frame where it meets the face.
void lips(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  const double cx = w / 2, cy = h * 0.55, rx = w * 0.4, ry = h * 0.28;
  auto upper = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.7, cy - ry * 0.9, cx - rx * 0.25, cy - ry * 1.2, cx, cy - ry * 0.6);
    cairo_curve_to(cr, cx + rx * 0.25, cy - ry * 1.2, cx + rx * 0.7, cy - ry * 0.9, cx + rx, cy);
    cairo_curve_to(cr, cx + rx * 0.5, cy + ry * 0.1, cx - rx * 0.5, cy + ry * 0.1, cx - rx, cy);
    cairo_close_path(cr);
  };
  auto lower = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.1, cx + rx * 0.5, cy + ry * 0.1, cx + rx, cy);
    cairo_curve_to(cr, cx + rx * 0.7, cy + ry * 1.3, cx - rx * 0.7, cy + ry * 1.3, cx - rx, cy);
    cairo_close_path(cr);
  };
  dropShadow(cr, o, lower);
  softShape(cr, lower, pal::Rose, o);
  softShape(cr, upper, shadeOf(pal::Rose), o);
  ellipsePath(cr, cx - rx * 0.3, cy + ry * 0.5, rx * 0.18, ry * 0.14);
  setColour(cr, withAlpha(pal::White, 0.75));
  cairo_fill(cr);
}

// ---- nail tools ----------------------------------------------------------------------------

// The clipper lies with its jaws at the left middle (the scene tests the tool's left edge
// against the nails) and the lever to the right; `closed` snaps the jaws shut.
void nailClipper(cairo_t* cr, double w, double h, double o, bool closed) {
  double cy = h / 2;
  double gap = closed ? 2 : h * 0.16;
  // Lower arm.
  cairo_move_to(cr, o + 8, cy + 4);
  cairo_line_to(cr, w * 0.86, cy + h * 0.2);
  cairo_line_to(cr, w * 0.86, cy + h * 0.36);
  cairo_line_to(cr, o + 8, cy + h * 0.14);
  cairo_close_path(cr);
  fillOutline(cr, pal::Slate, o);
  // Upper arm.
  cairo_move_to(cr, o + 8, cy - gap);
  cairo_line_to(cr, w * 0.86, cy - h * 0.2);
  cairo_line_to(cr, w * 0.86, cy - h * 0.36);
  cairo_line_to(cr, o + 8, cy - gap - h * 0.12);
  cairo_close_path(cr);
  fillOutline(cr, pal::Grey, o);
  // Lever.
  cairo_move_to(cr, w * 0.3, cy - gap - h * 0.16);
  cairo_line_to(cr, w - o - 6, cy - h * (closed ? 0.28 : 0.42));
  strokePath(cr, pal::Outline, o * 2.6);
  cairo_move_to(cr, w * 0.3, cy - gap - h * 0.16);
  cairo_line_to(cr, w - o - 6, cy - h * (closed ? 0.28 : 0.42));
  strokePath(cr, pal::Lilac, o * 1.2);
  circlePath(cr, w * 0.3, cy - gap - h * 0.14, 10);
  fillOutline(cr, pal::Lavender, o * 0.8);
  circlePath(cr, w * 0.86, cy, h * 0.12);
  fillOutline(cr, pal::Lavender, o);
}

void clipperOpen(Canvas& c, const Params& p) {
  nailClipper(c.cr(), c.width(), c.height(), p.outline(), false);
}
void clipperClosed(Canvas& c, const Params& p) {
  nailClipper(c.cr(), c.width(), c.height(), p.outline(), true);
}

void clipperThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  circlePath(cr, w / 2, h / 2, w * 0.44);
  fillOutline(cr, pal::Lilac, o);
  cairo_save(cr);
  cairo_translate(cr, w * 0.12, h * 0.3);
  cairo_translate(cr, w * 0.38, h * 0.2);
  cairo_rotate(cr, -0.5);
  cairo_translate(cr, -w * 0.38, -h * 0.2);
  nailClipper(cr, w * 0.76, h * 0.4, o * 0.8, false);
  cairo_restore(cr);
}

// A long emery board, upright; the dust hangs from its upper left at (45, 457).
void nailFile(cairo_t* cr, double w, double h, double o) {
  Box board{o + 8, o + 8, w - 2 * o - 16, h - 2 * o - 16};
  roundedRectPath(cr, board, board.w * 0.5);
  fillOutline(cr, pal::Rose, o);
  Box grit{board.x + board.w * 0.18, board.y + board.h * 0.05, board.w * 0.64, board.h * 0.6};
  roundedRectPath(cr, grit, grit.w * 0.5);
  setColour(cr, hex(0xF3A7B8));
  cairo_fill(cr);
  for (int i = 0; i < 40; ++i) {
    double x = grit.x + grit.w * (0.2 + 0.6 * std::fmod(i * 0.618, 1.0));
    double y = grit.y + grit.h * (0.05 + 0.9 * std::fmod(i * 0.377, 1.0));
    circlePath(cr, x, y, 3);
    setColour(cr, withAlpha(pal::White, 0.7));
    cairo_fill(cr);
  }
  Box grip{board.x, board.y + board.h * 0.72, board.w, board.h * 0.26};
  roundedRectPath(cr, grip, board.w * 0.45);
  fillOutline(cr, pal::Lavender, o);
}

void nailFileUse(Canvas& c, const Params& p) { nailFile(c.cr(), c.width(), c.height(), p.outline()); }

void nailFileThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  circlePath(cr, w / 2, h / 2, w * 0.44);
  fillOutline(cr, pal::Mint, o);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, 0.6);
  cairo_translate(cr, -w * 0.14, -h * 0.4);
  nailFile(cr, w * 0.28, h * 0.8, o * 0.8);
  cairo_restore(cr);
}

// ---- nails and the close-up popup ----------------------------------------------------------

// A nail pointing up; `length` is the part of the image it fills from the bottom; `tip` adds
// the long curved point of an uncut nail.
void nailShape(cairo_t* cr, double w, double h, double o, double length, bool tip, Rgba fill) {
  double base = h - o - 4, top = h - o - 4 - (h - 2 * o - 8) * length;
  double l = o + 6, r = w - o - 6;
  cairo_move_to(cr, l, base);
  cairo_line_to(cr, l, top + (r - l) * 0.5);
  if (tip) {
    cairo_curve_to(cr, l, top + (r - l) * 0.1, w * 0.45, top, w * 0.5, top);
    cairo_curve_to(cr, w * 0.55, top, r, top + (r - l) * 0.1, r, top + (r - l) * 0.5);
  } else {
    cairo_curve_to(cr, l, top, r, top, r, top + (r - l) * 0.5);
  }
  cairo_line_to(cr, r, base);
  cairo_close_path(cr);
  fillOutline(cr, fill, o);
  ellipsePath(cr, w * 0.4, top + (base - top) * 0.35, (r - l) * 0.12, (base - top) * 0.18);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

void longNail(Canvas& c, const Params& p) {
  nailShape(c.cr(), c.width(), c.height(), p.outline(), 1.0, true, hex(0xF2E2C4));
}
void cutNail(Canvas& c, const Params& p) {
  nailShape(c.cr(), c.width(), c.height(), p.outline(), 0.5, false, kNail);
}
void filedNail(Canvas& c, const Params& p) {
  nailShape(c.cr(), c.width(), c.height(), p.outline(), 0.46, false, hex(0xFFD6E0));
}
void nailClipping(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  cairo_move_to(cr, o + 4, h - o - 4);
  cairo_curve_to(cr, o + 4, h * 0.2, w * 0.45, o + 4, w * 0.5, o + 4);
  cairo_curve_to(cr, w * 0.55, o + 4, w - o - 4, h * 0.2, w - o - 4, h - o - 4);
  cairo_close_path(cr);
  fillOutline(cr, hex(0xF2E2C4), o);
}

// The paw close-up: a round lens with the paw in it, its four toes under the nail places. The
// image is the size that puts the popup's children (nail centres, origin bottom-left) on the
// paw drawn at scale Item_Scale around (127, 320).
struct NailPlaces {
  double x[4], y[4];
};
const NailPlaces kLeftNails{{930, 1080, 1281.67, 1540}, {1251.33, 1018, 1003, 1164.66}};
const NailPlaces kRightNails{{946.67, 1248.33, 1426.67, 1560}, {1193, 991.33, 1016.33, 1246.33}};
constexpr double kNailHeight = 120;  // the nail image's height

void pawPopup(Canvas& c, const Params& p, const NailPlaces& nails) {
  cairo_t* cr = c.cr();
  double o = p.outline(), h = c.height();
  // Engine y (from the bottom) → image y.
  auto Y = [h](double y) { return h - y; };
  double sx = 0, sy = 0;
  for (int k = 0; k < 4; ++k) {
    sx += nails.x[k] / 4;
    sy += nails.y[k] / 4;
  }
  // The lens sits high enough that its bottom clears the tool tray resting below it, which is
  // drawn above the popup: at Item_Scale the lens reaches down to design y 185 over the tray's
  // thumb at x 385 and no lower than y 165 over its left edge.
  double cx = sx, cy = Y(sy) - 60, r = 400;
  // The lens: rim, glass.
  dropShadow(cr, 20, [&] { circlePath(cr, cx, cy, r + 40); });
  circlePath(cr, cx, cy, r + 40);
  fillOutline(cr, pal::Lavender, o);
  circlePath(cr, cx, cy, r);
  fillOutline(cr, hex(0xFFF9F2), o);
  cairo_save(cr);
  circlePath(cr, cx, cy, r);
  cairo_clip(cr);
  // The paw: one round fur silhouette (a toe bump under each nail merged with a round palm
  // below them and the arm going down out of the lens; all outlines first, then all fills),
  // a pink toe bean under each nail's root and a three-lobed palm pad under the middle toes.
  double toeX[4], toeY[4], midX = 0, lowToe = 0;
  for (int k = 0; k < 4; ++k) {
    toeX[k] = nails.x[k];
    toeY[k] = Y(nails.y[k]) + kNailHeight * 0.5 + 20;
    midX += toeX[k] / 4;
    lowToe = std::max(lowToe, toeY[k]);
  }
  const double palmX = midX, palmY = lowToe + 150;
  auto fur = [&](Rgba colour, double grow) {
    setColour(cr, colour);
    // Each toe joined to the palm by a short, wide stroke of fur.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 230 + 2 * grow);
    for (int k = 0; k < 4; ++k) {
      cairo_move_to(cr, toeX[k], toeY[k]);
      cairo_line_to(cr, palmX + (toeX[k] - palmX) * 0.35, palmY - 60);
    }
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      circlePath(cr, toeX[k], toeY[k], 125 + grow);
      cairo_fill(cr);
    }
    ellipsePath(cr, palmX, palmY + 420, 300 + grow, 380 + grow);  // the arm, down out of the lens
    cairo_fill(cr);
    ellipsePath(cr, palmX, palmY - 60, 420 + grow, 330 + grow);
    cairo_fill(cr);
  };
  fur(pal::Outline, o);
  fur(kFur, 0);
  // Soft fur shading toward the bottom and a rim of light along the top.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, lowToe, 0, palmY + 420);
  Rgba dark = shadeOf(kFur);
  cairo_pattern_add_color_stop_rgba(shade, 0, dark.r, dark.g, dark.b, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, dark.r, dark.g, dark.b, 0.7);
  cairo_set_source(cr, shade);
  ellipsePath(cr, palmX, palmY - 60, 420, 330);
  cairo_fill(cr);
  ellipsePath(cr, palmX, palmY + 420, 300, 380);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // The fur seams between the toes.
  for (int k = 0; k < 3; ++k) {
    double x = (toeX[k] + toeX[k + 1]) / 2, y = (toeY[k] + toeY[k + 1]) / 2 + 70;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + (palmX - x) * 0.12, y + 80);
    strokePath(cr, withAlpha(pal::Outline, 0.6), o * 0.8);
  }
  for (int k = 0; k < 4; ++k) {
    ellipsePath(cr, toeX[k], toeY[k] + 10, 56, 50);
    fillOutline(cr, kPad, o * 0.7);
    ellipsePath(cr, toeX[k] - 16, toeY[k] - 6, 18, 12);
    setColour(cr, withAlpha(pal::White, 0.7));
    cairo_fill(cr);
  }
  // The palm pad: three lobes along the bottom under a rounded top, between and below the two
  // middle toes, inside the lens.
  {
    const double padX = (toeX[1] + toeX[2]) / 2, py = lowToe + 95;
    cairo_save(cr);
    cairo_translate(cr, padX, py);
    cairo_scale(cr, 0.36, 0.36);
    cairo_translate(cr, -padX, -py);
    const double palmX = padX;
    cairo_new_path(cr);
    cairo_move_to(cr, palmX - 190, py + 70);
    cairo_curve_to(cr, palmX - 200, py - 90, palmX - 70, py - 130, palmX, py - 130);
    cairo_curve_to(cr, palmX + 70, py - 130, palmX + 200, py - 90, palmX + 190, py + 70);
    cairo_curve_to(cr, palmX + 185, py + 150, palmX + 90, py + 140, palmX + 60, py + 110);
    cairo_curve_to(cr, palmX + 40, py + 160, palmX - 40, py + 160, palmX - 60, py + 110);
    cairo_curve_to(cr, palmX - 90, py + 140, palmX - 185, py + 150, palmX - 190, py + 70);
    cairo_close_path(cr);
    fillOutline(cr, kPad, o * 0.8);
    ellipsePath(cr, palmX - 60, py - 70, 50, 24);
    setColour(cr, withAlpha(pal::White, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Glass shine.
  cairo_arc(cr, cx, cy, r - 40, kPi * 1.1, kPi * 1.4);
  strokePath(cr, withAlpha(pal::White, 0.8), 26);
}

void leftPawPopup(Canvas& c, const Params& p) { pawPopup(c, p, kLeftNails); }
void rightPawPopup(Canvas& c, const Params& p) { pawPopup(c, p, kRightNails); }

// ---- dustbin -------------------------------------------------------------------------------

// The back of the bin: its inside wall, seen through the opening. The diaper falls from
// (155, 388) above the rim to (155, 250) inside.
void trashBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width();
  ellipsePath(cr, w / 2, 76, w / 2 - o - 8, 40);
  fillOutline(cr, shadeOf(pal::Leaf), o);
}

void trashFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  double top = 76;
  cairo_move_to(cr, o + 8, top);
  cairo_line_to(cr, w - o - 8, top);
  cairo_line_to(cr, w - 36, h - o - 8);
  cairo_line_to(cr, 36, h - o - 8);
  cairo_close_path(cr);
  fillOutline(cr, pal::Green, o);
  for (double x : {0.3, 0.5, 0.7}) {
    cairo_move_to(cr, w * x, top + 60);
    cairo_line_to(cr, w * (0.5 + (x - 0.5) * 0.8), h - 50);
    strokePath(cr, withAlpha(shadeOf(pal::Green), 0.8), o * 1.6);
  }
  // The rim: the front half of the opening's ellipse.
  cairo_save(cr);
  cairo_rectangle(cr, 0, top, w, 60);
  cairo_clip(cr);
  ellipsePath(cr, w / 2, top, w / 2 - o - 8, 40);
  cairo_set_line_width(cr, 26);
  setColour(cr, pal::Outline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 14);
  setColour(cr, pal::Leaf);
  cairo_stroke(cr);
  cairo_restore(cr);
  recycleSign(cr, w / 2, h * 0.62, 30, o);
}

// ---- food ----------------------------------------------------------------------------------

void table(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  for (double x : {0.14, 0.82}) {
    roundedRectPath(cr, Box{w * x, 40, 36, h - 50}, 12);
    fillOutline(cr, pal::Brown, o);
  }
  Box top{o + 6, o + 10, w - 2 * o - 12, 64};
  softPanel(cr, top, 28, pal::Wood, o);
  Box cloth{w * 0.3, o + 10, w * 0.4, 90};
  roundedRectPath(cr, cloth, 16);
  fillOutline(cr, pal::Pink, o * 0.8);
}

// A tall bag of kibble standing on the table. The frame reaches 70 px below the bag's bottom
// (the table top, at the frame's centre (965, 354) less 72 points) so that the frame's centre
// stays where the scene puts it while the bag rises to 110 points above that centre, where the
// pouring hint starts.
void foodPacket(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width();
  const double top = o + 8, bottom = c.height() - 70, h = bottom - top;
  dropShadow(cr, 8, [&] { roundedRectPath(cr, Box{w * 0.1, top + h * 0.1, w * 0.8, h * 0.9}, 18); });
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.16, top + h * 0.08);
        cairo_line_to(cr, w * 0.84, top + h * 0.08);
        cairo_line_to(cr, w * 0.9, bottom);
        cairo_line_to(cr, w * 0.1, bottom);
        cairo_close_path(cr);
      },
      pal::Orange, o);
  // Crimped top.
  softPanel(cr, Box{w * 0.14, top, w * 0.72, h * 0.1}, 8, pal::Lemon, o);
  for (double x = w * 0.22; x < w * 0.8; x += 18) {
    cairo_move_to(cr, x, top + 6);
    cairo_line_to(cr, x, top + h * 0.1 - 6);
  }
  strokePath(cr, withAlpha(shadeOf(pal::Lemon), 0.9), o * 0.5);
  // A round label with a fish on it.
  const double cx = w * 0.5, cy = top + h * 0.55, r = w * 0.3;
  circlePath(cr, cx, cy, r);
  fillOutline(cr, pal::White, o * 0.8);
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.62, cy);
        cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.5, cx + r * 0.3, cy - r * 0.45, cx + r * 0.42, cy);
        cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.45, cx - r * 0.3, cy + r * 0.5, cx - r * 0.62, cy);
        cairo_close_path(cr);
      },
      pal::Sky, o * 0.7);
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * 0.36, cy);
        cairo_line_to(cr, cx + r * 0.72, cy - r * 0.32);
        cairo_line_to(cr, cx + r * 0.72, cy + r * 0.32);
        cairo_close_path(cr);
      },
      pal::Blue, o * 0.7);
  circlePath(cr, cx - r * 0.32, cy - r * 0.06, r * 0.07);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  ellipsePath(cr, w * 0.3, top + h * 0.25, w * 0.05, h * 0.08);
  setColour(cr, withAlpha(pal::White, 0.6));
  cairo_fill(cr);
}

void bowlShape(cairo_t* cr, double w, double h, double o) {
  double rimY = h * 0.36;
  cairo_move_to(cr, o + 6, rimY);
  cairo_curve_to(cr, o + 6, h * 0.9, w * 0.25, h - o - 6, w / 2, h - o - 6);
  cairo_curve_to(cr, w * 0.75, h - o - 6, w - o - 6, h * 0.9, w - o - 6, rimY);
  cairo_close_path(cr);
  fillOutline(cr, pal::Sky, o);
  pawPrint(cr, w / 2, h * 0.68, h * 0.2, pal::White, 0);
}

void bowl(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  ellipsePath(cr, w / 2, h * 0.36, w / 2 - o - 6, h * 0.14);
  fillOutline(cr, shadeOf(pal::Sky), o);
  bowlShape(cr, w, h, o);
}

// The kibble in the bowl, drawn over the bowl at the same size; frame n of 4 (4 = full).
void bowlFood(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline() * 0.7, w = c.width(), h = c.height();
  double fill = p.number / 4.0;
  double top = h * 0.36 - h * 0.16 * fill;
  cairo_save(cr);
  ellipsePath(cr, w / 2, h * 0.36, w / 2 - 16, h * 0.13);
  cairo_rectangle(cr, 12, top - 30, w - 24, h * 0.36 - top + 30);
  cairo_clip(cr);
  int count = 6 + p.number * 7;
  for (int i = 0; i < count; ++i) {
    double u = std::fmod(i * 0.618034, 1.0), v = std::fmod(i * 0.414214, 1.0);
    double x = w * (0.14 + 0.72 * u);
    double y = h * 0.36 + h * 0.06 - (h * 0.36 - top + h * 0.06) * v;
    ellipsePath(cr, x, y, 16, 12);
    fillOutline(cr, i % 3 ? pal::Brown : pal::Orange, o);
  }
  cairo_restore(cr);
}

const RecipeTable table_(
    "Care_View",
    {
        {"CRV_CareBg.png", kBackgroundWidth, kBackgroundHeight, careBackground, Params().shownAt(1),
         "scale 1 at (320, 568), the common background size; floor at y 250 under the kitten"},
        {"CRV_DishHand.png", 480, 300, dishHand, Params(),
         "the tray at Item_Scale resting at (G + 500, 115): 288 x 180 points; the dish under the thumbs at x "
         "395-470"},
        {"CRV_Diaper_1.png", 300, 200, cleanDiaper, Params().shownAt(0.2),
         "the hidden nose hit area at scale 0.2: 60 x 40 points over the nose at (313, 618)"},
        {"CRV_Diaper_2.png", 236, 130, dirtyDiaper, Params(),
         "the dirty diaper at Item_Scale: 142 x 78 points over the kitten's diaper at (319, 342); also the "
         "bin's diaper"},
        {"CRV_Diaper_3.png", 220, 150, cleanDiaper, Params(),
         "clean diaper in the tray and in hand: 132 x 90 points"},
        {"CRV_TowelThumb.png", 200, 180, towel, Params().base(pal::Aqua), "tray tool: 120 x 108 points"},
        {"CRV_TowelUse.png", 200, 180, towel, Params().base(pal::Aqua),
         "held by its centre; its 50-point centre square rubs the nose"},
        {"CRV_TempratureThumb.png", 200, 200, thermometerThumb, Params(),
         "tray tool, anchor (0.8, 0.5): 120 points"},
        {"CRV_TempratureUse.png", 420, 110, thermometer, Params(),
         "held at (0.8, 0.5): tip at the left middle meets the mouth; the read-out sits at (360, 55)"},
        {"CRV_CreamThumb.png", 190, 200, creamThumb, Params(),
         "tray tool, anchor (0.6, 0): 114 x 120 points"},
        {"CRV_CreamUse.png", 260, 150, creamTube, Params(),
         "held at (0.6, 0): the nozzle at the left middle, where the 20 x 30 test looks"},
        {"CRV_Red_Dot.png", 60, 60, redDot, Params(), "wound hit area: 36 points around each wound"},
        {"CRV_Tube_Cream.png", 70, 60, creamDab, Params(), "the dab of cream on a wound: 42 x 36 points"},
        {"CRV_PowderThumb.png", 200, 240, powderShaker, Params(), "tray tool: 120 x 144 points"},
        {"CRV_PowderUse.png", 200, 240, powderShaker, Params(), "held by its centre, tipped over the kitten"},
        {"CRV_MagnifireThumb.png", 200, 200, magnifierThumb, Params(), "tray tool: 120 points"},
        {"CRV_MagnifireUse.png", 600, 600, magnifierUse, Params().shownAt(0.2),
         "held at scale 0.2 by the handle (0.75, 0.25): 120 points, the lens upper left"},
        {"CRV_NailCutThumb.png", 200, 200, clipperThumb, Params(), "tray tool: 120 points"},
        {"CRV_NailCutUse_1.png", 300, 150, clipperOpen, Params(),
         "held at (0.7, 0.5): the jaws at the left middle, where the 80 x 70 test looks"},
        {"CRV_NailCutUse_2.png", 300, 150, clipperClosed, Params(), "the same, jaws shut for 0.1 s per cut"},
        {"CRV_NailTrimThumb.png", 200, 200, nailFileThumb, Params(), "tray tool: 120 points"},
        {"CRV_NailTrimUse.png", 150, 520, nailFileUse, Params(),
         "held at (0.5, 0.3): 90 x 312 points, tall enough for the dust at (45, 457)"},
        {"CRV_L_Nail_Popup.png", 1900, 1982, leftPawPopup, Params(),
         "at Item_Scale around (127, 320): the nail children at (930..1540, 1003..1251) land on the "
         "clippings' places"},
        {"CRV_R_Nail_Popup.png", 1900, 1982, rightPawPopup, Params(),
         "the right paw, same frame as the left"},
        {"CRV_Cut_Nail_1.png", 80, 120, longNail, Params(),
         "a long nail in the popup; its unscaled 80 x 120 size is the nail's hit rectangle"},
        {"CRV_Cut_Nail_2.png", 80, 120, cutNail, Params(), "the cut nail, same frame"},
        {"CRV_Cut_Nail_3.png", 80, 80, nailClipping, Params(), "the falling tip at Item_Scale"},
        {"CRV_Cut_Nail_4.png", 80, 120, filedNail, Params(), "the filed nail, faded in over the cut one"},
        {"SLV_LipsThumb.png", 200, 180, lips, Params(), "tray tool: 120 x 108 points"},
        {"SLV_LipsUse.png", 200, 180, lips, Params(), "held at its bottom centre onto the face"},
        {"SLPNG_TrashBack.png", 310, 330, trashBack, Params(),
         "the dustbin at Item_Scale resting at (515, 155): its mouth spans (453..587, 217..270)"},
        {"SLPNG_TrashFront.png", 310, 330, trashFront, Params(), "drawn over the falling diaper, same frame"},
        {"CRV_Table.png", 620, 280, table, Params(),
         "at Item_Scale at (320, 225): the top at y 270-309 carries the bowl at x 225 and the packet at x "
         "465"},
        {"CRV_FoodPacket.png", 180, 380, foodPacket, Params(),
         "108 x 228 points at (965, 354): the bag from the table top up to 110 points above its centre, "
         "where the "
         "pouring hint starts; poured tipped to the left"},
        {"CRV_Food_Bwl.png", 280, 170, bowl, Params(), "168 x 102 points at (225, 325)"},
        {"CRV_Food_Anim_1.png", 280, 170, bowlFood, Params().n(1),
         "kibble over the bowl, same frame; 1 of 4"},
        {"CRV_Food_Anim_2.png", 280, 170, bowlFood, Params().n(2), "2 of 4"},
        {"CRV_Food_Anim_3.png", 280, 170, bowlFood, Params().n(3), "3 of 4"},
        {"CRV_Food_Anim_4.png", 280, 170, bowlFood, Params().n(4), "4 of 4: a full bowl"},
    });

}  // namespace
}  // namespace mew::art
