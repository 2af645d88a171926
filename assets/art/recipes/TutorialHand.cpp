// Hint sprites: the pointing hand, the ring and the arrow.
#include "assets/common/Drawers.h"
#include "assets/common/Emoji.h"
#include "assets/common/Widgets.h"

#include <algorithm>

namespace mew::art {
namespace {

// The hand is anchored at (0.6, 1.0): the point that touches the target lies 60 % across the
// image on its top edge. The hand is drawn large on a scratch canvas, its fingertip found (the
// middle of the topmost opaque row) and its ink box measured; it is then scaled so that the
// whole hand fits with the tip exactly on that point.
void hand(Canvas& c, const Params& p) {
  double o = p.outline();
  const int big = 600;
  Canvas scratch(big, big);
  double m = 40;
  drawEmojiSticker(scratch.cr(), U'\U0001F446', Box{m, m, big - 2 * m, big - 2 * m}, o * 2.6, o * 1.6);
  cairo_surface_flush(scratch.surface());
  const unsigned char* data = cairo_image_surface_get_data(scratch.surface());
  int stride = cairo_image_surface_get_stride(scratch.surface());
  int minX = big, maxX = -1, minY = -1, maxY = -1;
  double tipX = big / 2.0;
  for (int y = 0; y < big; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < big; ++x)
      if (data[y * stride + x * 4 + 3] > 128) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    if (minY < 0) {
      minY = y;
      tipX = (first + last) / 2.0;
    }
    maxY = y;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
  }
  if (minY < 0) return;
  double w = c.width(), h = c.height();
  double s = std::min({(0.6 * w - 2) / (tipX - minX + 1), (0.4 * w - 2) / (maxX - tipX + 1),
                       (h - 2) / (maxY - minY + 1)});
  cairo_t* cr = c.cr();
  cairo_translate(cr, 0.6 * w, 0);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, scratch.surface(), -tipX, -minY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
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

const RecipeTable table("TutorialHand", {
    {"Hand_indication.png", 240, 280, hand, Params().shownAt(0.45),
     "shown at 0.4 to 0.5: about 110x125 points; fingertip at 60 % across the top edge"},
    {"Round_Indication.png", 220, 220, ring, Params(), "132 points at Item_Scale"},
    {"Arrow_Indication.png", 120, 170, hintArrow, Params().base(pal::Rose),
     "72x102 points at Item_Scale; tail at the bottom centre (anchor (0.5, 0)), shown turned by 180"},
});

}  // namespace
}  // namespace mew::art
