// The fish-cutting scene (level 3, second scene), and the kitchen it shares with the cooking
// scene: the kitchen with its counter, the cutting board, the whole fish, the fish drawn as three
// segments, the cut piece (also on the cooking and eating plates) and the knife.
//
// Sizes follow the scene's coordinates. The board is shown at scale 1 resting at (259, 236)
// under the fish, so it is 560 x 300 (x −21 to 539, y 86 to 386). The fish lies at (224, 251) at
// Item_Scale, 300 x 132 points (500 x 220 px, x 74 to 374), and its segments at x 330, 236, 142
// are the same fish cut into three slices of 96 points (160 px) each, drawn at their own centres
// so that side by side they make the whole fish again. A cut piece is 300 x 168 px with the
// fillet in its middle (the salt and pepper layers sit at (139, 84) and (161, 84) of it). The
// knife (shared with the fruit-cutting scene) is 96 x 264 points at Item_Scale: it stands in
// the fruit scene with its edge on a cut line and is pressed 120 points above its centre; on
// the fish it rests on its point at (251, 107), its edge over the cut between segments 1 and 2,
// and the hand pressing it comes down from 56 points above its handle.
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

const Rgba kTile = hex(0xE6F6F2);
const Rgba kSteel = hex(0xDCE3EE);

void kitchen(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  setColour(cr, kTile);
  cairo_paint(cr);
  for (double y = 0; y < f.y(430); y += 72)
    for (double x = ((int(y) / 72) % 2) * 36.0; x < w; x += 72) {
      roundedRectPath(cr, Box{x + 4, y + 4, 64, 64}, 10);
      setColour(cr, withAlpha(pal::Aqua, 0.35));
      cairo_fill(cr);
    }
  window(cr, Box{f.x(300), f.y(1000), 240, 240}, pal::Sky, pal::Peach, o);
  // A shelf with jars, left under the settings corner.
  Box shelf{f.x(40), f.y(760), 220, 22};
  roundedRectPath(cr, shelf, 8);
  fillOutline(cr, pal::Brown, o);
  const Rgba jars[3] = {pal::Lemon, pal::Coral, pal::Mint};
  for (int i = 0; i < 3; ++i) {
    Box jar{f.x(52 + 70.0 * i), f.y(760) - 80, 56, 80};
    roundedRectPath(cr, jar, 14);
    fillOutline(cr, jars[i], o);
    roundedRectPath(cr, Box{jar.x + 6, jar.y - 14, jar.w - 12, 18}, 6);
    fillOutline(cr, pal::Brown, o);
  }
  // The counter top, with its front edge and cupboard doors below.
  // The worktop seen from above the counter: deep enough for the board and the plate.
  Box top{-10, f.y(430), w + 20, f.y(40) - f.y(430)};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, top, 12); });
  roundedRectPath(cr, top, 12);
  fillOutline(cr, pal::Cream, o);
  for (double y = f.y(380); y < f.y(60); y += 90) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    strokePath(cr, withAlpha(pal::Peach, 0.45), o * 0.8);
  }
  Box front{-10, f.y(40), w + 20, h - f.y(40) + 10};
  roundedRectPath(cr, front, 0);
  fillOutline(cr, pal::Wood, o);
  for (double x = f.x(-100); x < w; x += 230) {
    roundedRectPath(cr, Box{x, f.y(25), 200, 300}, 18);
    fillOutline(cr, lightOf(pal::Wood), o * 0.8);
  }
}

void board(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  dropShadow(cr, 10, [&] { roundedRectPath(cr, b, 40); });
  roundedRectPath(cr, b, 40);
  fillOutline(cr, hex(0xF2D0A4), o);
  roundedRectPath(cr, Box{b.x + 14, b.y + b.h - 30, b.w - 28, 16}, 8);
  setColour(cr, withAlpha(shadeOf(pal::Wood), 0.6));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, b.x + 60 + i * 40, b.y + 40 + i * 36);
    cairo_curve_to(cr, b.x + 200, b.y + 30 + i * 40, b.x + 320, b.y + 60 + i * 34, b.x + b.w - 80,
                   b.y + 44 + i * 38);
    strokePath(cr, withAlpha(shadeOf(pal::Wood), 0.35), 4);
  }
  circlePath(cr, b.x + b.w - 40, b.cy(), 16);
  fillOutline(cr, kTile, o * 0.8);
}

