// The sleeping scene (level 7): the bedroom at bedtime (bed on the right, bedside table and
// shelf on the left, the window top right), the curtain closed and open, the folded blanket,
// the pillow in the room and its place on the bed, the lamp off and on, the radio and its
// antenna, the dirt patch, four toys and four pieces of trash (on the floor and falling into
// the box and the bin), the toy box, the floor cleaner and the mosquito's two wing frames.
//
// Sizes follow the scene's coordinates: the antenna sits at (168, 224) of the radio's image,
// the toys fall to (225, 250) of the toy box (450 px wide, its mouth 76 px below the top, like
// the dustbin's), the cleaner's pad lies along the bottom of its image, under the dust at
// (160, 75), where the rub rectangle (25 points in from the lower left corner) looks.
#include "assets/common/Drawers.h"
#include "assets/common/Emoji.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

#include <cmath>

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWall = hex(0xDCD6F7);
const Rgba kDirt = hex(0x9C7348);
const Rgba kSheet = hex(0xF4F1FF);
const Rgba kNightSky = hex(0x3F3A7A);

// ---- background ----------------------------------------------------------------------------

void bedroom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = kWall;
  style.stripe = pal::Lilac;
  style.floor = pal::Wood;
  room(cr, c.width(), c.height(), f.y(470), style, o);
  // Floor boards.
  for (double y : {380.0, 270.0, 150.0, 20.0}) {
    cairo_move_to(cr, 0, f.y(y));
    cairo_line_to(cr, c.width(), f.y(y));
    strokePath(cr, withAlpha(shadeOf(pal::Wood), 0.6), o * 0.8);
  }
  // A round rug in the middle of the floor.
  ellipsePath(cr, f.x(300), f.y(230), 250, 90);
  fillOutline(cr, pal::Pink, o);
  ellipsePath(cr, f.x(300), f.y(230), 195, 62);
  strokePath(cr, withAlpha(pal::White, 0.7), o * 1.5);

  // The window behind the curtain (top right).
  Box win{f.x(440), f.y(1290), 300, 330};
  roundedRectPath(cr, win, 18);
  fillOutline(cr, kNightSky, o);
  circlePath(cr, win.x + 90, win.y + 80, 34);
  fillOutline(cr, pal::Butter, o * 0.7);
  for (int i = 0; i < 5; ++i) star(cr, win.x + 150 + 28 * i, win.y + 60 + 45 * (i % 3), 10, pal::Lemon, o * 0.5);
  cairo_move_to(cr, win.x + win.w / 2, win.y);
  cairo_line_to(cr, win.x + win.w / 2, win.y + win.h);
  cairo_move_to(cr, win.x, win.y + win.h / 2);
  cairo_line_to(cr, win.x + win.w, win.y + win.h / 2);
  strokePath(cr, pal::White, o * 2);

  // The shelf under the radio (left wall).
  Box shelf{f.x(50), f.y(935), 240, 26};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, shelf, 8); });
  roundedRectPath(cr, shelf, 8);
  fillOutline(cr, pal::Brown, o);
  // A framed moon picture above the bed's head.
  Box picture{f.x(260), f.y(900), 120, 100};
  softPanel(cr, picture, 14, pal::Sky, o);
  drawEmoji(cr, U'\U0001F319', picture.cx(), picture.cy(), 64);

  // The bedside table under the lamp.
  Box table{f.x(10), f.y(505), 120, 140};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, table, 12); });
  roundedRectPath(cr, table, 12);
  fillOutline(cr, pal::Wood, o);
  roundedRectPath(cr, table.inset(18), 8);
  fillOutline(cr, lightOf(pal::Wood), o * 0.7);
  circlePath(cr, table.cx(), table.cy(), 8);
  fillOutline(cr, pal::Brown, o * 0.6);

  // The bed: a headboard on the left, the mattress with its sheet, the side and the legs.
  Box head{f.x(180), f.y(790), 70, 330};
  roundedRectPath(cr, head, 30);
  fillOutline(cr, pal::Lavender, o);
  Box foot{f.x(650), f.y(700), 60, 240};
  roundedRectPath(cr, foot, 26);
  fillOutline(cr, pal::Lavender, o);
  for (double x : {220.0, 630.0}) {
    roundedRectPath(cr, Box{f.x(x) - 14, f.y(500), 28, 50}, 8);
    fillOutline(cr, shadeOf(pal::Lavender), o);
  }
  Box side{f.x(200), f.y(610), 470, 115};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, side, 22); });
  roundedRectPath(cr, side, 22);
  fillOutline(cr, pal::Lilac, o);
  Box mattress{f.x(205), f.y(720), 460, 130};
  roundedRectPath(cr, mattress, 40);
  fillOutline(cr, kSheet, o);
  // Sheet hem and a few stars on the bed's side.
  cairo_move_to(cr, side.x + 20, side.y + 22);
  cairo_line_to(cr, side.x + side.w - 20, side.y + 22);
  strokePath(cr, withAlpha(pal::White, 0.8), o * 1.4);
  for (int i = 0; i < 5; ++i) star(cr, side.x + 60 + 90 * i, side.y + 70, 14, pal::Butter, o * 0.5);
}

