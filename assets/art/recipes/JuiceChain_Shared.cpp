// Images of the kitchen that the juice chain shares with the fish cutting and eating scenes:
// the kitchen background, the cutting board, the knife, the side plate, and the juice glass with
// its straw and its eight fill levels. One table holds them so that each name is made once.
//
// Sizes follow the coordinates of the scenes. The board is shown at scale 1 at (258, 235) and
// holds the fruit from x 87 to 345. The knife (Item_Scale) stands with its centre 36 points left
// of the cut line it stands on and reaches 120 points above its centre, where the press starts:
// 160 × 440 px, the edge at image x 140, the handle on top. The side plate (Item_Scale) rests
// at (594, 83) and carries its fruit at (270, 282) in its space = design (499, 156): 856 × 320.
// The glass (Item_Scale) is 290 × 430 with its front and juice at the centre (145, 215) and its
// mouth at image y 335 (design 375 with the glass at (306, 303), on the mouth area from y 333
// to 383); the straw at (162, 243) reaches 60 points above the rim.
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kSteel = hex(0xE4E9F2);
const Rgba kJuice = hex(0xFFC76B);

// ---- the kitchen ---------------------------------------------------------------------------

void kitchen(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = p.outline();
  DesignFrame f{w, h};
  // Tiled wall.
  verticalGradient(cr, w, f.y(430), hex(0xFFF1E0), hex(0xFFE1CC));
  for (double y = f.y(430); y > 0; y -= 72)
    for (double x = std::fmod(y, 144.0) > 1 ? -36 : 0; x < w; x += 72) {
      roundedRectPath(cr, Box{x + 4, y - 68, 64, 64}, 10);
      setColour(cr, withAlpha(pal::White, 0.35));
      cairo_fill(cr);
    }
  // A window with a sunny sky, and a shelf with jars below the panel's corner buttons.
  window(cr, Box{f.x(330), f.y(1050), 230, 210}, pal::Sky, pal::Mint, o);
  Box shelf{f.x(40), f.y(690), 220, 20};
  shadedShape(
      cr, [&] { roundedRectPath(cr, shelf, 8); }, pal::Wood, o, shelf.y, shelf.y + shelf.h);
  const Rgba jar[] = {pal::Pink, pal::Lemon, pal::Mint};
  for (int k = 0; k < 3; ++k) {
    Box b{f.x(60 + 68 * k), f.y(690) - 70, 52, 70};
    shadedShape(
        cr, [&] { roundedRectPath(cr, b, 14); }, jar[k], o, b.y, b.y + b.h);
    roundedRectPath(cr, Box{b.x - 4, b.y - 12, b.w + 8, 16}, 6);
    fillOutline(cr, pal::Lavender, o);
  }
  // The counter top and its front.
  const double top = f.y(430), edge = f.y(60);
  cairo_rectangle(cr, 0, top, w, edge - top);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, edge);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.85, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.89, 0.73, 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_move_to(cr, 0, top);
  cairo_line_to(cr, w, top);
  strokePath(cr, pal::Outline, o);
  for (double y = top + 60; y < edge; y += 70) {
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y + 8, w * 0.6, y - 8, w, y + 4);
    strokePath(cr, withAlpha(pal::Brown, 0.25), 3);
  }
  cairo_rectangle(cr, 0, edge, w, h - edge);
  setColour(cr, pal::Lilac);
  cairo_fill(cr);
  cairo_move_to(cr, 0, edge);
  cairo_line_to(cr, w, edge);
  strokePath(cr, pal::Outline, o);
  for (double x = f.x(-100); x < w; x += 216) {
    roundedRectPath(cr, Box{x, edge + 24, 196, h - edge}, 16);
    fillOutline(cr, lightOf(pal::Lilac), o * 0.8);
    roundedRectPath(cr, Box{x + 78, edge + 44, 40, 12}, 6);
    fillOutline(cr, pal::Lemon, o * 0.6);
  }
}

