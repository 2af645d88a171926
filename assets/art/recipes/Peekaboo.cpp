// The peekaboo mini-game (level 8): a cosy room, six pieces of furniture the kittens hide
// behind, the peeking kitten (eyes open and a blink frame) and the help popup.
//
// Every piece of furniture is shown at Item_Scale centred on its own position, but what it
// draws is laid out in design points: an ItemFrame maps design points into the image, so each
// piece covers exactly the lower part of the kitten that hides behind it (kitten k lies over
// item k and under item k + 1) and leaves its head free: the tap band of a kitten runs from
// 150 to 20 points below its top. The kitten image is 300 × 400 px with its anchor at the
// bottom centre; the head (centre 130 px below the top, radius 100 px) fills the top half.
// Each image is as large as the furniture it holds reaches from its centre; the rest is clear.
#include "assets/common/Drawers.h"
#include "assets/common/Emoji.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"
#include "assets/common/Widgets.h"

#include <cmath>
#include <string>

namespace mew::art {
namespace {

constexpr double kScale = 0.6;  // Item_Scale
const Rgba kFur = hex(0xF6B26B);
const Rgba kFurLight = hex(0xFDE3C4);
const Rgba kWood = pal::Wood;

// Design points → pixels of an image of w × h px shown at Item_Scale centred on (cx, cy).
struct ItemFrame {
  double w, h, cx, cy;
  double x(double designX) const { return (designX - cx) / kScale + w / 2; }
  double y(double designY) const { return h / 2 - (designY - cy) / kScale; }
  double len(double points) const { return points / kScale; }
  // A design rectangle (left, bottom, right, top) as an image box.
  Box box(double l, double b, double r, double t) const { return Box{x(l), y(t), len(r - l), len(t - b)}; }
};

ItemFrame frameOf(const Canvas& c, double cx, double cy) { return {double(c.width()), double(c.height()), cx, cy}; }

// ---- the kitten ----------------------------------------------------------------------------

void kitten(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const bool blink = p.number == 2;
  // Body: a soft rounded bean reaching the bottom edge (hidden behind the furniture).
  roundedRectPath(cr, Box{62, 196, 176, 220}, 80);
  fillOutline(cr, kFur, o);
  ellipsePath(cr, 150, 300, 52, 70);
  setColour(cr, kFurLight);
  cairo_fill(cr);
  // Paws raised on the furniture's edge.
  for (double x : {96.0, 204.0}) {
    ellipsePath(cr, x, 236, 30, 24);
    fillOutline(cr, kFurLight, o * 0.8);
  }
  // Ears.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 150 + side * 92, 104);
    cairo_line_to(cr, 150 + side * 88, 14);
    cairo_line_to(cr, 150 + side * 20, 50);
    cairo_close_path(cr);
    fillOutline(cr, kFur, o);
    cairo_move_to(cr, 150 + side * 80, 86);
    cairo_line_to(cr, 150 + side * 80, 36);
    cairo_line_to(cr, 150 + side * 40, 56);
    cairo_close_path(cr);
    setColour(cr, pal::Pink);
    cairo_fill(cr);
  }
  // Head with stripes and a highlight.
  ellipsePath(cr, 150, 130, 104, 92);
  fillOutline(cr, kFur, o);
  for (double dx : {-22.0, 0.0, 22.0}) {
    roundedRectPath(cr, Box{150 + dx - 6, 42, 12, 34}, 6);
    setColour(cr, withAlpha(shadeOf(kFur), 0.7));
    cairo_fill(cr);
  }
  ellipsePath(cr, 150, 166, 56, 38);
  setColour(cr, kFurLight);
  cairo_fill(cr);
  // Eyes: big and shiny, or closed arcs in the blink frame.
  for (double x : {110.0, 190.0}) {
    if (blink) {
      cairo_new_path(cr);
      cairo_arc_negative(cr, x, 122, 18, 3.0, 0.14);
      strokePath(cr, pal::Outline, o * 0.9);
    } else {
      ellipsePath(cr, x, 124, 17, 21);
      setColour(cr, pal::Outline);
      cairo_fill(cr);
      circlePath(cr, x + 6, 116, 6.5);
      setColour(cr, pal::White);
      cairo_fill(cr);
    }
  }
  // Cheeks, nose, mouth, whiskers.
  for (double x : {84.0, 216.0}) {
    ellipsePath(cr, x, 160, 17, 10);
    setColour(cr, withAlpha(pal::Rose, 0.5));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 140, 150);
  cairo_line_to(cr, 160, 150);
  cairo_line_to(cr, 150, 162);
  cairo_close_path(cr);
  fillOutline(cr, pal::Rose, o * 0.5);
  cairo_new_path(cr);
  cairo_arc_negative(cr, 140, 166, 10, 3.0, 0.3);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 160, 166, 10, 2.84, 0.14);
  strokePath(cr, pal::Outline, o * 0.6);
  for (int side : {-1, 1}) {
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, 150 + side * 42, 160 + k * 7);
      cairo_line_to(cr, 150 + side * 98, 152 + k * 14);
      strokePath(cr, withAlpha(pal::Outline, 0.7), o * 0.4);
    }
  }
}