// The whole fish as it lies on the board, drawn shifted by (dx, dy) pixels: the full image, or
// one slice of it for a segment.
void fishOnBoard(cairo_t* cr, double dx, double dy, double o) {
  meal::fish(cr, 250 + dx, 110 + dy, 470, 0, o);
}

void wholeFish(Canvas& c, const Params& p) { fishOnBoard(c.cr(), 0, 0, p.outline()); }

// Segment n: the slice of the whole fish under its own centre, so that the three side by side
// still look like the uncut fish.
void segment(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  const double centreX[3] = {330, 236, 142}, centreY[3] = {250, 251, 241};
  const int n = p.number;
  // Design x of the slice's left edge in the whole fish's image (74 is the image's left edge).
  const double x0 = (centreX[n - 1] - 48 - 74) / kItemScale;
  const double dy = (centreY[n - 1] - 251) / kItemScale;
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  fishOnBoard(cr, -x0, dy, o);
}

void cutPiece(Canvas& c, const Params& p) { meal::fishPiece(c.cr(), Box{55, 29, 190, 110}, p.outline()); }

// A kitchen knife standing on its point: the handle on top, the blade below with its spine on
// the left and its edge at image x 140, the point at the bottom. In the fish scene the knife's
// bottom rests just under the fish; in the fruit scene the knife stands with its centre 36
// points left of a cut line, so the edge is on the line, and the apple in front of it hides the
// blade's middle while the handle shows above and the point below.
void knife(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  auto blade = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 168);
    cairo_line_to(cr, 140, 168);
    cairo_line_to(cr, 140, 330);
    cairo_curve_to(cr, 140, 380, 110, 420, 66, 432);
    cairo_line_to(cr, 56, 400);
    cairo_close_path(cr);
  };
  shadedShape(cr, blade, kSteel, o, 168, 432, o * 0.8, 0.5);
  // The bright bevel along the edge.
  cairo_move_to(cr, 132, 176);
  cairo_line_to(cr, 132, 330);
  cairo_curve_to(cr, 132, 372, 106, 408, 72, 422);
  strokePath(cr, withAlpha(pal::White, 0.9), 5);
  // Bolster and handle with two rivets.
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

std::vector<Recipe> recipes() {
  std::vector<Recipe> out = {
      {"FCV_BG.png", kBackgroundWidth, kBackgroundHeight, kitchen, Params().shownAt(1),
       "scale 1 at (320, 568): a kitchen whose worktop runs from y 430 down to 40 under the board and the "
       "plate"},
      {"FCV_Cutting_Bord.png", 560, 300, board, Params().shownAt(1),
       "scale 1 resting at (259, 236): x −21 to 539, y 86 to 386, under the fish"},
      {"FCV_Fish_Full.png", 500, 220, wholeFish, Params(), "Item_Scale at (224, 251): 300 x 132 points"},
      {"FCV_CutFish_4.png", 300, 168, cutPiece, Params(),
       "Item_Scale: 180 x 100 points, the fillet in the middle under its salt layer at (139, 84)"},
      {"FCV_knife_Thumb.png", 160, 440, knife, Params(),
       "Item_Scale: 96 x 264 points; the edge 36 points right of the centre, over the fruit's cut line "
       "and the fish's first cut; a press 120 points above the centre lands on the handle"},
  };
  for (int n = 1; n <= 3; ++n)
    out.push_back({"FCV_Fish_Cut_" + std::to_string(n) + ".png", 160, 220, segment, Params().n(n),
                   "a 96-point slice of the whole fish, at its own centre"});
  return out;
}

const RecipeTable table("FishCutting_View", recipes());

}  // namespace
}  // namespace mew::art
