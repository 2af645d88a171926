// Hint sprites: the pointing hand, the ring and the arrow.
#include <algorithm>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

// The hand is anchored at (0.6, 1.0): the point that touches the target lies 60 % across the
// image on its top edge. The one drawn hint hand is placed with its fingertip exactly there
// and sized to the largest height whose palm, thumb and drop shadow stay inside the image.
void hand(Canvas& c, const Params& p) {
  double o = p.outline(), w = c.width(), h = c.height();
  double tipY = o / 2 + 1;
  double height = std::min({h - tipY - o * 1.5 - 2, (0.6 * w - o - 2) / 0.44, (0.4 * w - o - 2) / 0.24});
  drawPointingHand(c.cr(), 0.6 * w, tipY, height, o);
}

void ring(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), m = c.width() / 2;
  double r = m - o - 4;
  circlePath(cr, m, m, r);
  circlePath(cr, m, m, r - 26);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  circlePath(cr, m, m, r - o);
  circlePath(cr, m, m, r - 26 + o);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, pal::Lemon);
  cairo_fill(cr);
  circlePath(cr, m, m, r - 26 - 4);
  setColour(cr, withAlpha(pal::White, 0.25));
  cairo_fill(cr);
}

// Anchored at (0.5, 0): the arrow's tail is the bottom centre and it points up the image. The
// scenes turn it by 180 degrees, so that it hangs below the anchor and points down at the target.
void hintArrow(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  arrow(cr, w / 2, h - o - 2, w / 2, o + 4, w * 0.42, w - 2 * o - 8, p.colour, o);
}

const RecipeTable table(
    "TutorialHand",
    {
        {"Hand_indication.png", 240, 280, hand, Params().shownAt(0.45),
         "shown at 0.4 to 0.5: about 110x125 points; fingertip at 60 % across the top edge"},
        {"Round_Indication.png", 220, 220, ring, Params(), "132 points at Item_Scale"},
        {"Arrow_Indication.png", 120, 170, hintArrow, Params().base(pal::Rose),
         "72x102 points at Item_Scale; tail at the bottom centre (anchor (0.5, 0)), shown turned by 180"},
    });

}  // namespace
}  // namespace mew::art