// ---- furniture -----------------------------------------------------------------------------

// A wooden knob.
void knob(cairo_t* cr, double x, double y, double r, double o) {
  circlePath(cr, x, y, r);
  fillOutline(cr, pal::Lemon, o * 0.7);
}

// Item 1, behind kitten 1: the window on the left wall.
void windowItem(Canvas& c, const Params& p) {
  ItemFrame f = frameOf(c, 48, 911);
  window(c.cr(), f.box(-20, 790, 175, 1055), pal::Sky, pal::Pink, p.outline());
}

// Item 2, in front of kitten 1: a chest of drawers under the window, its top at y 772.
void dresser(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 49, 890);
  Box body = f.box(-120, 565, 205, 760);
  dropShadow(cr, 10, [&] { roundedRectPath(cr, body, 18); });
  softPanel(cr, body, 18, pal::Lavender, o);
  roundedRectPath(cr, f.box(-130, 752, 215, 774), 10);
  fillOutline(cr, lightOf(pal::Lavender), o);
  for (int row = 0; row < 2; ++row) {
    Box drawer = f.box(-100, 580 + row * 86, 185, 650 + row * 86);
    roundedRectPath(cr, drawer, 12);
    fillOutline(cr, lightOf(pal::Lavender), o * 0.8);
    knob(cr, f.x(40), drawer.cy(), f.len(11), o);
  }
}

// Item 3, in front of kitten 2: the wardrobe on the right; kitten 2 leans out past its left
// side (x 515).
void wardrobe(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 551, 814);
  Box body = f.box(515, 560, 760, 1060);
  dropShadow(cr, 12, [&] { roundedRectPath(cr, body, 20); });
  softPanel(cr, body, 20, pal::Mint, o);
  roundedRectPath(cr, f.box(505, 1040, 770, 1075), 12);
  fillOutline(cr, shadeOf(pal::Mint), o);
  Box door = f.box(535, 590, 740, 1020);
  roundedRectPath(cr, door, 14);
  fillOutline(cr, lightOf(pal::Mint), o * 0.8);
  knob(cr, f.x(555), f.y(800), f.len(12), o);
  heart(cr, f.x(640), f.y(900), f.len(46), pal::Pink, o * 0.8);
}

