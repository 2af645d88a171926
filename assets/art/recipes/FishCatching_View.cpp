// The fish-catching scene (level 3, first scene): a meadow with a pond, the water animated in
// 21 frames, a grassy bank in front, fish leaping in 15 frames, the landing net (its back with
// the handle and its front mesh), a fish lying in the net, the catch counter's board and the
// little stars that fly to it.
//
// Sizes follow the scene's coordinates. The water and the bank are shown at scale 1 centred on
// (320, 568); fish leap between y 350 and 770, so the water covers y 288 to 848 (560 px high,
// as wide as the background). The net is held at (0.8, 0.2) of its image and catches 400 points
// above the finger and 50 to the left; at Item_Scale that puts its mouth at (173, 887) of its
// image, the dropping fish appears at (170, 955) and the ten caught fish lie between y 528 and
// 785 around x 160: the image is 320 x 1100 with the hoop around y 930 and the handle running
// down through (256, 220). The counter board is shown at Item_Scale + 0.2 with its text 35
// points right of its centre, so the board carries a fish badge on its left.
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

const Rgba kWater = hex(0x7FD3F0);
const Rgba kDeepWater = hex(0x58B5E3);
const Rgba kGrass = hex(0x9BE08F);
constexpr int kWaterHeight = 560;

// The pond's outline in the water image (cairo pixels), a wide lake with a wavy shore.
void pondPath(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 40);
  cairo_curve_to(cr, w * 0.25, 0, w * 0.5, 30, w * 0.7, 10);
  cairo_curve_to(cr, w * 0.85, 0, w, 30, w, 50);
  cairo_line_to(cr, w, h - 40);
  cairo_curve_to(cr, w * 0.75, h, w * 0.4, h - 30, w * 0.2, h - 10);
  cairo_curve_to(cr, w * 0.1, h, 0, h - 20, 0, h - 40);
  cairo_close_path(cr);
}

void meadow(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  verticalGradient(cr, w, h, hex(0xBFE8FF), hex(0xE9F8FF));
  sun(cr, f.x(520), f.y(1010), 60, o);
  for (double x : {60.0, 300.0}) {
    cloudPath(cr, Box{f.x(x), f.y(1060), 190, 80});
    fillOutline(cr, pal::White, o);
  }
  hill(cr, w, h, f.y(900), 40, 2.5, 0.3, pal::Mint, o);
  tree(cr, f.x(40), f.y(880), 200, o);
  tree(cr, f.x(610), f.y(870), 170, o);
  hill(cr, w, h, f.y(860), 20, 3.5, 1.4, kGrass, o);
  flower(cr, f.x(150), f.y(850), 40, pal::Pink, o);
  flower(cr, f.x(470), f.y(852), 36, pal::Lemon, o);
}

// Water frame n of 21: the pond with ripples that drift and sparkle in a loop.
void water(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const double phase = 2 * M_PI * (p.number - 1) / 21.0;
  pondPath(cr, w, h);
  fillOutline(cr, kWater, o);
  CairoSave keep(cr);
  pondPath(cr, w, h);
  cairo_clip(cr);
  ellipsePath(cr, w / 2, h * 0.6, w * 0.42, h * 0.3);
  setColour(cr, withAlpha(kDeepWater, 0.45));
  cairo_fill(cr);
  Rng rng(2026);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 26; ++i) {
    const double x0 = rng.uniform(40, w - 40), y = rng.uniform(50, h - 50);
    const double len = rng.uniform(30, 70), drift = rng.uniform(0, 2 * M_PI);
    const double x = x0 + 14 * std::sin(phase + drift);
    const double alpha = 0.45 + 0.4 * std::sin(phase * 2 + drift);
    cairo_move_to(cr, x - len / 2, y);
    cairo_curve_to(cr, x - len / 4, y - 8, x + len / 4, y - 8, x + len / 2, y);
    strokePath(cr, withAlpha(pal::White, alpha), o * 0.8);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.2 + 0.3 * i), y = h * (0.35 + 0.15 * (i % 2));
    const double r = 30 + 25 * std::fmod(p.number / 21.0 + i / 3.0, 1.0);
    ellipsePath(cr, x, y, r * 1.8, r * 0.5);
    strokePath(cr, withAlpha(pal::White, 0.5 * (1 - (r - 30) / 25)), o * 0.6);
  }
}

