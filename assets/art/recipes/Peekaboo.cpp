// The peekaboo mini-game (level 8): a cosy room, six pieces of furniture the kittens hide
// behind, the peeking kitten (eyes open and a blink frame) and the help popup.
//
// Item 1 and kitten 1 lie under the background (z -2 and -1), so the background leaves the
// pane of its window clear: item 1 is the garden seen through it, and kitten 1 peeks in over
// the window sill from outside. Item 2 (the curtains and a flower pot) hangs over both.
//
// Every piece of furniture is shown at Item_Scale centred on its own position, but what it
// draws is laid out in design points: an ItemFrame maps design points into the image, so each
// piece covers exactly the lower part of the kitten that hides behind it (kitten k lies over
// item k and under item k + 1) and leaves its head free: the tap band of a kitten runs from
// 150 to 20 points below its top. The kitten image is 300 × 400 px with its anchor at the
// bottom centre; the head (centre 130 px below the top, radius 100 px) fills the top half.
// Each image is as large as the furniture it holds reaches from its centre; the rest is clear.
#include <cmath>
#include <string>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"
#include "assets/common/Widgets.h"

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

ItemFrame frameOf(const Canvas& c, double cx, double cy) {
  return {double(c.width()), double(c.height()), cx, cy};
}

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

// The window pane left clear in the background (design points): kitten 1 shows through it
// above the sill, which hides it below y 776.
constexpr double kPaneLeft = 4, kPaneRight = 176, kPaneBottom = 776, kPaneTop = 1040;

// Item 1, under the background: the garden outside the window, reaching past the pane.
void gardenView(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 48, 911);
  Box all = f.box(-40, 752, 200, 1068);
  CairoSave save(cr);
  roundedRectPath(cr, all, 8);
  cairo_clip(cr);
  verticalGradient(cr, c.width(), c.height(), hex(0x9FD8F5), hex(0xE3F5FF));
  cloudPath(cr, f.box(90, 985, 170, 1025));
  fillOutline(cr, pal::White, o);
  hill(cr, c.width(), c.height(), f.y(800), 8, 1.5, 0.2, pal::Green, o);
  tree(cr, f.x(20), f.y(805), f.len(150), o);
  flower(cr, f.x(150), f.y(776), f.len(36), pal::Pink, o);
}

// Item 2, over kitten 1: curtains tied back at both sides of the window and a pot on the sill.
void curtains(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  ItemFrame f = frameOf(c, 49, 890);
  for (int side : {-1, 1}) {
    const double edge = side < 0 ? kPaneLeft - 22 : kPaneRight + 22;  // outer edge
    const double inner = side < 0 ? kPaneLeft + 16 : kPaneRight - 16;
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(edge), f.y(1062));
    cairo_line_to(cr, f.x(inner + side * -4), f.y(1062));
    cairo_curve_to(cr, f.x(inner), f.y(990), f.x(inner + side * 8), f.y(930), f.x(edge - side * 6), f.y(905));
    cairo_curve_to(cr, f.x(inner + side * 4), f.y(870), f.x(inner + side * 2), f.y(820),
                   f.x(inner + side * 10), f.y(770));
    cairo_line_to(cr, f.x(edge), f.y(770));
    cairo_close_path(cr);
    fillOutline(cr, pal::Pink, o);
    roundedRectPath(cr, f.box(std::min(edge, inner) + 2, 898, std::max(edge, inner) + 2, 914), f.len(6));
    fillOutline(cr, pal::Lemon, o * 0.7);
  }
  // The curtain rail.
  roundedRectPath(cr, f.box(kPaneLeft - 34, 1056, kPaneRight + 34, 1072), f.len(8));
  fillOutline(cr, kWood, o);
  // A little flower pot at the left end of the sill.
  roundedRectPath(cr, f.box(14, 778, 46, 806), f.len(6));
  fillOutline(cr, pal::Coral, o * 0.8);
  drawThing(cr, Thing::Tulip, f.x(30), f.y(830), f.len(44), o * 0.8);
}

// The chest of drawers under the window (part of the background).
void dresser(cairo_t* cr, const DesignFrame& f, double o) {
  Box body{f.x(-120), f.y(740), 325, 175};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, body, 18); });
  softPanel(cr, body, 18, pal::Lavender, o);
  for (int row = 0; row < 2; ++row) {
    Box drawer{f.x(-100), f.y(725 - row * 80), 285, 64};
    roundedRectPath(cr, drawer, 12);
    fillOutline(cr, lightOf(pal::Lavender), o * 0.8);
    circlePath(cr, f.x(40), drawer.cy(), 10);
    fillOutline(cr, pal::Lemon, o * 0.7);
  }
}