// ---- curtain, blanket, pillow --------------------------------------------------------------

void drape(cairo_t* cr, double x0, double x1, double top, double bottom, double sway, double o) {
  cairo_move_to(cr, x0, top);
  cairo_line_to(cr, x1, top);
  cairo_curve_to(cr, x1 + sway, (top + bottom) / 2, x1 - sway, bottom - 60, x1, bottom);
  cairo_line_to(cr, x0, bottom);
  cairo_close_path(cr);
  fillOutline(cr, pal::Rose, o);
  for (double t : {0.3, 0.55, 0.8}) {
    double x = x0 + (x1 - x0) * t;
    cairo_move_to(cr, x, top + 30);
    cairo_line_to(cr, x + sway * 0.3, bottom - 20);
    strokePath(cr, withAlpha(shadeOf(pal::Rose), 0.7), o * 1.2);
  }
}

void rod(cairo_t* cr, double w, double o) {
  roundedRectPath(cr, Box{10, 20, w - 20, 30}, 15);
  fillOutline(cr, pal::Brown, o);
}

// Closed: two drapes meet over the window, tied low.
void curtainClosed(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  drape(cr, 30, w / 2 + 4, 40, h - 20, 30, o);
  drape(cr, w - 30, w / 2 - 4, 40, h - 20, -30, o);
  rod(cr, w, o);
}

// Open: the drapes gathered at both sides, the night sky behind stays the background's.
void curtainOpen(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  drape(cr, 20, 140, 40, h - 20, 40, o);
  drape(cr, w - 20, w - 140, 40, h - 20, -40, o);
  for (double x : {80.0, w - 80}) {
    roundedRectPath(cr, Box{x - 60, h * 0.55, 120, 34}, 17);
    fillOutline(cr, pal::Lemon, o);
  }
  rod(cr, w, o);
}

void blanket(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{o + 6, o + 6, w - 2 * o - 12, h - 2 * o - 24};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, b, 40); });
  roundedRectPath(cr, b, 40);
  fillOutline(cr, pal::Sky, o);
  // Quilt squares and a folded hem along the top.
  cairo_save(cr);
  roundedRectPath(cr, b, 40);
  cairo_clip(cr);
  for (double x = b.x + 80; x < b.x + b.w; x += 80) {
    cairo_move_to(cr, x, b.y);
    cairo_line_to(cr, x, b.y + b.h);
  }
  for (double y = b.y + 110; y < b.y + b.h; y += 70) {
    cairo_move_to(cr, b.x, y);
    cairo_line_to(cr, b.x + b.w, y);
  }
  strokePath(cr, withAlpha(pal::Blue, 0.8), o * 0.8);
  cairo_rectangle(cr, b.x, b.y, b.w, 70);
  setColour(cr, pal::White);
  cairo_fill_preserve(cr);
  strokePath(cr, pal::Outline, o);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) star(cr, b.x + 60 + i * (b.w - 120) / 3, b.y + 150 + 40 * (i % 2), 16, pal::Butter, o * 0.5);
}