// Item 4, in front of kitten 3: an armchair on the left; its back reaches y 500 and its right
// armrest x 250.
void armchair(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, -30, 533);
  Box back = f.box(-140, 340, 212, 502);
  dropShadow(cr, 10, [&] { roundedRectPath(cr, back, f.len(40)); });
  softPanel(cr, back, f.len(40), pal::Coral, o);
  Box seat = f.box(-140, 300, 230, 380);
  roundedRectPath(cr, seat, f.len(24));
  fillOutline(cr, lightOf(pal::Coral), o);
  Box arm = f.box(168, 292, 252, 442);
  dropShadow(cr, 8, [&] { roundedRectPath(cr, arm, f.len(36)); });
  softPanel(cr, arm, f.len(36), pal::Coral, o);
  // Buttons on the back cushion.
  for (double x : {-60.0, 40.0, 140.0}) {
    circlePath(cr, f.x(x), f.y(430), f.len(7));
    setColour(cr, shadeOf(pal::Coral));
    cairo_fill(cr);
  }
}

// Item 5, in front of kitten 4: a toy shelf on the right, its top at y 555.
void toyShelf(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 640, 424);
  Box body = f.box(478, 240, 760, 545);
  dropShadow(cr, 10, [&] { roundedRectPath(cr, body, 16); });
  softPanel(cr, body, 16, kWood, o);
  roundedRectPath(cr, f.box(468, 535, 770, 557), 10);
  fillOutline(cr, lightOf(kWood), o);
  for (int row = 0; row < 2; ++row) {
    Box shelf = f.box(498, 262 + row * 136, 760, 382 + row * 136);
    roundedRectPath(cr, shelf, 10);
    fillOutline(cr, shadeOf(kWood), o * 0.7);
  }
  // Toys on the shelves.
  drawEmoji(cr, U'\U0001F9F8', f.x(540), f.y(440), f.len(76));
  drawEmoji(cr, U'\U0001FA80', f.x(620), f.y(436), f.len(64));
  drawEmoji(cr, U'\U0001F697', f.x(545), f.y(305), f.len(70));
  drawEmoji(cr, U'\U0001F3B2', f.x(620), f.y(304), f.len(60));
}

// Item 6, in front of kitten 5: a toy chest at the front, its lid at y 250.
void toyChest(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 303, 97);
  Box body = f.box(130, -150, 478, 222);
  dropShadow(cr, 12, [&] { roundedRectPath(cr, body, 22); });
  softPanel(cr, body, 22, pal::Sky, o);
  Box lid = f.box(118, 200, 490, 252);
  roundedRectPath(cr, lid, 18);
  fillOutline(cr, shadeOf(pal::Sky), o);
  roundedRectPath(cr, f.box(160, -120, 448, 180), 18);
  fillOutline(cr, lightOf(pal::Sky), o * 0.8);
  star(cr, f.x(230), f.y(60), f.len(40), pal::Lemon, o * 0.8);
  heart(cr, f.x(304), f.y(80), f.len(56), pal::Pink, o * 0.8);
  star(cr, f.x(378), f.y(60), f.len(40), pal::Lemon, o * 0.8, 12);
  TextStyle t = buttonText(f.len(44), o * 0.8);
  drawText(cr, "TOYS", f.x(304), f.y(0), t);
}

// ---- background and help -------------------------------------------------------------------

void roomBackground(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  const double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  RoomStyle style;
  style.wall = pal::Cream;
  style.stripe = pal::Butter;
  style.floor = kWood;
  room(cr, w, h, f.y(560), style, o);
  // A round rug in the middle of the floor.
  ellipsePath(cr, f.x(330), f.y(360), 250, 95);
  fillOutline(cr, pal::Lilac, o);
  ellipsePath(cr, f.x(330), f.y(360), 190, 68);
  fillOutline(cr, lightOf(pal::Lilac), o * 0.7);
  // A framed picture and a clock on the wall between the window and the wardrobe.
  Box frame{f.x(215), f.y(760), 120, 96};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, frame, 12); });
  roundedRectPath(cr, frame, 12);
  fillOutline(cr, kWood, o);
  roundedRectPath(cr, frame.inset(14), 6);
  fillOutline(cr, pal::Sky, o * 0.6);
  drawEmoji(cr, U'\U0001F41F', frame.cx(), frame.cy(), 50);
  circlePath(cr, f.x(330), f.y(1020), 46);
  fillOutline(cr, pal::White, o);
  cairo_move_to(cr, f.x(330), f.y(1020));
  cairo_line_to(cr, f.x(330), f.y(1050));
  cairo_move_to(cr, f.x(330), f.y(1020));
  cairo_line_to(cr, f.x(352), f.y(1012));
  strokePath(cr, pal::Outline, o);
}

