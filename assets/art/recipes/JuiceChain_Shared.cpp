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
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"

#include <cmath>
#include <string>
#include <vector>

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kSteel = hex(0xE4E9F2);
const Rgba kJuice = hex(0xFFC76B);

// ---- the kitchen ---------------------------------------------------------------------------

void sidePlate(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = p.outline();
  const double cx = w / 2, cy = h / 2 - 6, rx = w / 2 - o - 4, ry = h / 2 - o - 14;
  shadedShape(cr, [&] { ellipsePath(cr, cx, cy, rx, ry); }, pal::Sky, o, cy - ry, cy + ry, o * 2, 0.3);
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

// The fish scenes draw the kitchen, the board and the glass with its juice; the fruit chain's
// own shape of the shared files is the wide side plate that carries the fruit.
std::vector<Recipe> recipes() {
  return {
      {"ETV_Side_Plate.png", 856, 320, sidePlate, Params(),
       "Item_Scale at (594, 83): its fruit at (270, 282) in its space is design (499, 156); in the "
       "eating scene it rests at (572, 66) with the tin beside it"},
  };
}

const RecipeTable table("JuiceChain_Shared", recipes());

}  // namespace
}  // namespace mew::art