void pillow(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{o + 10, o + 10, w - 2 * o - 20, h - 2 * o - 26};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, b, 50); });
  roundedRectPath(cr, b, 50);
  fillOutline(cr, pal::White, o);
  roundedRectPath(cr, b.inset(22), 34);
  strokePath(cr, withAlpha(pal::Pink, 0.9), o * 0.8);
  heart(cr, w / 2, h / 2 - 4, 40, pal::Pink, o * 0.6);
}

// ---- lamp, radio ---------------------------------------------------------------------------

void lamp(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const bool on = p.number == 1;
  if (on) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.3, 10, w / 2, h * 0.3, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  // Base and stem.
  ellipsePath(cr, w / 2, h - 30, w * 0.3, 20);
  fillOutline(cr, pal::Lavender, o);
  roundedRectPath(cr, Box{w / 2 - 12, h * 0.45, 24, h * 0.5 - 40}, 10);
  fillOutline(cr, pal::Lilac, o);
  // Shade.
  cairo_move_to(cr, w * 0.3, h * 0.12);
  cairo_line_to(cr, w * 0.7, h * 0.12);
  cairo_line_to(cr, w * 0.9, h * 0.48);
  cairo_line_to(cr, w * 0.1, h * 0.48);
  cairo_close_path(cr);
  fillOutline(cr, on ? pal::Butter : pal::Peach, o);
  if (!on) {
    cairo_move_to(cr, w * 0.2, h * 0.4);
    cairo_line_to(cr, w * 0.8, h * 0.4);
    strokePath(cr, withAlpha(pal::Coral, 0.7), o);
  }
}

void radio(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box body{o + 6, o + 6, w - 2 * o - 12, h - 2 * o - 18};
  softPanel(cr, body, 30, pal::Coral, o);
  // Speaker grille on the left, dial and knobs on the right.
  circlePath(cr, body.x + body.w * 0.3, body.cy() + 8, body.h * 0.3);
  fillOutline(cr, shadeOf(pal::Coral), o);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, body.x + body.w * 0.3 - body.h * 0.22, body.cy() + 8 + i * 12);
    cairo_line_to(cr, body.x + body.w * 0.3 + body.h * 0.22, body.cy() + 8 + i * 12);
  }
  strokePath(cr, withAlpha(pal::Outline, 0.6), o * 0.6);
  roundedRectPath(cr, Box{body.x + body.w * 0.58, body.y + 36, body.w * 0.34, 36}, 10);
  fillOutline(cr, pal::Butter, o * 0.8);
  for (double x : {0.65, 0.85}) {
    circlePath(cr, body.x + body.w * x, body.y + body.h * 0.7, 15);
    fillOutline(cr, pal::Lemon, o * 0.8);
  }
}

void antenna(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  cairo_move_to(cr, w * 0.3, h - 6);
  cairo_line_to(cr, w * 0.8, 24);
  strokePath(cr, pal::Outline, 14);
  cairo_move_to(cr, w * 0.3, h - 6);
  cairo_line_to(cr, w * 0.8, 24);
  strokePath(cr, pal::Slate, 6);
  circlePath(cr, w * 0.8, 22, 12);
  fillOutline(cr, pal::Rose, o * 0.7);
}

// ---- floor things --------------------------------------------------------------------------

void dirt(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Rng rng(7);
  for (int i = 0; i < 9; ++i) {
    double x = rng.uniform(w * 0.2, w * 0.8), y = rng.uniform(h * 0.3, h * 0.7);
    ellipsePath(cr, x, y, rng.uniform(40, 80), rng.uniform(24, 40));
    setColour(cr, withAlpha(kDirt, 0.85));
    cairo_fill(cr);
  }
  for (int i = 0; i < 10; ++i) {
    circlePath(cr, rng.uniform(20, w - 20), rng.uniform(20, h - 20), rng.uniform(6, 14));
    setColour(cr, withAlpha(shadeOf(kDirt), 0.85));
    cairo_fill(cr);
  }
  (void)o;
}