// The bank in front of the water: grass, reeds and stones along the bottom of the screen.
void bank(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  hill(cr, w, h, f.y(290), 18, 3, 0.8, kGrass, o);
  hill(cr, w, h, f.y(170), 14, 2, 2.0, pal::Green, o);
  for (double x : {-60.0, 30.0, 600.0, 680.0}) {
    for (int k = 0; k < 3; ++k) {
      const double bx = f.x(x + k * 16), top = f.y(380 + 30 * ((k + 1) % 2));
      cairo_move_to(cr, bx, f.y(250));
      cairo_curve_to(cr, bx - 6, (f.y(250) + top) / 2, bx + 8, top + 40, bx + 2, top);
      strokePath(cr, pal::Outline, o * 2 + 8);
      cairo_move_to(cr, bx, f.y(250));
      cairo_curve_to(cr, bx - 6, (f.y(250) + top) / 2, bx + 8, top + 40, bx + 2, top);
      strokePath(cr, pal::Leaf, 8);
    }
    roundedRectPath(cr, Box{f.x(x + 10), f.y(420), 14, 46}, 7);
    fillOutline(cr, pal::Brown, o);
  }
  for (double x : {170.0, 470.0}) {
    ellipsePath(cr, f.x(x), f.y(265), 40, 20);
    fillOutline(cr, pal::Grey, o);
  }
  flower(cr, f.x(250), f.y(120), 40, pal::Rose, o);
  flower(cr, f.x(560), f.y(90), 36, pal::Lilac, o);
}

// Leaping fish, frame n of 15: out of a splash, over an arc, back into a splash.
void leapingFish(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const double t = (p.number - 1) / 14.0;
  const double x = w / 2 - 40 + 80 * t;
  const double y = h / 2 + 40 - 80 * std::sin(M_PI * t);
  const double angle = -45 + 90 * t;
  auto splash = [&](double sx, double strength) {
    if (strength <= 0) return;
    ellipsePath(cr, sx, h - 40, 60 * strength, 16 * strength);
    fillOutline(cr, withAlpha(pal::White, 0.8), o * 0.7);
    for (int k = -1; k <= 1; ++k) {
      circlePath(cr, sx + k * 34 * strength, h - 60 - 26 * strength * (k == 0 ? 1.4 : 1), 9 * strength);
      fillOutline(cr, pal::White, o * 0.6);
    }
  };
  splash(w / 2 - 40, 1 - t * 3);
  splash(w / 2 + 40, t * 3 - 2);
  meal::fish(cr, x, y, 130, angle, o);
}

// The net's back: the far half of the hoop, the bag behind the fish, the long handle.
void netBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const Rgba handle = pal::Wood;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 292, 190);
  cairo_line_to(cr, 250, 1086);
  strokePath(cr, pal::Outline, 30 + 2 * o);
  cairo_move_to(cr, 292, 190);
  cairo_line_to(cr, 250, 1086);
  strokePath(cr, handle, 30);
  cairo_move_to(cr, 286, 260);
  cairo_line_to(cr, 252, 1000);
  strokePath(cr, withAlpha(pal::White, 0.5), 8);
  // Grip tape around where the finger holds the net.
  for (double y : {840.0, 880.0, 920.0}) {
    roundedRectPath(cr, Box{240, y, 44, 22}, 10);
    fillOutline(cr, pal::Rose, o * 0.7);
  }
  // The bag, behind the fish.
  auto bag = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 170);
    cairo_curve_to(cr, 20, 420, 90, 640, 165, 660);
    cairo_curve_to(cr, 240, 640, 310, 420, 306, 170);
    cairo_close_path(cr);
  };
  bag();
  setColour(cr, withAlpha(pal::White, 0.45));
  cairo_fill(cr);
  bag();
  strokePath(cr, pal::Outline, o);
  CairoSave keep(cr);
  bag();
  cairo_clip(cr);
  for (double d = -400; d < 700; d += 42) {
    cairo_move_to(cr, d, 170);
    cairo_line_to(cr, d + 500, 670);
    cairo_move_to(cr, d + 500, 170);
    cairo_line_to(cr, d, 670);
  }
  strokePath(cr, withAlpha(pal::Slate, 0.55), 3);
  cairo_new_path(cr);
  ellipsePath(cr, 170, 170, 140, 40);
  strokePath(cr, shadeOf(pal::Coral), 14);
}