// The window frame and sill around the clear pane.
void windowFrame(cairo_t* cr, const DesignFrame& f, double o) {
  const double b = 16;  // frame width
  Box outer{f.x(kPaneLeft - b), f.y(kPaneTop + b), kPaneRight - kPaneLeft + 2 * b,
            kPaneTop - kPaneBottom + 2 * b};
  Box pane{f.x(kPaneLeft), f.y(kPaneTop), kPaneRight - kPaneLeft, kPaneTop - kPaneBottom};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, outer, 14); });
  roundedRectPath(cr, outer, 14);
  fillOutline(cr, pal::White, o);
  // Clear the pane: what lies under the background shows through.
  {
    CairoSave save(cr);
    roundedRectPath(cr, pane, 8);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
  }
  roundedRectPath(cr, pane, 8);
  strokePath(cr, pal::Outline, o);
  // The sill in front of the pane's bottom edge.
  roundedRectPath(cr, Box{f.x(kPaneLeft - 30), f.y(kPaneBottom + 2), kPaneRight - kPaneLeft + 60, 24}, 10);
  fillOutline(cr, lightOf(kWood), o);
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
  drawThing(cr, Thing::Teddy, f.x(540), f.y(440), f.len(76), o * 0.8);
  drawThing(cr, Thing::YoYo, f.x(620), f.y(436), f.len(64), o * 0.8);
  drawThing(cr, Thing::Car, f.x(545), f.y(305), f.len(70), o * 0.8);
  drawThing(cr, Thing::Die, f.x(620), f.y(304), f.len(60), o * 0.8);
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
  TextStyle t = buttonText(f.len(44), o * 0.8);
  drawText(cr, "TOYS", f.x(304), f.y(150), t);
  star(cr, f.x(230), f.y(85), f.len(40), pal::Lemon, o * 0.8);
  heart(cr, f.x(304), f.y(95), f.len(56), pal::Pink, o * 0.8);
  star(cr, f.x(378), f.y(85), f.len(40), pal::Lemon, o * 0.8, 12);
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
  dresser(cr, f, o);
  windowFrame(cr, f, o);
  // A round rug in the middle of the floor.
  ellipsePath(cr, f.x(330), f.y(360), 250, 95);
  fillOutline(cr, pal::Lilac, o);
  ellipsePath(cr, f.x(330), f.y(360), 190, 68);
  fillOutline(cr, lightOf(pal::Lilac), o * 0.7);
  // A framed picture and a clock on the wall between the window and the wardrobe.
  Box frame{f.x(225), f.y(720), 120, 96};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, frame, 12); });
  roundedRectPath(cr, frame, 12);
  fillOutline(cr, kWood, o);
  roundedRectPath(cr, frame.inset(14), 6);
  fillOutline(cr, pal::Sky, o * 0.6);
  drawThing(cr, Thing::Fish, frame.cx(), frame.cy(), 58, o * 0.7);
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
  drawThing(cr, Thing::CatHappy, Box{cx - 230, 250, 180, 180}, o);
  shadedShape(
      cr,
      [&] {
        roundedRectPath(cr, Box{cx - 290, 380, 300, 170}, 24);
      },
      pal::Lavender, o, 380, 550);
  shadedShape(
      cr,
      [&] {
        roundedRectPath(cr, Box{cx - 300, 370, 320, 34}, 14);
      },
      lightOf(pal::Lavender), o, 370, 404, o * 0.6);
  drawThing(cr, Thing::Hand, cx + 120, 380, 170, o, -20);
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
  return {"PV_Character_" + std::to_string(n) + ".png",
          300,
          400,
          kitten,
          Params().n(n),
          "anchor at the bottom centre; 135 to 225 points tall at 0.45 to 0.75, the head in the top "
          "half so that the tap band (150 to 20 points below the top) lies on it"};
}

const RecipeTable table(
    "Pikaboo_View",
    {
        {"PV_BG.png", kBackgroundWidth, kBackgroundHeight, roomBackground, Params().shownAt(1),
         "scale 1 at (320, 568), the common background size; the wall meets the floor at y 560; the window "
         "pane x 4..176, y 776..1040 is clear"},
        {"PV_BG_Item_1.png", 520, 540, gardenView, Params(),
         "garden x -40..200, y 752..1068 around (48, 911): fills the window pane x 4..176, y 776..1040"},
        {"PV_BG_Item_2.png", 540, 640, curtains, Params(),
         "curtains and rail x -50..210, y 770..1072 around (49, 890), clear of kitten 1's face"},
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