// 1000 × 1000 px at Item_Scale (600 points at (320, 418)); the close button sits on the top-
// right corner of the body at (900, 900) of the popup's space.
void hintPopup(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  Box body{40, 100, 860, 860};
  popupPanel(cr, body, pal::Sky, "Peekaboo!", o);
  // A kitten peeking over a chest, a pointing hand, the words.
  double cx = body.cx();
  drawEmojiSticker(cr, U'\U0001F431', Box{cx - 230, 250, 180, 180}, 8, o * 0.9);
  roundedRectPath(cr, Box{cx - 290, 380, 300, 170}, 24);
  fillOutline(cr, pal::Lavender, o);
  roundedRectPath(cr, Box{cx - 300, 370, 320, 34}, 14);
  fillOutline(cr, lightOf(pal::Lavender), o);
  drawEmoji(cr, U'\U0001F446', cx + 120, 380, 170, -20);
  TextStyle words = panelText(66);
  words.maxWidth = 720;
  drawText(cr, "Tap the kitten", cx, 650, words);
  drawText(cr, "when it peeks out!", cx, 730, words);
  star(cr, cx - 150, 840, 40, pal::Lemon, o);
  TextStyle count = panelText(60);
  drawText(cr, "Find 7", cx, 840, count);
  star(cr, cx + 150, 840, 40, pal::Lemon, o, 12);
}

Recipe kittenRecipe(int n) {
  return {"PV_Character_" + std::to_string(n) + ".png", 300, 400, kitten, Params().n(n),
          "anchor at the bottom centre; 135 to 225 points tall at 0.45 to 0.75, the head in the top "
          "half so that the tap band (150 to 20 points below the top) lies on it"};
}

const RecipeTable table("Pikaboo_View", {
    {"PV_BG.png", kBackgroundWidth, kBackgroundHeight, roomBackground, Params().shownAt(1),
     "scale 1 at (320, 568), the common background size; the wall meets the floor at y 560"},
    {"PV_BG_Item_1.png", 440, 500, windowItem, Params(), "window x -20..175, y 790..1055 around (48, 911)"},
    {"PV_BG_Item_2.png", 570, 1100, dresser, Params(),
     "chest of drawers x -130..215, y 565..774 around (49, 890): covers kitten 1 below y 774"},
    {"PV_BG_Item_3.png", 700, 880, wardrobe, Params(),
     "wardrobe x 505..770, y 560..1075 around (551, 814): kitten 2 leans out past x 515"},
    {"PV_BG_Item_4.png", 950, 810, armchair, Params(),
     "armchair x -140..252, y 292..502 around (-30, 533): covers kitten 3's body"},
    {"PV_BG_Item_5.png", 540, 660, toyShelf, Params(),
     "toy shelf x 468..770, y 240..557 around (640, 424): covers kitten 4 below y 557"},
    {"PV_BG_Item_6.png", 620, 830, toyChest, Params(),
     "toy chest x 118..490, y -150..252 around (303, 97): covers kitten 5 below y 252"},
    kittenRecipe(1),
    kittenRecipe(2),
    {"PV_Hint_Popup.png", 1000, 1000, hintPopup, Params(),
     "600 points at Item_Scale around (320, 418); close button at (900, 900) on the body's corner"},
});

}  // namespace
}  // namespace mew::art
