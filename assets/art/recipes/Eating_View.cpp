// The eating scene (level 3, last scene): the dining room, the table in front of the kitten,
// the fork in its two forms, the juice glass in parts (back, juice in eight levels, straw,
// front), the cat-food bowl with the food poured into it in five frames, the spoon and the food
// on it, the towel, the side plate and the cat-food tin closed and open.
//
// Sizes follow the scene's coordinates. The kitten sits at (328, 88) with its mouth at about
// (336, 531); the table's front covers it below y 300 and the props rest on it between y 66 and
// 221. The fork is held at the mouth at (410, 382) turned by 10 degrees with its tines on the
// mouth: 300 x 420 px with the tines in its upper left. The dragged fork carries the piece on
// its tines above the finger: 160 x 360 px. The glass's parts share one 290 x 430 px frame
// (the dragged glass shows them at (145, 215)); the straw at (161.7, 243.2) of it runs up to
// (222, 388), which the sip at (281, 283) brings to the mouth. The bowl's food sits at
// (184, 188) and its spoon at (298, 260) of it, and the spoon's hit box (1.4 times its image)
// must hold the bowl's own centre, where the hint starts: 460 x 380 px with the bowl's body
// around x 190. The spoon is dragged at scale 1 by (0.8, 0.8) and its centre must reach the
// bowl's box and the mouth's: 110 x 110 points, the food on it at (50, 43). The tin stands on
// the side plate at (274.7, 288.5) of it and the tin hint starts at (485, 160): the plate is
// 700 x 260 px, the tin 240 x 240 px.
#include <cmath>
#include <string>
#include <vector>

#include "assets/art/recipes/MealShapes.h"
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

const Rgba kJuice = hex(0xFFA64D);
const Rgba kGlass = hex(0xE8F7FF, 0.55);
const Rgba kKibble = hex(0xC98A5A);
const Rgba kSteel = hex(0xDCE3EE);

void diningRoom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = hex(0xFFF1E0);
  style.stripe = pal::Peach;
  style.floor = pal::Wood;
  room(cr, c.width(), c.height(), f.y(260), style, o);
  window(cr, Box{f.x(430), f.y(1010), 200, 230}, pal::Sky, pal::Mint, o);
  // A picture frame with a fish, left under the settings corner.
  Box frame{f.x(40), f.y(860), 150, 120};
  roundedRectPath(cr, frame, 10);
  fillOutline(cr, pal::Brown, o);
  roundedRectPath(cr, frame.inset(14), 6);
  fillOutline(cr, pal::Sky, o * 0.7);
  meal::fish(cr, frame.cx(), frame.cy(), 90, -8, o * 0.7);
}

// The table in front of the kitten: a cloth-covered top and its hanging front edge.
void tableFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  Box top{-20, f.y(300), w + 40, h - f.y(300) + 20};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, top, 30); });
  roundedRectPath(cr, top, 30);
  fillOutline(cr, pal::White, o);
  CairoSave keep(cr);
  roundedRectPath(cr, top, 30);
  cairo_clip(cr);
  for (double x = -20; x < w + 40; x += 80) {
    cairo_rectangle(cr, x, top.y, 40, top.h);
    setColour(cr, withAlpha(pal::Pink, 0.45));
    cairo_fill(cr);
  }
  for (double y = top.y + 20; y < h; y += 80) {
    cairo_rectangle(cr, -20, y, w + 40, 40);
    setColour(cr, withAlpha(pal::Pink, 0.35));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, -20, top.y, w + 40, 16);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

// The fork lying diagonally, tines at the upper left.
void forkLying(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  CairoSave keep(cr);
  cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
  cairo_rotate(cr, -0.62);
  auto shape = [&] {
    cairo_new_path(cr);
    roundedRectPath(cr, Box{-22, 20, 44, 170}, 22);
    roundedRectPath(cr, Box{-40, -110, 80, 140}, 26);
    for (int k = 0; k < 4; ++k) roundedRectPath(cr, Box{-40 + k * 22.5, -190, 12, 100}, 6);
  };
  dropShadow(cr, 6, shape);
  shape();
  fillOutline(cr, kSteel, o);
  roundedRectPath(cr, Box{-22, 40, 44, 150}, 22);
  fillOutline(cr, pal::Rose, o);
  roundedRectPath(cr, Box{-26, -90, 10, 90}, 5);
  setColour(cr, withAlpha(pal::White, 0.8));
  cairo_fill(cr);
}