// The net's front: the near half of the hoop and a light mesh over the fish in the bag.
void netFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double d = 60; d < 300; d += 48) {
    cairo_move_to(cr, d, 200);
    cairo_curve_to(cr, d - 10, 400, 150, 600, 165, 655);
  }
  strokePath(cr, withAlpha(pal::White, 0.6), 3);
  // The near half of the hoop: an arc of the ellipse built in scaled space, stroked unscaled.
  auto nearRim = [&] {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 170, 170);
    cairo_scale(cr, 140, 40);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
  };
  nearRim();
  strokePath(cr, pal::Outline, 14 + 2 * o);
  nearRim();
  strokePath(cr, pal::Coral, 14);
}

void netFish(Canvas& c, const Params& p) {
  meal::fish(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() - 16, 8, p.outline());
}

// The counter's board: a wooden sign with a fish badge on its left and room for "n/10".
void counterBoard(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  Box board = safeBox(w, h, o);
  softPanel(cr, board, board.h * 0.45, pal::Blue, o);
  circlePath(cr, board.x + board.h * 0.55, board.cy(), board.h * 0.42);
  fillOutline(cr, pal::White, o);
  meal::fish(cr, board.x + board.h * 0.55, board.cy(), board.h * 0.72, -10, o * 0.7);
}

void flyingStar(Canvas& c, const Params& p) {
  star(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 6, pal::Lemon, p.outline());
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> out = {
      {"FICV_BG1.png", kBackgroundWidth, kBackgroundHeight, meadow, Params().shownAt(1),
       "scale 1 at (320, 568), the common background size"},
      {"FICV_BG3.png", kBackgroundWidth, kBackgroundHeight, bank, Params().shownAt(1),
       "scale 1 at (320, 568) over the water: the bank below y 290, clear above"},
      {"FICV_Net_back.png", 320, 1100, netBack, Params(),
       "net at Item_Scale held at (0.8, 0.2): mouth at (173, 887), fish lying down to y 528"},
      {"FICV_Net_up.png", 320, 1100, netFront, Params(), "the net's front, a child at the net's centre"},
      {"FICV_Net_fish.png", 110, 70, netFish, Params(),
       "a caught fish in the net's space, about 66 points long"},
      {"ETV_Fish_Catch_Label.png", 300, 110, counterBoard, Params().shownAt(0.8),
       "at Item_Scale + 0.2: 240 x 88 points; the text sits 35 points right of the centre"},
      {"ETV_Star.png", 80, 80, flyingStar, Params(), "a star of 48 points flying to the counter"},
  };
  for (int n = 1; n <= 21; ++n)
    out.push_back({"FICV_Water_Frame_" + std::to_string(n) + ".png", kBackgroundWidth, kWaterHeight, water,
                   Params().shownAt(1).n(n),
                   "scale 1 at (320, 568): water over y 288 to 848, where fish leap"});
  for (int n = 1; n <= 15; ++n)
    out.push_back({"FICV_Fish_Frame_" + std::to_string(n) + ".png", 240, 240, leapingFish, Params().n(n),
                   "a leap of 144 points at Item_Scale around the fish's catch box of 90 points"});
  return out;
}

const RecipeTable table("FishCatching_View", recipes());

}  // namespace
}  // namespace mew::art