// A toy or a piece of trash as a sticker.
void sticker(Canvas& c, const Params& p) {
  double o = p.outline();
  drawEmojiSticker(c.cr(), p.glyphs.at(0), Box{o + 4, o + 4, c.width() - 2 * o - 8, c.height() - 2 * o - 8}, 8, o,
                   p.value);
}

// The toy box's inside: the dark opening behind the toys.
void toyBoxBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width();
  roundedRectPath(cr, Box{o + 8, 40, w - 2 * o - 16, 80}, 20);
  fillOutline(cr, shadeOf(pal::Blue), o);
}

// The toy box's front, drawn over the toys inside.
void toyBoxFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box front{o + 8, 76, w - 2 * o - 16, h - 76 - o - 8};
  softPanel(cr, front, 26, pal::Blue, o);
  // Letter blocks painted on the front.
  const Rgba colours[3] = {pal::Lemon, pal::Rose, pal::Mint};
  for (int i = 0; i < 3; ++i) {
    Box block{front.x + 50 + i * 120, front.y + 70, 90, 90};
    roundedRectPath(cr, block, 14);
    fillOutline(cr, colours[i], o * 0.8);
    star(cr, block.cx(), block.cy(), 24, pal::White, o * 0.5);
  }
}

void cleaner(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // Handle from the pad up to the grip.
  roundedRectPath(cr, Box{w / 2 - 14, 30, 28, h - 130}, 14);
  fillOutline(cr, pal::Lavender, o);
  roundedRectPath(cr, Box{w / 2 - 24, 20, 48, 110}, 22);
  fillOutline(cr, pal::Rose, o);
  // The pad with its fringe along the bottom.
  Box pad{18, h - 130, w - 36, 80};
  softPanel(cr, pad, 24, pal::Aqua, o);
  for (double x = pad.x + 20; x < pad.x + pad.w - 10; x += 22) {
    cairo_move_to(cr, x, pad.y + pad.h - 4);
    cairo_line_to(cr, x - 4, h - 14);
    strokePath(cr, pal::Outline, 14);
    cairo_move_to(cr, x, pad.y + pad.h - 4);
    cairo_line_to(cr, x - 4, h - 14);
    strokePath(cr, pal::White, 7);
  }
}

void mosquito(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const bool up = p.number == 1;
  // Wings (up or down), then the body facing left with a long nose.
  for (int side : {-1, 1}) {
    double wy = up ? h * 0.22 : h * 0.4;
    ellipsePath(cr, w * 0.55 + side * 14, wy, w * 0.16, h * 0.14);
    fillOutline(cr, withAlpha(pal::Sky, 0.8), o * 0.8);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, w * (0.45 + 0.1 * i), h * 0.6);
    cairo_line_to(cr, w * (0.38 + 0.14 * i), h * 0.9);
  }
  strokePath(cr, pal::Outline, o * 0.7);
  ellipsePath(cr, w * 0.62, h * 0.58, w * 0.2, h * 0.1);
  fillOutline(cr, pal::Slate, o);
  circlePath(cr, w * 0.36, h * 0.52, h * 0.1);
  fillOutline(cr, pal::Grey, o);
  circlePath(cr, w * 0.33, h * 0.5, h * 0.035);
  setColour(cr, pal::Outline);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.28, h * 0.56);
  cairo_line_to(cr, w * 0.08, h * 0.66);
  strokePath(cr, pal::Outline, o * 0.8);
  (void)kPi;
}

