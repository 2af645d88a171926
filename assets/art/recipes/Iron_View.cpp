// The ironing scene (level 5, third scene): the laundry room with the ironing board in the middle
// and a stool for the iron on the right, the yellow basket of crumpled clothes and the green
// basket for the folded ones, ten clothes in three forms (crumpled, pressed, folded), the iron,
// and the upright progress bar on the left.
//
// Sizes follow the scene's coordinates: a cloth lies on the board at (319, 548) at Item_Scale and
// the ironing stroke hint runs over x 219..456, y 496..619, so a cloth image is 400x300 (240x180
// points); the same image sits in its basket at 0.8 of the basket's scale. A basket rests at
// (321, 137) and its hit area is 208x98 points from (217, 88), so it is 460x280 (276x168 points).
// The iron stands on its bottom centre at (479, 255); its steam is emitted at (193, 206) of its
// image, where the steam cap sits on its back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Garments.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWall = hex(0xD8F0F4);
const Rgba kBoardCover = hex(0xBFE3FF);
const Rgba kMetal = hex(0xC9CEDC);

// The ten clothes: the garment and its colour.
struct Cloth {
  Garment kind;
  Rgba colour;
};
const Cloth kClothes[10] = {
    {Garment::TShirt, pal::Blue},   {Garment::Dress, pal::Rose},  {Garment::Trousers, pal::Night},
    {Garment::Blouse, pal::Pink},   {Garment::Sock, pal::Coral},  {Garment::Shirt, pal::Sky},
    {Garment::Shorts, pal::Green},  {Garment::Coat, pal::Orange}, {Garment::Kimono, pal::Lilac},
    {Garment::Swimsuit, pal::Aqua},
};

// The garment drawn into `box` (kept in proportion, centred), turned `turnDeg` about the box
// centre: a shaded body, light stripes, a tie on the shirt, outlined.
void garment(cairo_t* cr, const Cloth& cloth, const Box& box, double o, double turnDeg = 0) {
  const double k = std::min(box.w / kGarmentW, box.h / kGarmentH);
  CairoSave save(cr);
  cairo_translate(cr, box.cx(), box.cy());
  cairo_rotate(cr, turnDeg * kPi / 180);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -kGarmentW / 2, -kGarmentH / 2);
  const double lo = o / k;
  dropShadow(cr, lo * 0.8, [&] { garmentPath(cr, cloth.kind); });
  softShape(
      cr, [&] { garmentPath(cr, cloth.kind); }, cloth.colour, lo);
  {
    CairoSave clip(cr);
    garmentPath(cr, cloth.kind);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
      cairo_rectangle(cr, 0, 96 + i * 30, kGarmentW, 9);
      setColour(cr, withAlpha(lightOf(cloth.colour), 0.85));
      cairo_fill(cr);
    }
  }
  if (cloth.kind == Garment::Shirt) {
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 30);
    cairo_line_to(cr, 110, 44);
    cairo_line_to(cr, 106, 110);
    cairo_line_to(cr, 100, 120);
    cairo_line_to(cr, 94, 110);
    cairo_line_to(cr, 90, 44);
    cairo_close_path(cr);
    fillOutline(cr, pal::Rose, lo * 0.8);
  }
  garmentPath(cr, cloth.kind);
  strokePath(cr, pal::Outline, lo);
}

// ---- background ----------------------------------------------------------------------------

