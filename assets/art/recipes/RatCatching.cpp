// The rat-catching mini-game (level 9): the yard with its six holes, the rat rising out of a
// hole in seven frames, the counter board, the tray and the hammer.
//
// Sizes follow the scene's coordinates. A rat image is centred on its hole position at Item_Scale
// (180 × 204 points, so neighbouring holes about 200 points apart keep their hit boxes apart);
// the hole itself lies 60 points below that centre, and the background draws the same hole and
// front mound there, so the empty frame 7 shows exactly what the background shows. The hammer
// hangs from its right end (anchor (1, 0.5)); its head sits 300 px left of that end, which is
// 135 points at the striking scale 0.45, so striking from the rat + (130, 120) lands on the
// rat's head. The counter board (scale 0.8) holds its text at its centre + (35, 5) and must stay
// left of the exit button at x 480 − 45.
#include <array>
#include <cmath>
#include <string>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kFur = hex(0xB9B2CC);
const Rgba kBelly = hex(0xE6E1EE);
const Rgba kDirt = hex(0xA8744E);
const Rgba kHole = hex(0x4A2F3A);
const Rgba kGrass = hex(0x9BDB8A);

// Hole geometry in rat-image pixels (the image is 300 × 340, y down).
constexpr double kRatW = 300, kRatH = 340;
constexpr double kHoleX = 150, kHoleY = 270, kHoleRx = 125, kHoleRy = 40;
// How far the rat has gone down in frame n (1 = fully up, 7 = out of sight).
double sinkOf(int frame) { return (frame - 1) / 6.0 * 300.0; }

// The dark hole and the dirt mound in front of it, in rat-image pixels.
void holeBack(cairo_t* cr, double o) {
  ellipsePath(cr, kHoleX, kHoleY - 6, kHoleRx + 12, kHoleRy + 16);
  fillOutline(cr, kDirt, o);
  ellipsePath(cr, kHoleX, kHoleY, kHoleRx, kHoleRy);
  fillOutline(cr, kHole, o);
}

void holeFront(cairo_t* cr, double o) {
  // A crescent of dirt along the front edge of the hole.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kHoleX, kHoleY);
  cairo_scale(cr, kHoleRx + 14, kHoleRy + 26);
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, kHoleX, kHoleY);
  cairo_scale(cr, kHoleRx, kHoleRy);
  cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
  cairo_restore(cr);
  cairo_close_path(cr);
  fillOutline(cr, kDirt, o);
  // Pebbles on the mound.
  for (double x : {70.0, 150.0, 232.0}) {
    double y = kHoleY + kHoleRy * std::sqrt(std::max(0.0, 1 - std::pow((x - kHoleX) / kHoleRx, 2))) + 12;
    ellipsePath(cr, x, y, 9, 6);
    setColour(cr, withAlpha(shadeOf(kDirt), 0.8));
    cairo_fill(cr);
  }
}

// The rat, fully up, shifted down by dy (clipping is the caller's).
void ratBody(cairo_t* cr, double dy, double o) {
  // Body and belly.
  ellipsePath(cr, 150, 222 + dy, 82, 92);
  fillOutline(cr, kFur, o);
  ellipsePath(cr, 150, 236 + dy, 52, 64);
  setColour(cr, kBelly);
  cairo_fill(cr);
  // Ears.
  for (double x : {84.0, 216.0}) {
    circlePath(cr, x, 58 + dy, 38);
    fillOutline(cr, kFur, o);
    circlePath(cr, x, 60 + dy, 22);
    setColour(cr, pal::Pink);
    cairo_fill(cr);
  }
  // Head.
  circlePath(cr, 150, 112 + dy, 70);
  fillOutline(cr, kFur, o);
  ellipsePath(cr, 150, 84 + dy, 34, 14);
  setColour(cr, withAlpha(pal::White, 0.45));
  cairo_fill(cr);
  // Eyes with highlights.
  for (double x : {122.0, 178.0}) {
    ellipsePath(cr, x, 104 + dy, 11, 13);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
    circlePath(cr, x + 4, 99 + dy, 4);
    setColour(cr, pal::White);
    cairo_fill(cr);
  }
  // Cheeks.
  for (double x : {98.0, 202.0}) {
    ellipsePath(cr, x, 134 + dy, 15, 9);
    setColour(cr, withAlpha(pal::Rose, 0.45));
    cairo_fill(cr);
  }
  // Whiskers.
  for (int side : {-1, 1}) {
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, 150 + side * 24, 142 + dy + k * 5);
      cairo_line_to(cr, 150 + side * 76, 136 + dy + k * 13);
      strokePath(cr, withAlpha(pal::Outline, 0.8), o * 0.45);
    }
  }
  // Teeth and nose.
  roundedRectPath(cr, Box{141, 149 + dy, 18, 16}, 4);
  fillOutline(cr, pal::White, o * 0.6);
  ellipsePath(cr, 150, 140 + dy, 15, 11);
  fillOutline(cr, pal::Rose, o * 0.8);
  // Front paws, resting on the rim when the rat is up.
  for (double x : {104.0, 196.0}) {
    ellipsePath(cr, x, 262 + dy, 22, 15);
    fillOutline(cr, pal::Pink, o * 0.8);
  }
}

