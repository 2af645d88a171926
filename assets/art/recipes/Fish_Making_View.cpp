// The fish-cooking scene (level 3, third scene): the plate (also used at the table), the salt
// and the pepper on a piece, the salt and pepper shakers, the lemon half whole and squeezed, and
// a drop of lemon juice. The kitchen and the cut piece are drawn with the cutting scene.
//
// Sizes follow the scene's coordinates. The plate is shown at Item_Scale at (315, 216) under
// pieces at x 235 to 362, and at the table with pieces at (180 .. 396, 120) of its own space:
// 580 x 240 px. The salt and pepper layers are children of a piece at (139, 84) and (161, 84),
// covering its fillet. A shaker is dragged by its bottom centre and its seasoning is emitted at
// (92, 286) of its image, the holes in its cap: 184 x 300 px. The lemon is squeezed 39 points
// below its drops, so the drops leave its lower half: 200 x 200 px.
#include <cmath>
#include <string>
#include <vector>

#include "assets/art/recipes/MealShapes.h"
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

const Rgba kPepper = hex(0x5A4A52);
const Rgba kLemon = hex(0xFFE36E);

void plateImage(Canvas& c, const Params& p) {
  const double o = p.outline();
  meal::plate(c.cr(), Box{o + 4, o + 4, c.width() - 2 * o - 8, c.height() - 2 * o - 18}, o);
}

// Specks of seasoning over a fillet; p.colour is the speck colour.
void seasoning(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  Rng rng(p.number);
  for (int i = 0; i < 46; ++i) {
    const double x = rng.uniform(w * 0.12, w * 0.88), y = rng.uniform(h * 0.18, h * 0.82);
    circlePath(cr, x, y, rng.uniform(3.5, 6.5));
    setColour(cr, p.colour);
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(pal::Outline, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// A shaker standing on its bottom edge, cap with holes at the top (around y 14 from the top).
void shaker(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  Box body{28, 96, w - 56, h - 106};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, body, 34); });
  roundedRectPath(cr, body, 34);
  fillOutline(cr, pal::White, o);
  {
    CairoSave keep(cr);
    roundedRectPath(cr, body, 34);
    cairo_clip(cr);
    roundedRectPath(cr, Box{body.x, body.y + body.h * 0.35, body.w, body.h}, 0);
    setColour(cr, withAlpha(p.colour, 0.9));
    cairo_fill(cr);
    roundedRectPath(cr, Box{body.x + 14, body.y + 14, 16, body.h - 40}, 8);
    setColour(cr, withAlpha(pal::White, 0.7));
    cairo_fill(cr);
  }
  // Label with a letter: S for salt, P for pepper.
  circlePath(cr, w / 2, body.y + body.h * 0.62, 34);
  fillOutline(cr, p.accent, o * 0.8);
  TextStyle style = buttonText(44, o * 0.8);
  drawText(cr, p.label, w / 2, body.y + body.h * 0.62, style);
  Box cap{22, 20, w - 44, 84};
  roundedRectPath(cr, cap, 30);
  fillOutline(cr, p.accent, o);
  for (int k = -1; k <= 1; ++k) {
    circlePath(cr, w / 2 + k * 26, 40, 6);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  }
}

// Half a lemon held cut side down; `p.value` squashes it (0 whole, 1 squeezed).
void lemon(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const double squash = p.value;
  const double rx = 80 + 14 * squash, ry = 70 - 16 * squash;
  const double cy = h * 0.52 + 10 * squash;
  auto half = [&] {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
  };
  dropShadow(cr, 6, half);
  half();
  fillOutline(cr, kLemon, o);
  ellipsePath(cr, w / 2 - rx * 0.35, cy - ry * 0.55, rx * 0.2, ry * 0.12);
  setColour(cr, withAlpha(pal::White, 0.8));
  cairo_fill(cr);
  // The cut face seen from the side, with pulp segments.
  ellipsePath(cr, w / 2, cy, rx, 16 + 6 * squash);
  fillOutline(cr, pal::Butter, o);
  for (int k = -2; k <= 2; ++k) {
    ellipsePath(cr, w / 2 + k * rx * 0.34, cy, rx * 0.13, 7);
    setColour(cr, withAlpha(pal::Lemon, 0.9));
    cairo_fill(cr);
  }
  if (squash > 0)
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, w / 2 + k * 40, cy + 26);
      cairo_line_to(cr, w / 2 + k * 46, cy + 46);
      strokePath(cr, withAlpha(pal::Lemon, 0.9), 8);
    }
}

void lemonDrop(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2, 4);
  cairo_curve_to(cr, w / 2 + 4, h * 0.4, w - 4, h * 0.55, w - 4, h * 0.68);
  cairo_arc(cr, w / 2, h * 0.68, w / 2 - 4, 0, M_PI);
  cairo_curve_to(cr, 4, h * 0.55, w / 2 - 4, h * 0.4, w / 2, 4);
  cairo_close_path(cr);
  fillOutline(cr, withAlpha(kLemon, 0.9), o * 0.6);
}

const RecipeTable table(
    "Fish_Making_View",
    {
        {"FMV_Plate.png", 580, 240, plateImage, Params(), "Item_Scale: 348 x 144 points under three pieces"},
        {"FMV_Fish_Salt.png", 190, 110, seasoning, Params().base(pal::White).n(11),
         "child of a piece at (139, 84), over its 190 x 110 px fillet"},
        {"FMV_Fish_Blackpaper.png", 190, 110, seasoning, Params().base(kPepper).n(29),
         "child of a piece at (161, 84), over its 190 x 110 px fillet"},
        {"FMV_Salt_Thumb.png", 184, 300, shaker, Params().text("S").base(pal::White).second(pal::Sky),
         "tray tool at Item_Scale: 110 x 180 points at (549, 155)"},
        {"FMV_Use_Salt.png", 184, 300, shaker, Params().text("S").base(pal::White).second(pal::Sky),
         "dragged by its bottom centre; salt falls from (92, 286) of it"},
        {"FMV_BlackPaper_Thumb.png", 184, 300, shaker, Params().text("P").base(kPepper).second(pal::Coral),
         "tray tool at Item_Scale: 110 x 180 points at (549, 155)"},
        {"ETV_Use_Blackpaper.png", 184, 300, shaker, Params().text("P").base(kPepper).second(pal::Coral),
         "dragged by its bottom centre; pepper falls from (92, 286) of it"},
        {"FMV_Lemon_Use_1.png", 200, 200, lemon, Params().v(0),
         "Item_Scale: 120 points, squeezed over the fish"},
        {"FMV_Lemon_Use_2.png", 200, 200, lemon, Params().v(1), "the same lemon pressed flat while it drips"},
        {"ETV_Lemon_Drop.png", 30, 42, lemonDrop, Params(), "a drop of 18 x 25 points falling 100 points"},
    });

}  // namespace
}  // namespace mew::art