void laundryRoom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = kWall;
  style.stripe = pal::Aqua;
  style.floor = pal::Wood;
  room(cr, c.width(), c.height(), f.y(420), style, o);
  // Floor tiles.
  for (double y : {330.0, 220.0, 90.0}) {
    cairo_move_to(cr, 0, f.y(y));
    cairo_line_to(cr, c.width(), f.y(y));
    strokePath(cr, withAlpha(shadeOf(pal::Wood), 0.5), o * 0.8);
  }
  window(cr, Box{f.x(390), f.y(1040), 220, 240}, pal::Sky, pal::Mint, o);
  // A shelf with folded towels and a bottle of softener on the left wall, below the corner
  // where the settings panel keeps its buttons.
  Box shelf{f.x(60), f.y(800), 230, 24};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, shelf, 8); });
  roundedRectPath(cr, shelf, 8);
  fillOutline(cr, pal::Brown, o);
  for (int i = 0; i < 3; ++i) {
    Box towel{f.x(75 + 60.0 * i), f.y(800) - 44, 54, 44};
    roundedRectPath(cr, towel, 10);
    fillOutline(cr, i == 1 ? pal::Pink : pal::Lemon, o * 0.8);
  }
  // A spray bottle of starch on the shelf.
  {
    const double cx = f.x(260), bottom = f.y(800);
    roundedRectPath(cr, Box{cx - 30, bottom - 96, 34, 16}, 5);
    fillOutline(cr, pal::Slate, o * 0.7);
    roundedRectPath(cr, Box{cx - 10, bottom - 90, 20, 22}, 5);
    fillOutline(cr, pal::White, o * 0.7);
    softPanel(cr, Box{cx - 22, bottom - 70, 44, 70}, 14, pal::Mint, o);
    roundedRectPath(cr, Box{cx - 14, bottom - 48, 28, 22}, 5);
    fillOutline(cr, pal::White, o * 0.5);
  }

  // The ironing board: legs crossing down to the floor, then the padded board.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto leg : {std::vector<double>{230, 480, 420, 250}, std::vector<double>{410, 480, 220, 250}}) {
    cairo_move_to(cr, f.x(leg[0]), f.y(leg[1]));
    cairo_line_to(cr, f.x(leg[2]), f.y(leg[3]));
    strokePath(cr, pal::Outline, 22);
    cairo_move_to(cr, f.x(leg[0]), f.y(leg[1]));
    cairo_line_to(cr, f.x(leg[2]), f.y(leg[3]));
    strokePath(cr, kMetal, 14);
  }
  for (double x : {220.0, 420.0}) {
    ellipsePath(cr, f.x(x), f.y(250), 26, 10);
    fillOutline(cr, pal::Slate, o);
  }
  auto boardPath = [&] {
    // Pointed nose on the left, rounded tail on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(100), f.y(548));
    cairo_curve_to(cr, f.x(150), f.y(640), f.x(300), f.y(648), f.x(520), f.y(640));
    cairo_curve_to(cr, f.x(580), f.y(636), f.x(580), f.y(462), f.x(520), f.y(458));
    cairo_curve_to(cr, f.x(300), f.y(450), f.x(150), f.y(456), f.x(100), f.y(548));
    cairo_close_path(cr);
  };
  dropShadow(cr, 12, boardPath);
  boardPath();
  fillOutline(cr, kBoardCover, o);
  // The cover's pattern: little white dots, kept inside the board.
  cairo_save(cr);
  boardPath();
  cairo_clip(cr);
  for (double x = 130; x < 580; x += 40)
    for (double y = 470; y < 640; y += 36) {
      circlePath(cr, f.x(x + (int(y) / 36 % 2) * 20), f.y(y), 5);
      setColour(cr, withAlpha(pal::White, 0.8));
      cairo_fill(cr);
    }
  cairo_restore(cr);

  // The stool the iron stands on (its top at y 255).
  Box top{f.x(400), f.y(255), 170, 26};
  for (double x : {420.0, 550.0}) {
    Box leg{f.x(x) - 9, f.y(255), 18, f.y(110) - f.y(255)};
    roundedRectPath(cr, leg, 6);
    fillOutline(cr, pal::Brown, o);
  }
  dropShadow(cr, 8, [&] { roundedRectPath(cr, top, 10); });
  roundedRectPath(cr, top, 10);
  fillOutline(cr, pal::Wood, o);
}

// ---- baskets -------------------------------------------------------------------------------