// The fork held upright with a piece of fish on its tines.
void forkWithFish(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width();
  roundedRectPath(cr, Box{w / 2 - 18, 190, 36, 164}, 18);
  fillOutline(cr, pal::Rose, o);
  roundedRectPath(cr, Box{w / 2 - 34, 100, 68, 110}, 24);
  fillOutline(cr, kSteel, o);
  for (int k = 0; k < 4; ++k) {
    roundedRectPath(cr, Box{w / 2 - 34 + k * 19, 40, 11, 80}, 5);
    fillOutline(cr, kSteel, o * 0.8);
  }
  meal::fishPiece(cr, Box{14, 8, w - 28, 74}, o);
}

// The glass's four layers in one 290 x 430 frame: the tumbler from y 100 to 425.
const Box kTumbler{45, 100, 200, 325};

void tumblerPath(cairo_t* cr, double inset) {
  cairo_new_path(cr);
  cairo_move_to(cr, kTumbler.x + inset, kTumbler.y);
  cairo_line_to(cr, kTumbler.x + kTumbler.w - inset, kTumbler.y);
  cairo_line_to(cr, kTumbler.x + kTumbler.w - 22 - inset, kTumbler.y + kTumbler.h - 20);
  cairo_curve_to(cr, kTumbler.x + kTumbler.w - 24, kTumbler.y + kTumbler.h, kTumbler.x + 24,
                 kTumbler.y + kTumbler.h, kTumbler.x + 22 + inset, kTumbler.y + kTumbler.h - 20);
  cairo_close_path(cr);
}

void glassBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  dropShadow(cr, 8, [&] { tumblerPath(cr, 0); });
  tumblerPath(cr, 0);
  fillOutline(cr, kGlass, o);
}

// Juice at level n of 8 (8 full, 1 a last sip at the bottom).
void glassJuice(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double level = p.number / 8.0;
  CairoSave keep(cr);
  tumblerPath(cr, 12);
  cairo_clip(cr);
  const double bottom = kTumbler.y + kTumbler.h - 10;
  const double top = bottom - (kTumbler.h - 40) * level;
  cairo_rectangle(cr, 0, top, c.width(), c.height());
  setColour(cr, kJuice);
  cairo_fill(cr);
  ellipsePath(cr, kTumbler.cx(), top, kTumbler.w / 2, 10);
  setColour(cr, lightOf(kJuice));
  cairo_fill(cr);
}

void glassFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  tumblerPath(cr, 0);
  strokePath(cr, pal::Outline, o);
  roundedRectPath(cr, Box{kTumbler.x + 26, kTumbler.y + 30, 18, kTumbler.h - 90}, 9);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
  ellipsePath(cr, kTumbler.cx(), kTumbler.y, kTumbler.w / 2, 12);
  strokePath(cr, withAlpha(pal::Outline, 0.8), o * 0.7);
  // An orange slice on the rim.
  circlePath(cr, kTumbler.x + 20, kTumbler.y + 10, 34);
  fillOutline(cr, pal::Orange, o);
  circlePath(cr, kTumbler.x + 20, kTumbler.y + 10, 24);
  setColour(cr, pal::Butter);
  cairo_fill(cr);
}

// The straw, running from its lower left end in the juice to its upper right end.
void straw(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto line = [&] {
    cairo_move_to(cr, 22, c.height() - 22.0);
    cairo_line_to(cr, 112, 70);
    cairo_line_to(cr, 140, 22);
  };
  line();
  strokePath(cr, pal::Outline, 22 + 2 * o);
  line();
  strokePath(cr, pal::White, 22);
  for (double t = 0.1; t < 0.95; t += 0.16) {
    const double x = 22 + (112 - 22) * t, y = (c.height() - 22.0) + (70 - (c.height() - 22.0)) * t;
    cairo_move_to(cr, x - 9, y + 4);
    cairo_line_to(cr, x + 9, y - 4);
    strokePath(cr, pal::Rose, 8);
  }
}