void ratFrame(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  holeBack(cr, o);
  {
    // Only what is above the front edge of the hole shows.
    CairoSave save(cr);
    cairo_rectangle(cr, 0, 0, kRatW, kHoleY);
    ellipsePath(cr, kHoleX, kHoleY, kHoleRx, kHoleRy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    ratBody(cr, sinkOf(p.number), o);
  }
  holeFront(cr, o);
}

// ---- background ----------------------------------------------------------------------------

const double kHoles[6][2] = {{110, 160}, {106, 356}, {321, 421}, {323, 228}, {529, 357}, {531, 161}};

void picketFence(cairo_t* cr, double x0, double x1, double baseY, double o) {
  roundedRectPath(cr, Box{x0, baseY - 88, x1 - x0, 16}, 6);
  fillOutline(cr, pal::White, o);
  roundedRectPath(cr, Box{x0, baseY - 40, x1 - x0, 16}, 6);
  fillOutline(cr, pal::White, o);
  for (double x = x0 + 8; x < x1; x += 46) {
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, baseY - 104);
    cairo_line_to(cr, x + 15, baseY - 122);
    cairo_line_to(cr, x + 30, baseY - 104);
    cairo_line_to(cr, x + 30, baseY);
    cairo_close_path(cr);
    fillOutline(cr, pal::White, o);
  }
}

void barn(cairo_t* cr, double cx, double groundY, double o) {
  double w = 210, h = 170;
  Box body{cx - w / 2, groundY - h, w, h};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, body, 10); });
  roundedRectPath(cr, body, 10);
  fillOutline(cr, pal::Coral, o);
  cairo_move_to(cr, cx - w / 2 - 22, groundY - h + 6);
  cairo_line_to(cr, cx, groundY - h - 96);
  cairo_line_to(cr, cx + w / 2 + 22, groundY - h + 6);
  cairo_close_path(cr);
  fillOutline(cr, pal::Rose, o);
  // Door with its cross.
  Box door{cx - 50, groundY - 112, 100, 112};
  roundedRectPath(cr, door, 6);
  fillOutline(cr, pal::Cream, o);
  cairo_move_to(cr, door.x + 8, door.y + 8);
  cairo_line_to(cr, door.x + door.w - 8, door.y + door.h - 4);
  cairo_move_to(cr, door.x + door.w - 8, door.y + 8);
  cairo_line_to(cr, door.x + 8, door.y + door.h - 4);
  strokePath(cr, pal::Coral, o * 2);
  // Loft window.
  circlePath(cr, cx, groundY - h - 30, 24);
  fillOutline(cr, pal::Butter, o);
}

void yard(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  verticalGradient(cr, w, h, hex(0x9FD8F5), hex(0xE3F5FF));
  sun(cr, f.x(70), f.y(1060), 52, o);
  for (auto [x, y, cw] : {std::array<double, 3>{140, 790, 150}, {520, 820, 130}, {-40, 870, 120}}) {
    Box cloud{f.x(x) - cw / 2, f.y(y) - cw * 0.3, cw, cw * 0.6};
    cloudPath(cr, cloud);
    fillOutline(cr, pal::White, o);
  }
  // Far hills, the barn and the fence along the back of the yard.
  hill(cr, w, h, f.y(700), 26, 2.5, 0.3, pal::Mint, o);
  barn(cr, f.x(500), f.y(640), o);
  picketFence(cr, 0, w, f.y(600), o);
  hill(cr, w, h, f.y(600), 10, 3, 1.1, kGrass, o);
  // Soft grass tufts and flowers.
  Rng rng(9);
  for (int k = 0; k < 34; ++k) {
    double x = rng.uniform(0, w), y = rng.uniform(f.y(580), h);
    ellipsePath(cr, x, y, rng.uniform(16, 30), rng.uniform(5, 9));
    setColour(cr, withAlpha(pal::Leaf, 0.25));
    cairo_fill(cr);
  }
  flower(cr, f.x(215), f.y(470), 34, pal::Pink, o);
  flower(cr, f.x(430), f.y(290), 30, pal::Lemon, o);
  flower(cr, f.x(20), f.y(480), 30, pal::Lilac, o);
  flower(cr, f.x(625), f.y(470), 32, pal::Pink, o);
  flower(cr, f.x(215), f.y(80), 30, pal::Lilac, o);
  drawThing(cr, Thing::Cheese, f.x(215), f.y(300), 68, o * 0.8);
  // The six holes, exactly where the rat images put theirs.
  const double k = 0.6;  // rat images are shown at Item_Scale
  for (const auto& hole : kHoles) {
    CairoSave save(cr);
    cairo_translate(cr, f.x(hole[0]) - kRatW * k / 2, f.y(hole[1]) - kRatH * k / 2);
    cairo_scale(cr, k, k);
    holeBack(cr, o / k);
    holeFront(cr, o / k);
  }
}