// A round wicker basket with two handles; its body fills the lower part of the image, the
// clothes lie on it at the image's centre.
void basket(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const Rgba base = p.colour;
  Box body{30, h * 0.32, w - 60, h * 0.62};
  auto bodyPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, body.x, body.y);
    cairo_line_to(cr, body.x + body.w, body.y);
    cairo_line_to(cr, body.x + body.w - 40, body.y + body.h - 20);
    cairo_curve_to(cr, body.x + body.w - 45, body.y + body.h, body.x + body.w - 60, body.y + body.h,
                   body.x + body.w - 70, body.y + body.h);
    cairo_line_to(cr, body.x + 70, body.y + body.h);
    cairo_curve_to(cr, body.x + 60, body.y + body.h, body.x + 45, body.y + body.h, body.x + 40,
                   body.y + body.h - 20);
    cairo_close_path(cr);
  };
  // Handles.
  for (double x : {body.x + 10, body.x + body.w - 10}) {
    ellipsePath(cr, x, body.y + 30, 26, 20);
    strokePath(cr, pal::Outline, 18);
    ellipsePath(cr, x, body.y + 30, 26, 20);
    strokePath(cr, shadeOf(base), 10);
  }
  dropShadow(cr, 10, bodyPath);
  bodyPath();
  fillOutline(cr, base, o);
  // Weave: rows of darker stitches.
  cairo_save(cr);
  bodyPath();
  cairo_clip(cr);
  for (double y = body.y + 40; y < body.y + body.h; y += 34) {
    for (double x = body.x + ((int(y) / 34) % 2) * 22; x < body.x + body.w; x += 44) {
      roundedRectPath(cr, Box{x, y, 30, 14}, 7);
      setColour(cr, withAlpha(shadeOf(base), 0.7));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // Rim.
  Box rim{body.x - 8, body.y - 16, body.w + 16, 32};
  roundedRectPath(cr, rim, 16);
  fillOutline(cr, lightOf(base), o);
}

// ---- clothes -------------------------------------------------------------------------------

// Crumpled: the garment turned a little and squashed, greyed, with wrinkle lines over it.
void crumpled(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Cloth& cloth = kClothes[p.number - 1];
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1.0, 0.82);
  cairo_translate(cr, -w / 2, -h / 2);
  garment(cr, cloth, Box{60, 10, w - 120, h - 20}, p.outline(), p.number % 2 ? -12 : 10);
  cairo_restore(cr);
  // A grey veil and wrinkles.
  Rng rng(static_cast<unsigned>(p.number) * 7919u);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 9; ++i) {
    double x = w * 0.3 + rng.uniform(0, w * 0.4), y = h * 0.25 + rng.uniform(0, h * 0.5);
    double dx = rng.uniform(18, 34), dy = rng.uniform(-10, 10);
    cairo_move_to(cr, x - dx, y - dy);
    cairo_line_to(cr, x, y + 8);
    cairo_line_to(cr, x + dx, y + dy);
    strokePath(cr, withAlpha(pal::Outline, 0.45), 5);
  }
}

// Pressed: the garment flat and straight, with two sparkles.
void pressed(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Cloth& cloth = kClothes[p.number - 1];
  garment(cr, cloth, Box{70, 10, w - 140, h - 20}, p.outline());
  star(cr, w - 70, 60, 20, pal::Lemon, p.outline() * 0.6);
  star(cr, 80, h - 70, 14, pal::Lemon, p.outline() * 0.6);
}

// Folded: a neat stack of the garment's colour with a small picture of it as a label on top.
void folded(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const Cloth& cloth = kClothes[p.number - 1];
  Box lower{20, h * 0.45, w - 40, h * 0.45};
  Box upper{30, h * 0.18, w - 60, h * 0.42};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, lower, 24); });
  roundedRectPath(cr, lower, 24);
  fillOutline(cr, shadeOf(cloth.colour), o);
  roundedRectPath(cr, upper, 24);
  fillOutline(cr, cloth.colour, o);
  cairo_move_to(cr, upper.x + 20, upper.y + upper.h * 0.7);
  cairo_line_to(cr, upper.x + upper.w - 20, upper.y + upper.h * 0.7);
  strokePath(cr, withAlpha(pal::White, 0.6), 6);
  const double label = upper.h * 0.75;
  circlePath(cr, w / 2, upper.y + upper.h * 0.42, label * 0.55);
  fillOutline(cr, pal::White, o * 0.7);
  garment(cr, cloth,
          Box{w / 2 - label * 0.4, upper.y + upper.h * 0.42 - label * 0.36, label * 0.8, label * 0.72},
          o * 0.7);
}

// ---- the iron ------------------------------------------------------------------------------