// The cat-food bowl: a round bowl whose body is centred at x 190, its rim at y 150.
void bowl(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  auto body = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 170);
    cairo_curve_to(cr, 30, 330, 350, 330, 360, 170);
    cairo_close_path(cr);
  };
  shadedShape(cr, body, pal::Lavender, o, 170, 295, 10);
  ellipsePath(cr, 190, 170, 170, 44);
  fillOutline(cr, pal::Lilac, o);
  ellipsePath(cr, 190, 176, 146, 32);
  setColour(cr, shadeOf(pal::Lilac));
  cairo_fill(cr);
  pawPrint(cr, 190, 262, 60, withAlpha(pal::White, 0.85), 0);
}

// The food in the bowl after n of five frames of pouring.
void bowlFood(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const double amount = p.number / 5.0;
  Rng rng(31);
  const int count = 6 + 10 * p.number;
  for (int i = 0; i < count; ++i) {
    const double x = w / 2 + rng.uniform(-120, 120) * (0.5 + 0.5 * amount);
    const double y = h * 0.62 + rng.uniform(-30, 30) * amount - 20 * amount;
    ellipsePath(cr, x, y, 14, 10);
    fillOutline(cr, i % 3 ? kKibble : shadeOf(kKibble), o * 0.5);
  }
}

// The spoon at scale 1: its bowl at the lower left, the handle up to the right.
void spoon(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 52, 62);
  cairo_line_to(cr, 100, 12);
  strokePath(cr, pal::Outline, 14 + 2 * o);
  cairo_move_to(cr, 52, 62);
  cairo_line_to(cr, 100, 12);
  strokePath(cr, kSteel, 14);
  CairoSave keep(cr);
  cairo_translate(cr, 40, 72);
  cairo_rotate(cr, -0.8);
  ellipsePath(cr, 0, 0, 30, 20);
  fillOutline(cr, kSteel, o);
  ellipsePath(cr, -6, -6, 12, 5);
  setColour(cr, withAlpha(pal::White, 0.8));
  cairo_fill(cr);
}

void spoonFood(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline() * 0.6;
  for (int k = 0; k < 4; ++k) {
    ellipsePath(cr, 12 + k * 8.5, 20 + (k % 2) * 5, 9, 7);
    fillOutline(cr, k % 2 ? kKibble : shadeOf(kKibble), o);
  }
}

// A folded towel; `p.number` 1 lays it flat in the tray, 2 bunches it up in the hand.
void towel(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o).inset(p.number == 2 ? 18 : 6);
  shadedShape(
      cr, [&] { roundedRectPath(cr, b, 30); }, pal::Mint, o, b.y, b.y + b.h, 8);
  for (double y : {b.y + b.h * 0.3, b.y + b.h * 0.7}) {
    cairo_move_to(cr, b.x + 16, y);
    cairo_line_to(cr, b.x + b.w - 16, y);
    strokePath(cr, withAlpha(pal::White, 0.85), 10);
  }
  if (p.number == 2) {
    cairo_move_to(cr, b.cx() - 40, b.y + 10);
    cairo_curve_to(cr, b.cx() - 10, b.cy(), b.cx() + 10, b.cy(), b.cx() + 40, b.y + b.h - 10);
    strokePath(cr, withAlpha(shadeOf(pal::Mint), 0.7), 6);
  }
}

