// The wake-up scene (level 1, first scene): the bedroom in the morning (the bed on the right
// under the lying kitten, a bedside table on the left where the clock comes to rest, the window
// top right behind the curtain), the blanket in its first four frames (the fifth, folded, is
// the bedtime scene's) and the alarm clock's second hand.
//
// Sizes follow the scene's coordinates: the blanket frames share the fifth frame's 520 × 300 px
// at Item_Scale around (483, 598), so every frame holds the tap hint 50 points above its centre;
// the kitten lies from its feet at (588, 551) to its head near (360, 663); the clock, shrunk to
// Item_Scale − 0.4, stands on the table top at y 485 around x 75.
#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

const Rgba kWall = hex(0xFCE9D8);
const Rgba kMorningSky = hex(0xBFE6FF);

void bedroom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = kWall;
  style.stripe = pal::Peach;
  style.floor = pal::Wood;
  room(cr, c.width(), c.height(), f.y(330), style, o);
  for (double y : {250.0, 150.0, 40.0}) {
    cairo_move_to(cr, 0, f.y(y));
    cairo_line_to(cr, c.width(), f.y(y));
    strokePath(cr, withAlpha(shadeOf(pal::Wood), 0.6), o * 0.8);
  }
  // A rug where the kitten stands up.
  ellipsePath(cr, f.x(330), f.y(150), 230, 70);
  fillOutline(cr, pal::Mint, o);
  ellipsePath(cr, f.x(330), f.y(150), 180, 48);
  strokePath(cr, withAlpha(pal::White, 0.7), o * 1.4);

  // The window behind the curtain: a morning sky with the sun.
  Box win{f.x(440), f.y(1300), 300, 360};
  roundedRectPath(cr, win, 18);
  fillOutline(cr, kMorningSky, o);
  sun(cr, win.x + 200, win.y + 110, 46, o);
  cloudPath(cr, Box{win.x + 40, win.y + 190, 130, 60});
  fillOutline(cr, pal::White, o * 0.8);
  cairo_move_to(cr, win.x + win.w / 2, win.y);
  cairo_line_to(cr, win.x + win.w / 2, win.y + win.h);
  cairo_move_to(cr, win.x, win.y + win.h / 2);
  cairo_line_to(cr, win.x + win.w, win.y + win.h / 2);
  strokePath(cr, pal::White, o * 2);

  // A picture and a shelf on the left wall.
  Box picture{f.x(90), f.y(900), 150, 120};
  softPanel(cr, picture, 16, pal::Sky, o);
  sun(cr, picture.cx(), picture.cy(), 30, o * 0.6);

  // The bedside table, its top at y 485 under the clock.
  Box table{f.x(5), f.y(485), 145, 160};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, table, 14); });
  softPanel(cr, table, 14, pal::Wood, o);
  roundedRectPath(cr, Box{table.x + 22, table.y + 60, table.w - 44, 60}, 10);
  fillOutline(cr, lightOf(pal::Wood), o * 0.7);

  // The bed: headboard on the left by the kitten's head, the mattress under it, the foot.
  Box head{f.x(262), f.y(790), 74, 330};
  softShape(
      cr, [&] { roundedRectPath(cr, head, 32); }, pal::Lilac, o);
  Box side{f.x(280), f.y(560), 500, 130};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, side, 24); });
  softShape(
      cr, [&] { roundedRectPath(cr, side, 24); }, pal::Lavender, o);
  for (int i = 0; i < 4; ++i) star(cr, side.x + 70 + 110 * i, side.y + 75, 15, pal::Butter, o * 0.5);
  Box mattress{f.x(290), f.y(640), 480, 110};
  softShape(
      cr, [&] { roundedRectPath(cr, mattress, 40); }, pal::White, o);
  // The pillow under the kitten's head.
  Box pillow{f.x(300), f.y(700), 140, 80};
  softShape(
      cr, [&] { roundedRectPath(cr, pillow, 36); }, hex(0xFFF4FA), o);
  for (double x : {300.0, 740.0}) {
    roundedRectPath(cr, Box{f.x(x), f.y(430), 30, 46}, 8);
    fillOutline(cr, shadeOf(pal::Lavender), o);
  }
}

// Frame n (1 to 4): the quilt drawn back from the kitten's head a little more each tap; the
// part turned back shows its white underside along the fold.
void blanketFrame(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double fold = w * (0.12 + 0.08 * (p.number - 1));
  Box b{fold, o + 10, w - fold - o - 6, h - 2 * o - 28};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, b, 40); });
  softShape(
      cr, [&] { roundedRectPath(cr, b, 40); }, pal::Sky, o);
  {
    CairoSave keep(cr);
    roundedRectPath(cr, b, 40);
    cairo_clip(cr);
    for (double x = b.x + 70; x < b.x + b.w; x += 80) {
      cairo_move_to(cr, x, b.y);
      cairo_line_to(cr, x, b.y + b.h);
    }
    for (double y = b.y + 80; y < b.y + b.h; y += 70) {
      cairo_move_to(cr, b.x, y);
      cairo_line_to(cr, b.x + b.w, y);
    }
    strokePath(cr, withAlpha(pal::Blue, 0.7), o * 0.8);
  }
  for (int i = 0; i < 3; ++i)
    star(cr, b.x + b.w * (0.25 + 0.25 * i), b.y + b.h * (0.45 + 0.15 * (i % 2)), 16, pal::Butter, o * 0.5);
  // The turned-back edge.
  Box hem{fold - 10, b.y + 6, 70.0 + 8.0 * p.number, b.h - 12};
  softShape(
      cr, [&] { roundedRectPath(cr, hem, 30); }, pal::White, o);
}

void secondHand(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline() * 0.6, w = c.width(), h = c.height();
  roundedRectPath(cr, Box{w / 2 - 4, 10, 8, h - 20}, 4);
  fillOutline(cr, pal::Coral, o);
  circlePath(cr, w / 2, 40, 10);
  fillOutline(cr, pal::Coral, o);
}

const RecipeTable table(
    "WakeUp_View",
    {
        {"WKP_WakeUpBg.png", kBackgroundWidth, kBackgroundHeight, bedroom, Params().shownAt(1),
         "scale 1 at (320, 568): the bed from x 262 to 780 under the kitten (feet (588, 551), head near "
         "(360, 663)), "
         "the table top at y 485 under the resting clock, the window behind the curtain at (566, 1131), the "
         "rug "
         "under the standing kitten at (331, 143)"},
        {"WKP_BlanketAnim_1.png", 520, 300, blanketFrame, Params().n(1),
         "the fifth frame's size at Item_Scale around (483, 598): 312 x 180 points, covering the lying "
         "kitten"},
        {"WKP_BlanketAnim_2.png", 520, 300, blanketFrame, Params().n(2), "drawn back a little more"},
        {"WKP_BlanketAnim_3.png", 520, 300, blanketFrame, Params().n(3), "drawn back a little more"},
        {"WKP_BlanketAnim_4.png", 520, 300, blanketFrame, Params().n(4), "drawn back a little more"},
        {"WKP_Seconds.png", 24, 240, secondHand, Params(),
         "anchored at its bottom centre on the clock's pivot; thinner and longer than the minute hand"},
    });

}  // namespace
}  // namespace mew::art
