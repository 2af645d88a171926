// Loading screen: background (also the level screen's), title (also the main screen's), the
// progress bar (also every activity scene's) and the four frames of the runner under the bar.
#include <cmath>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

// Soft candy sky with paw prints and confetti, gentle hills along the bottom. Calm in the
// middle: the level screen lays its thumbnails over it.
void loadingBackground(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), o = p.outline();
  DesignFrame f{w, h};
  verticalGradient(cr, w, h, hex(0xCDB8FF), hex(0xFFD6E5));
  // Big soft rays from a point above the design top.
  cairo_save(cr);
  double rx = f.x(320), ry = f.y(1250);
  for (int i = 0; i < 16; ++i) {
    double a0 = i * 3.14159265358979 / 8, a1 = a0 + 3.14159265358979 / 16;
    cairo_move_to(cr, rx, ry);
    cairo_line_to(cr, rx + 3000 * std::cos(a0), ry + 3000 * std::sin(a0));
    cairo_line_to(cr, rx + 3000 * std::cos(a1), ry + 3000 * std::sin(a1));
    cairo_close_path(cr);
  }
  setColour(cr, withAlpha(pal::White, 0.13));
  cairo_fill(cr);
  cairo_restore(cr);
  dots(cr, w, h, 70, 6, 16, 0.55, 11);
  pawPrints(cr, w, h, 26, 46, withAlpha(pal::White, 0.35), 7);
  hill(cr, w, h, f.y(150), 26, 1.5, 0.6, pal::Mint, o);
  hill(cr, w, h, f.y(80), 20, 2.2, 2.0, pal::Green, o);
  Rng rng(5);
  const Rgba petals[] = {pal::Pink, pal::Lemon, pal::White, pal::Lilac, pal::Peach};
  for (int i = 0; i < 14; ++i) {
    double x = rng.uniform(10, w - 10), y = f.y(rng.uniform(-180, 40));
    flower(cr, x, y, rng.uniform(28, 40), petals[i % 5], o);
  }
}

// "Mewlington" in bouncy rainbow letters with a kitten peeking over the top, and a ribbon.
void title(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), o = p.outline();
  drawThing(cr, Thing::CatHappy, Box{w / 2 - 95, 6, 190, 170}, o);
  const std::string word = "Mewlington";
  const Rgba colours[] = {pal::Rose, pal::Orange, pal::Lemon, pal::Green, pal::Blue, pal::Lavender};
  TextStyle t = buttonText(240, o * 1.3);
  // Measure every letter, then lay them out centred with a gentle wave.
  double widths[16], total = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    double lw, lh;
    measureText(cr, word.substr(i, 1), t, lw, lh);
    widths[i] = lw + 10;
    total += widths[i];
  }
  // The word keeps clear of the main screen's corner buttons beside the title.
  double scale = std::min(1.0, (w - 240) / total);
  t.size *= scale;
  // Two passes: every letter's dark shadow first, then the letters, so no shadow covers a
  // neighbour.
  for (int pass = 0; pass < 2; ++pass) {
    double x = w / 2 - total * scale / 2;
    for (size_t i = 0; i < word.size(); ++i) {
      double lw = widths[i] * scale;
      double y = 270 + std::sin(i * 0.9) * 14;
      TextStyle letter = t;
      letter.fill = pass == 0 ? pal::Outline : colours[i % 6];
      drawText(cr, word.substr(i, 1), x + lw / 2, pass == 0 ? y + o * 1.6 : y, letter);
      x += lw;
    }
  }
  ribbon(cr, w / 2, 405, 560, 90, pal::Rose, p.label, o);
}

void barBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b{o + 1, o + 1, c.width() - 2 * o - 2, c.height() - 2 * o - 2};
  roundedRectPath(cr, b, b.h / 2);
  fillOutline(cr, pal::White, o);
  Box groove = b.inset(9);
  roundedRectPath(cr, groove, groove.h / 2);
  fillOutline(cr, hex(0xEADFF5), 0);
  roundedRectPath(cr, Box{groove.x, groove.y, groove.w, groove.h * 0.35}, groove.h * 0.17);
  setColour(cr, withAlpha(pal::Outline, 0.08));
  cairo_fill(cr);
}

// The fill: candy stripes in pink and rose with a glossy top; the image is exactly the groove
// of the back so that the bar timer's partial draw sits in it.
void barFill(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Box b{0, 0, w, h};
  roundedRectPath(cr, b, h / 2);
  cairo_clip(cr);
  setColour(cr, p.colour);
  cairo_paint(cr);
  for (double x = -h; x < w + h; x += h * 0.9) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h * 0.45, h);
    cairo_line_to(cr, x + h * 0.45 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  setColour(cr, withAlpha(p.accent, 0.55));
  cairo_fill(cr);
  roundedRectPath(cr, Box{h * 0.3, h * 0.12, w - h * 0.6, h * 0.28}, h * 0.14);
  setColour(cr, withAlpha(pal::White, 0.5));
  cairo_fill(cr);
}

// A kitten trotting right along a paw-print trail; frame n (1 to 4) moves the kitten's bounce
// and lights one more print, so the loop reads as running.
void runner(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  int n = p.number;
  const double bounce[] = {0, -14, -4, -18};
  for (int i = 0; i < 4; ++i) {
    double x = 40 + i * 48, y = h - 34 - (i % 2) * 22;
    Rgba col = withAlpha(pal::Rose, i < n ? 0.9 : 0.2);
    pawPrint(cr, x, y, 38, col, 90);
  }
  // The kitten runs to the right, towards the bar's filling end, rocking as it bounces.
  drawThing(cr, Thing::CatRunning, Box{w - 175, 32 + bounce[n - 1], 150, 120}, p.outline(), (n % 2) ? 4 : -4);
}

Recipe runnerFrame(int n) {
  return {"LD_Loading_" + std::to_string(n) + ".png",
          360,
          170,
          runner,
          Params().n(n),
          "child of the bar frame 150 px below its centre, so 90 design points below the bar at "
          "Item_Scale; 170 high keeps it clear of the percent label 182 points below the bar"};
}

const RecipeTable table(
    "LoadingScreen",
    {
        {"LD_BG.png", kBackgroundWidth, kBackgroundHeight, loadingBackground, Params().shownAt(1),
         "shown at scale 1 centred at (320, 568): covers 640x1136 plus the edge gaps of 4:3 tablets "
         "and 21:9 phones"},
        {"LD_Title.png", 900, 470, title, Params().text("A Kitten's Day"),
         "540x282 points at Item_Scale: fits the 640 width with room for its +-10 degree wobble"},
        {"LD_Progress_Back.png", 880, 96, barBack, Params(),
         "528x58 points on the loading screen; in activity scenes scaled 0.45 and turned 90 degrees "
         "it is 396 high and 43 wide, so at x = 35 or 620 it stays on screen"},
        {"LD_Progress_Up.png", 842, 58, barFill, Params().base(pal::Rose).second(pal::Pink),
         "the groove of the back (880x96 less outline and rim), placed at the back's centre"},
        runnerFrame(1),
        runnerFrame(2),
        runnerFrame(3),
        runnerFrame(4),
    });

}  // namespace
}  // namespace mew::art