// The cat-food tin, closed with its lid and label, or open with the food showing.
void tin(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const bool open = p.number == 2;
  Box body{36, 70, 168, 150};
  shadedShape(
      cr, [&] { roundedRectPath(cr, body, 20); }, pal::Sky, o, body.y, body.y + body.h, 8);
  roundedRectPath(cr, Box{body.x, body.y + 40, body.w, 70}, 0);
  fillOutline(cr, pal::White, o * 0.7);
  meal::fish(cr, body.cx(), body.y + 75, 110, 0, o * 0.7);
  ellipsePath(cr, body.cx(), body.y, body.w / 2, 26);
  fillOutline(cr, kSteel, o);
  if (open) {
    ellipsePath(cr, body.cx(), body.y + 2, body.w / 2 - 12, 18);
    setColour(cr, kKibble);
    cairo_fill(cr);
    for (int k = -2; k <= 2; ++k) {
      ellipsePath(cr, body.cx() + k * 26, body.y - 2 + (k % 2) * 6, 12, 8);
      fillOutline(cr, shadeOf(kKibble), o * 0.5);
    }
    // The lid peeled back.
    ellipsePath(cr, body.cx() + 30, body.y - 40, body.w / 2 - 10, 20);
    fillOutline(cr, kSteel, o);
  } else {
    ellipsePath(cr, body.cx(), body.y, body.w / 2 - 18, 14);
    strokePath(cr, withAlpha(pal::Slate, 0.8), o * 0.6);
    roundedRectPath(cr, Box{body.cx() - 20, body.y - 8, 40, 14}, 7);
    fillOutline(cr, kSteel, o * 0.7);
  }
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> out = {
      {"ETV_BG1.png", kBackgroundWidth, kBackgroundHeight, diningRoom, Params().shownAt(1),
       "scale 1 at (320, 568): the room behind the kitten"},
      {"ETV_BG2.png", kBackgroundWidth, kBackgroundHeight, tableFront, Params().shownAt(1),
       "scale 1 at (320, 568) over the kitten: the table below y 300, clear above"},
      {"ETV_Frok_Thumb.png", 300, 420, forkLying, Params(),
       "Item_Scale: 180 x 252 points; at (410, 382) turned 10 degrees its tines reach the mouth"},
      {"ETV_Frok_Use.png", 160, 360, forkWithFish, Params(), "dragged by its bottom centre: 96 x 216 points"},
      {"ETV_Juice_Glass_back.png", 290, 430, glassBack, Params(),
       "the glass: 174 x 258 points at Item_Scale"},
      {"ETV_Juice_Glass_Front.png", 290, 430, glassFront, Params(), "the glass's front, at its centre"},
      {"ETV_Juice_Glass_Straw.png", 160, 330, straw, Params(),
       "child of the glass at (161.7, 243.2), reaching (222, 388) of the glass"},
      {"ETV_Food_Bowl.png", 460, 380, bowl, Params(), "Item_Scale: 276 x 228 points at (311, 187)"},
      {"ETV_FoodTin_Spoon.png", 110, 110, spoon, Params().shownAt(1),
       "scale 1 on the table and 1.4 in the bowl: 110 points"},
      {"ETV_Spoon_Foodtin.png", 50, 36, spoonFood, Params().shownAt(1),
       "the food on the spoon at (50.4, 43)"},
      {"ETV_Towel_Thumb.png", 240, 200, towel, Params().n(1), "tray tool at Item_Scale: 144 x 120 points"},
      {"ETV_Towel_Use.png", 240, 200, towel, Params().n(2), "dragged by its centre over the mouth"},
      {"ETV_CatFoodTin_Thumb.png", 240, 240, tin, Params().n(1),
       "on the side plate at (274.7, 288.5): 144 points, reaching the hint at (485, 160)"},
      {"ETV_Use_CatFoodtin.png", 240, 240, tin, Params().n(2), "the open tin, dragged by its centre"},
  };
  for (int n = 1; n <= 8; ++n)
    out.push_back({"ETV_Glass_Juice_" + std::to_string(n) + ".png", 290, 430, glassJuice, Params().n(n),
                   "the juice in the glass's frame, level n of 8"});
  for (int n = 1; n <= 5; ++n)
    out.push_back({"ETV_Bowl_FoodTin_" + std::to_string(n) + ".png", 300, 160, bowlFood, Params().n(n),
                   "food in the bowl at (184.3, 188.3), frame n of 5"});
  return out;
}

const RecipeTable table("Eating_View", recipes());

}  // namespace
}  // namespace mew::art
