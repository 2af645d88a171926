// The side plate, shared by the juice chain and the eating scene. The other images the chain
// shares with the fish scenes are made once elsewhere: the kitchen, the board and the knife by
// the fish-cutting table, the juice glass with its straw and fill levels by the eating table.
//
// The side plate (Item_Scale) rests at (594, 83) in fruit cutting and carries its fruit at
// (270, 282) in its space = design (499, 156): 856 x 320. In the eating scene it rests at
// (572, 66) with the tin at (274.7, 288.5) in its space.
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

// A round blue plate with a lighter well and a sheen.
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