// ---- props ---------------------------------------------------------------------------------

void counterBoard(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Box board{o + 2, o + 2, w - 2 * o - 4, h - 2 * o - 12};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, board, 26); });
  softPanel(cr, board, 26, pal::Brown, o);
  // The text window on the right: its centre is the image centre + (35, 5) in y-up terms.
  double tx = w / 2 + 35, ty = h / 2 - 5;
  roundedRectPath(cr, Box{tx - 62, ty - 34, 124, 68}, 18);
  fillOutline(cr, shadeOf(pal::Brown), o * 0.7);
  drawThing(cr, Thing::Mouse, 62, h / 2 - 4, 78, o * 0.8);
}

void plate(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Box tray{o + 4, h * 0.3, w - 2 * o - 8, h * 0.55};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, tray, tray.h / 2); });
  softPanel(cr, tray, tray.h / 2, pal::Wood, o);
  roundedRectPath(cr, tray.inset(26), (tray.h - 52) / 2);
  fillOutline(cr, lightOf(pal::Wood), o * 0.6);
}

void hammer(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  // Handle to the right end (the pivot), with a grip.
  Box handle{140, h / 2 - 17, w - 140 - o - 2, 34};
  roundedRectPath(cr, handle, 17);
  fillOutline(cr, pal::Wood, o);
  for (double x = w - 90; x < w - 20; x += 22) {
    roundedRectPath(cr, Box{x, h / 2 - 19, 10, 38}, 5);
    fillOutline(cr, pal::Sky, o * 0.6);
  }
  // The head: a soft toy mallet standing across the handle, its faces up and down.
  Box head{o + 6, o + 4, 136, h - 2 * o - 8};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, head, 30); });
  roundedRectPath(cr, head, 30);
  fillOutline(cr, pal::Rose, o);
  roundedRectPath(cr, Box{head.x, head.y, head.w, 26}, 13);
  fillOutline(cr, pal::Lemon, o);
  roundedRectPath(cr, Box{head.x, head.y + head.h - 26, head.w, 26}, 13);
  fillOutline(cr, pal::Lemon, o);
  heart(cr, head.cx(), head.cy(), 46, pal::White, o * 0.7);
}

Recipe ratRecipe(int n) {
  return {"Rat_Catch_Anim_" + std::to_string(n) + ".png",
          int(kRatW),
          int(kRatH),
          ratFrame,
          Params().n(n),
          "rat centred on its hole at Item_Scale: 180 x 204 points, the hole 60 points below the centre"};
}

const RecipeTable table(
    "Rat_Catching_View",
    {
        {"Rat_Catch_Bg.png", kBackgroundWidth, kBackgroundHeight, yard, Params().shownAt(1),
         "scale 1 at (320, 568); holes drawn under the rat images' own holes"},
        {"Rat_Catch_Label.png", 280, 120, counterBoard, Params().shownAt(0.8),
         "counter board at scale 0.8 (224 x 96 points at x 208..432, left of the exit button)"},
        {"Rat_Catch_Plate.png", 450, 200, plate, Params().shownAt(0.4),
         "tray at scale 0.4 (180 x 80 points) under the resting hammer"},
        {"Rat_Catch_Hammer.png", 380, 150, hammer, Params().shownAt(0.45),
         "anchor at the right end; head 300 px left of it: 135 points when striking at 0.45"},
        ratRecipe(1),
        ratRecipe(2),
        ratRecipe(3),
        ratRecipe(4),
        ratRecipe(5),
        ratRecipe(6),
        ratRecipe(7),
    });

}  // namespace
}  // namespace mew::art
