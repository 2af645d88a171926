// Juice making (level 3, last scene of the juice chain): the stream of juice from the jug into
// the glass, in 14 frames. The glass, its straw and its fill levels are the eating scene's
// (JuiceChain_Shared); the jug and its juice come from the blender.
//
// The stream is a child of the glass at (105, 251.5) = design (282, 325) with the glass at rest:
// 60 × 600 px shown at Item_Scale (design y 145 to 505), it runs from the tipped jug's spout
// near y 505 down into the glass, ending at y 205 above its floor; the rest stays clear. Frames 1 to 3 grow
// it from the spout, 4 to 11 let it flow with a wobble, 12 to 14 let its top run dry so that the last drops
// fall in.
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Recipe.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

void juiceFlow(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int frame = p.number;
  const double end = h - 100;  // image y of design 205
  double top = 4, bottom = end;
  if (frame <= 3) bottom = 4 + (end - 4) * frame / 3.0;
  if (frame >= 12) top = 4 + (end - 4) * (frame - 11) / 3.5;
  const double half = frame >= 12 ? 10 : 14;
  const double wobble = std::sin(frame * 1.3) * 4;
  auto stream = [&] {
    cairo_move_to(cr, w / 2 - half, top);
    cairo_curve_to(cr, w / 2 - half + wobble, (top + bottom) / 2, w / 2 - half - wobble, bottom - 40,
                   w / 2 - half, bottom - half);
    cairo_arc_negative(cr, w / 2, bottom - half, half, 3.14159265358979323846, 0);
    cairo_curve_to(cr, w / 2 + half - wobble, bottom - 40, w / 2 + half + wobble, (top + bottom) / 2,
                   w / 2 + half, top);
    cairo_close_path(cr);
  };
  stream();
  setColour(cr, hex(0xFFB85C));
  cairo_fill_preserve(cr);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, o * 0.7);
  cairo_stroke(cr);
  cairo_move_to(cr, w / 2 - 4, top + 10);
  cairo_line_to(cr, w / 2 - 4 + wobble * 0.5, bottom - 20);
  strokePath(cr, withAlpha(pal::White, 0.55), 5);
  if (frame >= 12) {
    // Drops left behind above the stream.
    for (int k = 0; k < 3; ++k) {
      circlePath(cr, w / 2 + (k % 2 ? 4 : -4), top - 30 - 50 * k, 7);
      fillOutline(cr, hex(0xFFB85C), o * 0.5);
    }
  }
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r;
  for (int n = 1; n <= 14; ++n)
    r.push_back({"JMV_Juice_Flow_" + std::to_string(n) + ".png", 60, 600, juiceFlow, Params().n(n),
                 "Item_Scale in the glass at (105, 251.5): from the spout near y 505 into the glass; frame " +
                     std::to_string(n) + " of 14"});
  return r;
}

const RecipeTable table("JuiceMaking_View", recipes());

}  // namespace
}  // namespace mew::art
