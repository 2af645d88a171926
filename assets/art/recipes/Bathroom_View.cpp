// The bathroom hub (level 1, second scene): the tiled bathroom, the wash-basin with its mirror
// on the left and the bath-tub on the right, each a sprite of its own that the player taps.
//
// Sizes follow the scene's coordinates: the basin at Item_Scale at (129, 472) reaches the tap
// hint 120 points above its centre with its mirror; the tub at (494, 336) holds the hint 25
// points left of and 10 above its centre.
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

const Rgba kTile = hex(0xD7F1F4);
const Rgba kPorcelain = hex(0xFBFDFF);

void tiles(cairo_t* cr, double w, double top, double bottom, double size, Rgba colour, double o) {
  setColour(cr, colour);
  cairo_rectangle(cr, 0, top, w, bottom - top);
  cairo_fill(cr);
  for (double x = 0; x <= w; x += size) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
  }
  for (double y = top; y <= bottom; y += size) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  strokePath(cr, withAlpha(pal::White, 0.9), o * 0.8);
}

void bathroom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  DesignFrame f{w, h};
  tiles(cr, w, 0, f.y(260), 72, kTile, o);
  // The floor in big lilac tiles, the skirting between.
  tiles(cr, w, f.y(260), h, 110, hex(0xE6DDF6), o);
  cairo_rectangle(cr, 0, f.y(270), w, 20);
  fillOutline(cr, pal::Lilac, o);
  // A small round window high up and a towel rail between basin and tub.
  circlePath(cr, f.x(330), f.y(1000), 80);
  fillOutline(cr, pal::Sky, o);
  cloudPath(cr, Box{f.x(280), f.y(1010), 90, 40});
  fillOutline(cr, pal::White, o * 0.7);
  roundedRectPath(cr, Box{f.x(250), f.y(760), 160, 16}, 8);
  fillOutline(cr, pal::Slate, o);
  Box towel{f.x(270), f.y(750), 120, 150};
  softShape(
      cr, [&] { roundedRectPath(cr, towel, 14); }, pal::Pink, o);
  for (double y : {40.0, 110.0}) {
    cairo_move_to(cr, towel.x + 8, towel.y + y);
    cairo_line_to(cr, towel.x + towel.w - 8, towel.y + y);
  }
  strokePath(cr, withAlpha(pal::White, 0.8), o);
  // A bath mat in front of the tub.
  Box mat{f.x(330), f.y(120), 260, 70};
  softShape(
      cr, [&] { roundedRectPath(cr, mat, 30); }, pal::Mint, o);
}

// The basin on its pedestal with the mirror above it.
void washbasin(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box mirror{w * 0.16, o + 6, w * 0.68, h * 0.36};
  softShape(
      cr, [&] { roundedRectPath(cr, mirror, 60); }, pal::Sky, o);
  cairo_move_to(cr, mirror.x + 40, mirror.y + 110);
  cairo_line_to(cr, mirror.x + 100, mirror.y + 50);
  strokePath(cr, withAlpha(pal::White, 0.8), o * 2);
  // Pedestal, bowl and the tap on the rim.
  Box pedestal{w * 0.38, h * 0.62, w * 0.24, h * 0.36 - o};
  softShape(
      cr, [&] { roundedRectPath(cr, pedestal, 24); }, kPorcelain, o);
  roundedRectPath(cr, Box{w * 0.47, h * 0.43, 26, 50}, 10);
  fillOutline(cr, pal::Slate, o);
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, o + 8, h * 0.5);
        cairo_line_to(cr, w - o - 8, h * 0.5);
        cairo_curve_to(cr, w - o - 8, h * 0.62, w * 0.7, h * 0.68, w / 2, h * 0.68);
        cairo_curve_to(cr, w * 0.3, h * 0.68, o + 8, h * 0.62, o + 8, h * 0.5);
        cairo_close_path(cr);
      },
      kPorcelain, o);
  ellipsePath(cr, w / 2, h * 0.5, w / 2 - o - 8, 18);
  fillOutline(cr, hex(0xC9E8F2), o);
}

void bathTub(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // Claw feet, then the tub body, its rim and the bubbles over it.
  for (double x : {w * 0.2, w * 0.8}) {
    ellipsePath(cr, x, h - 40, 36, 30);
    fillOutline(cr, pal::Lemon, o);
  }
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, o + 10, h * 0.35);
        cairo_line_to(cr, w - o - 10, h * 0.35);
        cairo_curve_to(cr, w - o - 20, h * 0.8, w * 0.8, h - 60, w / 2, h - 60);
        cairo_curve_to(cr, w * 0.2, h - 60, o + 20, h * 0.8, o + 10, h * 0.35);
        cairo_close_path(cr);
      },
      hex(0xFFE1EC), o);
  roundedRectPath(cr, Box{o + 4, h * 0.3, w - 2 * o - 8, 40}, 20);
  fillOutline(cr, kPorcelain, o);
  for (int i = 0; i < 6; ++i) {
    circlePath(cr, w * (0.2 + 0.12 * i), h * 0.28 - (i % 2) * 18, 30 + (i % 3) * 8);
    fillOutline(cr, pal::White, o * 0.7);
  }
  // The tap and shower pipe on the left end.
  roundedRectPath(cr, Box{w * 0.06, h * 0.04, 24, h * 0.24}, 12);
  fillOutline(cr, pal::Slate, o);
  ellipsePath(cr, w * 0.06 + 12, h * 0.05, 40, 20);
  fillOutline(cr, pal::Grey, o);
}

const RecipeTable table(
    "Bathroom_View",
    {
        {"BTRM_BathroomBg.png", kBackgroundWidth, kBackgroundHeight, bathroom, Params().shownAt(1),
         "scale 1 at (320, 568): tiled wall, floor below y 260, a towel rail between the basin and the tub"},
        {"BTRM_Washbasin.png", 260, 480, washbasin, Params(),
         "at Item_Scale at (129, 472): 156 x 288 points, the mirror reaching the hint at (129, 592)"},
        {"BTRM_Bath.png", 520, 380, bathTub, Params(),
         "at Item_Scale at (494, 336): 312 x 228 points, holding the hint at (469, 346)"},
    });

}  // namespace
}  // namespace mew::art