const RecipeTable table("Sleeping_View", {
    {"SLPNG_SleepingBg.png", kBackgroundWidth, kBackgroundHeight, bedroom, Params().shownAt(1),
     "scale 1 at (320, 568): bed at x 200-670 with the pillow's place at (271, 664) and the kitten's at (588, 551), "
     "the lamp's table under (70, 574), the radio's shelf under (167, 989), the window behind the curtain"},
    {"WKP_Close_Curtain.png", 560, 960, curtainOpen, Params(),
     "the curtain to be closed (drapes gathered): at Item_Scale at (566, 1131) 336 x 576 points, reaching "
     "the tap hints 100 to 120 left and 240 to 260 below its centre"},
    {"WKP_Open_Curtain.png", 560, 960, curtainClosed, Params(),
     "the curtain to be opened (drapes drawn): the same frame; the morning scene opens it, bedtime draws it"},
    {"WKP_BlanketAnim_5.png", 520, 300, blanket, Params(),
     "at Item_Scale: 312 x 180 points, folded at (583, 551), then over the lying kitten at (483, 571)"},
    {"SLPNG_PillowSet.png", 260, 150, pillow, Params(), "on the bed at (271, 664): 156 x 90 points"},
    {"SLPNG_PillowThumb.png", 260, 150, pillow, Params(), "the same pillow on the floor at (117, 270)"},
    {"SLPNG_Lamp_Off.png", 200, 330, lamp, Params().n(0), "on the table at (70, 574): 120 x 198 points"},
    {"SLPNG_Lamp_On.png", 200, 330, lamp, Params().n(1), "the same lamp lit"},
    {"SLPNG_Radio.png", 320, 200, radio, Params(),
     "at Item_Scale at (167, 989): 192 x 120 points; the antenna child at (168, 224) stands on its top"},
    {"SLPNG_RadioAntena.png", 140, 110, antenna, Params(), "child of the radio at scale 1, its foot on the radio's top"},
    {"SLPNG_Floor_Dirt.png", 360, 190, dirt, Params(), "the mud patch at (312, 195): 216 x 114 points to rub"},
    {"SLPNG_Toy_1.png", 160, 160, sticker, Params().emoji({U'\U0001F9F8'}), "floor toy: 96 points"},
    {"SLPNG_Toy_2.png", 150, 150, sticker, Params().emoji({U'\u26BD'}), "floor toy: 90 points"},
    {"SLPNG_Toy_3.png", 170, 150, sticker, Params().emoji({U'\U0001F697'}), "floor toy: 102 x 90 points"},
    {"SLPNG_Toy_4.png", 150, 150, sticker, Params().emoji({U'\U0001F3B2'}), "floor toy: 90 points"},
    {"SLPNG_ToyMove_1.png", 160, 160, sticker, Params().emoji({U'\U0001F9F8'}), "held and in the box, same size"},
    {"SLPNG_ToyMove_2.png", 150, 150, sticker, Params().emoji({U'\u26BD'}), "held and in the box"},
    {"SLPNG_ToyMove_3.png", 170, 150, sticker, Params().emoji({U'\U0001F697'}), "held and in the box"},
    {"SLPNG_ToyMove_4.png", 150, 150, sticker, Params().emoji({U'\U0001F3B2'}), "held and in the box"},
    {"SLPNG_ToyBox_Back.png", 450, 330, toyBoxBack, Params(),
     "the toy box at Item_Scale resting at (485, 150): 270 x 198 points; the toys fall to (225, 250), 80 px from its top"},
    {"SLPNG_ToyBox_Front.png", 450, 330, toyBoxFront, Params(), "drawn over the toys inside, same frame"},
    {"SLPNG_Trash_1.png", 120, 120, sticker, Params().emoji({U'\U0001F4F0'}).v(-15), "floor trash: 72 points"},
    {"SLPNG_Trash_2.png", 120, 120, sticker, Params().emoji({U'\U0001F34C'}), "floor trash: 72 points"},
    {"SLPNG_Trash_3.png", 120, 120, sticker, Params().emoji({U'\U0001F964'}).v(20), "floor trash: 72 points"},
    {"SLPNG_Trash_4.png", 120, 120, sticker, Params().emoji({U'\U0001F9C3'}), "floor trash: 72 points"},
    {"SLPNG_Cleaner.png", 320, 500, cleaner, Params(),
     "192 x 300 points held at (0.5, 0.6); the pad along the bottom under the dust at (160, 75)"},
    {"SLPNGV_Mosquito_1.png", 160, 130, mosquito, Params().n(1).shownAt(0.4),
     "at scale 0.4: 64 x 52 points, facing left; wings up"},
    {"SLPNGV_Mosquito_2.png", 160, 130, mosquito, Params().n(2).shownAt(0.4), "wings down"},
});

}  // namespace
}  // namespace mew::art