void board(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = p.outline();
  Box b{o + 2, o + 2, w - 2 * o - 4 - 40, h - 2 * o - 10};
  // A handle with a hole on the right end.
  auto path = [&] {
    roundedRectPath(cr, b, 36);
    cairo_new_sub_path(cr);
    roundedRectPath(cr, Box{b.x + b.w - 20, h / 2 - 40, 56, 80}, 30);
  };
  shadedShape(cr, path, pal::Wood, o, b.y, b.y + b.h, o * 1.2, 0.25);
  circlePath(cr, b.x + b.w + 12, h / 2, 14);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  // Grain lines.
  for (int k = 1; k <= 5; ++k) {
    const double y = b.y + b.h * k / 6.0;
    cairo_move_to(cr, b.x + 30, y);
    cairo_curve_to(cr, b.x + b.w * 0.3, y - 10, b.x + b.w * 0.6, y + 10, b.x + b.w - 30, y);
    strokePath(cr, withAlpha(pal::Brown, 0.3), 3);
  }
}

void knife(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  // Blade: spine on the left, the edge at x 140, the point at the bottom.
  auto blade = [&] {
    cairo_move_to(cr, 56, 168);
    cairo_line_to(cr, 140, 168);
    cairo_line_to(cr, 140, 330);
    cairo_curve_to(cr, 140, 380, 110, 420, 66, 432);
    cairo_line_to(cr, 56, 400);
    cairo_close_path(cr);
  };
  shadedShape(cr, blade, kSteel, o, 168, 432, o * 0.8, 0.5);
  cairo_move_to(cr, 132, 176);
  cairo_line_to(cr, 132, 330);
  cairo_curve_to(cr, 132, 372, 106, 408, 72, 422);
  strokePath(cr, withAlpha(pal::White, 0.9), 5);
  // Bolster and handle with rivets.
  Box bolster{48, 150, 100, 24};
  shadedShape(
      cr, [&] { roundedRectPath(cr, bolster, 8); }, pal::Slate, o, bolster.y, bolster.y + bolster.h, 0);
  Box handle{58, o + 4, 80, 152 - o};
  shadedShape(
      cr, [&] { roundedRectPath(cr, handle, 28); }, pal::Coral, o, handle.y, handle.y + handle.h, 0);
  for (double y : {44.0, 96.0}) {
    circlePath(cr, 98, y, 9);
    fillOutline(cr, pal::Cream, o * 0.6);
  }
}

void sidePlate(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = p.outline();
  const double cx = w / 2, cy = h / 2 - 6, rx = w / 2 - o - 4, ry = h / 2 - o - 14;
  shadedShape(
      cr, [&] { ellipsePath(cr, cx, cy, rx, ry); }, pal::Sky, o, cy - ry, cy + ry, o * 2, 0.3);
  ellipsePath(cr, cx, cy - 6, rx * 0.8, ry * 0.68);
  fillOutline(cr, lightOf(pal::Sky), o * 0.7);
  ellipsePath(cr, cx, cy - 6, rx * 0.8, ry * 0.68);
  cairo_save(cr);
  cairo_clip(cr);
  ellipsePath(cr, cx - rx * 0.25, cy - ry * 0.45, rx * 0.3, ry * 0.12);
  setColour(cr, withAlpha(pal::White, 0.5));
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- the juice glass -----------------------------------------------------------------------

// The glass's body in image pixels (y down): bottom at y 420, rim at y 95 (image y-up 335).
constexpr double kGlassTop = 95, kGlassBottom = 420;
constexpr double kTopLeft = 22, kTopRight = 268, kBottomLeft = 58, kBottomRight = 232;

void glassPath(cairo_t* cr, double inset) {
  cairo_move_to(cr, kTopLeft + inset, kGlassTop);
  cairo_line_to(cr, kTopRight - inset, kGlassTop);
  cairo_line_to(cr, kBottomRight - inset, kGlassBottom - 16 - inset);
  cairo_curve_to(cr, kBottomRight - inset, kGlassBottom - inset, kBottomLeft + inset, kGlassBottom - inset,
                 kBottomLeft + inset, kGlassBottom - 16 - inset);
  cairo_close_path(cr);
}

void glassBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  dropShadow(cr, o, [&] { glassPath(cr, 0); });
  glassPath(cr, 0);
  setColour(cr, withAlpha(pal::Sky, 0.45));
  cairo_fill(cr);
  // The inside back of the rim.
  ellipsePath(cr, (kTopLeft + kTopRight) / 2, kGlassTop, (kTopRight - kTopLeft) / 2, 16);
  fillOutline(cr, withAlpha(lightOf(pal::Sky), 0.8), o * 0.7);
}

void glassFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  // A clear front: a thick base, two sheen streaks, the front of the rim and the outline.
  cairo_save(cr);
  glassPath(cr, 0);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, kGlassBottom - 34, c.width(), 40);
  setColour(cr, withAlpha(pal::White, 0.55));
  cairo_fill(cr);
  cairo_move_to(cr, 52, kGlassTop + 30);
  cairo_line_to(cr, 76, kGlassBottom - 50);
  strokePath(cr, withAlpha(pal::White, 0.7), 14);
  cairo_move_to(cr, 98, kGlassTop + 40);
  cairo_line_to(cr, 108, kGlassTop + 130);
  strokePath(cr, withAlpha(pal::White, 0.6), 7);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, (kTopLeft + kTopRight) / 2, kGlassTop);
  cairo_scale(cr, (kTopRight - kTopLeft) / 2, 16);
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  strokePath(cr, pal::Outline, o * 0.7);
  glassPath(cr, 0);
  strokePath(cr, pal::Outline, o);
}

// Fill level n of 8: juice up to a share of the glass, with its surface.
void glassJuice(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double full = kGlassTop + 36;
  const double level = kGlassBottom - 20 - (kGlassBottom - 20 - full) * p.number / 8.0;
  cairo_save(cr);
  glassPath(cr, o * 0.6);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, level, c.width(), c.height());
  cairo_pattern_t* g = cairo_pattern_create_linear(0, level, 0, kGlassBottom);
  // A little see-through, so that the straw shows in the juice.
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85, 0.45, 0.88);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.98, 0.62, 0.30, 0.92);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The surface, as wide as the glass at that height.
  const double t = (level - kGlassTop) / (kGlassBottom - kGlassTop);
  const double left = kTopLeft + (kBottomLeft - kTopLeft) * t,
               right = kTopRight + (kBottomRight - kTopRight) * t;
  ellipsePath(cr, (left + right) / 2, level, (right - left) / 2, 12);
  setColour(cr, lightOf(kJuice));
  cairo_fill(cr);
  for (int k = 0; k < p.number; ++k) {
    circlePath(cr, 90 + 37 * ((k * 3) % 5), level + 40 + 30 * (k % 3), 6 + k % 3);
    setColour(cr, withAlpha(pal::White, 0.45));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void straw(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{w / 2 - 10, o + 2, 20, h - 2 * o - 4};
  auto path = [&] { roundedRectPath(cr, b, 10); };
  shadedShape(cr, path, pal::White, 0, b.y, b.y + b.h, 0, 0);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  for (double y = b.y - 20; y < b.y + b.h; y += 34) {
    cairo_move_to(cr, b.x - 4, y + 16);
    cairo_line_to(cr, b.x + b.w + 4, y);
    strokePath(cr, pal::Rose, 12);
  }
  cairo_restore(cr);
  path();
  strokePath(cr, pal::Outline, o * 0.8);
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"FCV_BG.png", kBackgroundWidth, kBackgroundHeight, kitchen, Params().shownAt(1),
       "scale 1 at (320, 568), the common background size; the counter top reaches design y 430"},
      {"FCV_Cutting_Bord.png", 460, 300, board, Params().shownAt(1),
       "scale 1 at (258, 235): design x 28 to 488, y 85 to 385, under every fruit part"},
      {"FCV_knife_Thumb.png", 160, 440, knife, Params(),
       "Item_Scale: 96 × 264 points; the edge 36 points right of the centre, over the cut line; "
       "the press hint 120 points above the centre lands on the handle"},
      {"ETV_Side_Plate.png", 856, 320, sidePlate, Params(),
       "Item_Scale at (594, 83): its fruit at (270, 282) in its space is design (499, 156)"},
      {"ETV_Juice_Glass_back.png", 290, 430, glassBack, Params(),
       "Item_Scale; front and juice at the centre (145, 215); rim at image y 335"},
      {"ETV_Juice_Glass_Front.png", 290, 430, glassFront, Params(),
       "as the glass's back, drawn over the juice"},
      {"ETV_Juice_Glass_Straw.png", 44, 360, straw, Params(),
       "in the glass at (162, 243): from near the bottom to 60 points above the rim"},
  };
  for (int n = 1; n <= 8; ++n)
    r.push_back({"ETV_Glass_Juice_" + std::to_string(n) + ".png", 290, 430, glassJuice, Params().n(n),
                 "the glass's size, at its centre: fill level " + std::to_string(n) + " of 8"});
  return r;
}

const RecipeTable table("JuiceChain_Shared", recipes());

}  // namespace
}  // namespace mew::art