// A pastel iron, nose to the left, standing on its soleplate along the bottom edge, with a handle
// on top and a round steam cap on its back at (193, 206) from the lower left.
void iron(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  auto y = [h](double fromBottom) { return h - fromBottom; };
  // Soleplate.
  auto sole = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, y(14));
    cairo_line_to(cr, w - 20, y(14));
    cairo_line_to(cr, w - 20, y(44));
    cairo_line_to(cr, 50, y(44));
    cairo_close_path(cr);
  };
  dropShadow(cr, 6, sole);
  sole();
  fillOutline(cr, kMetal, o);
  // Handle.
  cairo_new_path(cr);
  cairo_move_to(cr, 120, y(140));
  cairo_curve_to(cr, 120, y(225), 270, y(225), 280, y(140));
  strokePath(cr, pal::Outline, 34);
  cairo_new_path(cr);
  cairo_move_to(cr, 120, y(140));
  cairo_curve_to(cr, 120, y(225), 270, y(225), 280, y(140));
  strokePath(cr, pal::Rose, 22);
  // Body.
  auto body = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, y(44));
    cairo_curve_to(cr, 90, y(150), 200, y(160), w - 24, y(150));
    cairo_line_to(cr, w - 24, y(44));
    cairo_close_path(cr);
  };
  body();
  fillOutline(cr, pal::Aqua, o);
  cairo_new_path(cr);
  cairo_move_to(cr, 90, y(70));
  cairo_curve_to(cr, 140, y(120), 220, y(128), w - 50, y(124));
  strokePath(cr, withAlpha(pal::White, 0.6), 8);
  // Dial and steam cap.
  circlePath(cr, 150, y(82), 16);
  fillOutline(cr, pal::Lemon, o * 0.8);
  Box cap{193 - 22, y(206) - 8, 44, 30};
  roundedRectPath(cr, cap, 10);
  fillOutline(cr, kMetal, o * 0.8);
}

// ---- the bar -------------------------------------------------------------------------------

void barBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  Box b{o + 1, o + 1, c.width() - 2 * o - 2, c.height() - 2 * o - 2};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, b, b.w / 2); });
  roundedRectPath(cr, b, b.w / 2);
  fillOutline(cr, pal::White, o);
  Box groove = b.inset(9);
  roundedRectPath(cr, groove, groove.w / 2);
  fillOutline(cr, hex(0xE2F1F7), 0);
}

// The fill: mint and aqua stripes with a glossy side, exactly the groove of the back.
void barFill(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRectPath(cr, Box{0, 0, w, h}, w / 2);
  cairo_clip(cr);
  setColour(cr, p.colour);
  cairo_paint(cr);
  for (double y = -w; y < h + w; y += w * 0.9) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 0, y + w * 0.45);
    cairo_line_to(cr, w, y + w * 0.45 + w);
    cairo_line_to(cr, w, y + w);
    cairo_close_path(cr);
  }
  setColour(cr, withAlpha(p.accent, 0.55));
  cairo_fill(cr);
  roundedRectPath(cr, Box{w * 0.14, w * 0.3, w * 0.26, h - w * 0.6}, w * 0.13);
  setColour(cr, withAlpha(pal::White, 0.5));
  cairo_fill(cr);
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"IV_bg.png", kBackgroundWidth, kBackgroundHeight, laundryRoom, Params().shownAt(1),
       "scale 1 at (320, 568), the common background size; the board under (319, 548), the iron's stool top "
       "at y 255"},
      {"IV_Basket_1.png", 460, 280, basket, Params().base(pal::Lemon),
       "276x168 points at Item_Scale around (321, 137): covers the 208x98 hit area from (217, 88)"},
      {"IV_Basket_2.png", 460, 280, basket, Params().base(pal::Green),
       "the same size as the crumpled basket, in the same place"},
      {"IV_Iron.png", 320, 240, iron, Params(),
       "192x144 points at Item_Scale standing at (479, 255); steam cap at (193, 206) of the image"},
      {"Common_Progress_Back.png", 80, 560, barBack, Params().shownAt(0.7),
       "upright at scale 0.7: 56x392 points at (50, 550), clear of the board's nose at x 100"},
      {"Common_Progress_Up.png", 54, 534, barFill, Params().base(pal::Mint).second(pal::Aqua).shownAt(0.7),
       "the groove of the back (80x560 less outline and rim), placed at the back's centre"},
  };
  for (int n = 1; n <= 10; ++n) {
    std::string k = std::to_string(n);
    r.push_back({"IV_Criss_Cloth_" + k + ".png", 400, 300, crumpled, Params().n(n),
                 "240x180 points on the board at Item_Scale under the stroke hint x 219..456; 0.8 of that in "
                 "its basket"});
    r.push_back({"IV_Pressed_Cloth_" + k + ".png", 400, 300, pressed, Params().n(n),
                 "the crumpled cloth's size: the two cross-fade in the same place"});
    r.push_back({"IV_Fold_Cloth_" + k + ".png", 300, 200, folded, Params().n(n),
                 "180x120 points on the board, 144x96 in the folded basket (scale 0.8 there)"});
  }
  return r;
}

const RecipeTable table("Iron_View", recipes());

}  // namespace
}  // namespace mew::art
