// Main screen: the sky, two clouds, the meadow in front (transparent above the hills so the
// clouds drift between the two), the play button and the corner buttons for more games and
// the privacy page. The title is the loading screen's.
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

void sky(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  verticalGradient(cr, w, h, hex(0x8FD0F5), hex(0xE3F5FF));
  // A soft glow behind where the title settles.
  cairo_pattern_t* glow = cairo_pattern_create_radial(f.x(320), f.y(820), 0, f.x(320), f.y(820), 520);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  sun(cr, f.x(95), f.y(1060), 70, p.outline());
}

// The meadow: two rows of hills with a cottage and a tree, a fence, flowers. The kitten stands
// at (302, 108) and the play button sits at (517, 124): the ground there is open grass.
void meadow(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), o = p.outline();
  DesignFrame f{w, h};
  hill(cr, w, h, f.y(470), 40, 1.2, 0.3, hex(0xCDEFD0), o);
  // The cottage on the far hill, at the left (the right side carries the buttons).
  double hx = f.x(105), hy = f.y(455);
  Box wall{hx - 70, hy - 100, 140, 110};
  roundedRectPath(cr, wall, 10);
  fillOutline(cr, pal::Cream, o);
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 92, hy - 92);
  cairo_line_to(cr, hx, hy - 178);
  cairo_line_to(cr, hx + 92, hy - 92);
  cairo_close_path(cr);
  fillOutline(cr, pal::Coral, o);
  roundedRectPath(cr, Box{hx - 18, hy - 58, 36, 58}, 14);
  fillOutline(cr, pal::Wood, o);
  circlePath(cr, hx + 42, hy - 62, 16);
  fillOutline(cr, pal::Sky, o);
  circlePath(cr, hx - 42, hy - 62, 16);
  fillOutline(cr, pal::Sky, o);
  hill(cr, w, h, f.y(360), 34, 0.9, 2.4, pal::Mint, o);
  tree(cr, f.x(600), f.y(330), 300, o);
  hill(cr, w, h, f.y(235), 22, 1.6, 1.0, pal::Green, o);
  // A little fence along the front hill, left of the kitten.
  for (int i = 0; i < 5; ++i) {
    double x = f.x(-90 + i * 46);
    roundedRectPath(cr, Box{x - 11, f.y(300), 22, 80}, 8);
    fillOutline(cr, pal::White, o);
  }
  roundedRectPath(cr, Box{f.x(-110), f.y(282), 230, 16}, 8);
  fillOutline(cr, pal::White, o);
  Rng rng(21);
  const Rgba petals[] = {pal::Pink, pal::Lemon, pal::White, pal::Lilac, pal::Rose};
  for (int i = 0; i < 18; ++i) {
    double dx = rng.uniform(-110, 750), dy = rng.uniform(-180, 200);
    // Keep the kitten's spot and the play button's spot clear.
    if ((dx > 180 && dx < 420 && dy > 40) || (dx > 420 && dx < 620 && dy > 20 && dy < 230)) continue;
    flower(cr, f.x(dx), f.y(dy), rng.uniform(26, 38), petals[i % 5], o);
  }
}

void cloud(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b{o + 2, o + 2, c.width() - 2 * o - 4, c.height() - 2 * o - 4};
  dropShadow(cr, o, [&] { cloudPath(cr, Box{b.x, b.y, b.w, b.h - o}); });
  cloudPath(cr, Box{b.x, b.y, b.w, b.h - o});
  fillOutline(cr, pal::White, o);
  // Rosy cheeks and a sleepy smile: a friendly cloud.
  double cx = b.cx(), cy = b.y + b.h * 0.66;
  cairo_arc(cr, cx - b.w * 0.09, cy - b.h * 0.05, b.h * 0.045, 3.14159 * 1.1, 3.14159 * 1.9);
  strokePath(cr, pal::Outline, o * 1.1);
  cairo_arc(cr, cx + b.w * 0.09, cy - b.h * 0.05, b.h * 0.045, 3.14159 * 1.1, 3.14159 * 1.9);
  strokePath(cr, pal::Outline, o * 1.1);
  ellipsePath(cr, cx - b.w * 0.18, cy + b.h * 0.04, b.h * 0.06, b.h * 0.04);
  ellipsePath(cr, cx + b.w * 0.18, cy + b.h * 0.04, b.h * 0.06, b.h * 0.04);
  setColour(cr, withAlpha(pal::Pink, 0.8));
  cairo_fill(cr);
}

// The big play button: a bright round face with a white triangle, a ring of tiny stars.
void playButton(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width();
  Box b = safeBox(w, c.height(), o);
  double r = std::min(b.w, b.h) / 2 - 10;
  roundIconButton(cr, Box{b.cx() - r, b.cy() - r, 2 * r, 2 * r}, p.colour, 0, o);
  drawIcon(cr, Icon::Play, b.cx() + r * 0.06, b.cy() - r * 0.06, r * 1.05, o);
  star(cr, b.cx() + r * 0.78, b.cy() - r * 0.78, r * 0.2, pal::Lemon, o * 0.8, 12);
  star(cr, b.cx() - r * 0.86, b.cy() + r * 0.55, r * 0.14, pal::Lemon, o * 0.8, -10);
}

const RecipeTable table(
    "MainScreen",
    {
        {"MS_BG_SKY.png", kBackgroundWidth, kBackgroundHeight, sky, Params().shownAt(1),
         "scale 1 at (320, 568), the common background size"},
        {"MS_BG.png", kBackgroundWidth, kBackgroundHeight, meadow, Params().shownAt(1),
         "scale 1 at (320, 568) over the sky; transparent above the hills so clouds show"},
        {"MS_Cloud_1.png", 440, 240, cloud, Params().shownAt(0.5),
         "shown at a random scale 0.4 to 0.6: about 220x120 points"},
        {"MS_Cloud_2.png", 360, 200, cloud, Params().shownAt(0.5), "a smaller cloud, same scale range"},
        {"MS_Play.png", 330, 330, playButton, Params().base(pal::Rose),
         "pulses between 0.6 and 0.65: about 200 points at (517, 124), clear of the kitten at 302"},
        {"BT_MORE.png", 150, 150, drawers::roundIcon,
         Params().base(pal::Lavender).icon(Icon::Pad).text("More"),
         "the corner button size: 90 points at Item_Scale, 100 apart in the right-hand column; "
         "also a child of the settings and exit popups at scale 1 (same size on screen)"},
        {"BT_privacy_policy.png", 150, 150, drawers::roundIcon,
         Params().base(pal::Blue).icon(Icon::Lock).text("Privacy"), "the corner button size"},
    });

}  // namespace
}  // namespace mew::art
