// The washing machine (level 5, first scene): the laundry room, the machine with its door,
// light, switch and detergent drawer, the two baskets with their front rims, the detergent pack
// and the clothes of both loads, dirty and clean. The clean clothes and the baskets are shown
// again on the clothes line.
//
// Sizes follow the scene's coordinates. The machine (Item_Scale, anchor bottom centre at
// (389, 325)) is 720 × 800 px, so its children at (109..463, 407..694) land on their hit areas:
// drawer (192, 716, 85, 40), switch (425, 714, 55, 50), light at x 419. The drum window is at
// machine (287, 397) = scene (345, 563), the centre of the door area (293, 515, 103, 97); the door
// image (520 × 300, centred at machine (176, 407)) holds the closed glass on its right half and
// the open door swung to its left. Baskets are 560 × 420 at Item_Scale (336 × 252 points), so
// the clothes at basket (324..353, 226..261) sit inside and, lifted by 250, stick out over the
// rim into the pick area (253, 234, 148, 136). A cloth is 200 × 170 px: 120 points in the
// basket and in the hand, 60 points (84 for the second load) in the drum window of 100 points.
// The pack used for pouring has its spout at (18, 305), where the powder stream starts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Garments.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kSteel = hex(0xE9EEF7);
const Rgba kDrum = hex(0x4E4A6B);
const Rgba kGlass = hex(0x9FD3F2);
const Rgba kStain = hex(0x9A6B45);

// ---- small drawn things --------------------------------------------------------------------

// A cluster of soap bubbles around (cx, cy), `size` across: translucent, outlined, each with
// its shine.
void bubbles(cairo_t* cr, double cx, double cy, double size, double o) {
  const double at[3][3] = {{-0.18, 0.08, 0.3}, {0.22, -0.14, 0.22}, {0.2, 0.28, 0.14}};
  for (const auto& b : at) {
    const double x = cx + b[0] * size, y = cy + b[1] * size, r = b[2] * size;
    circlePath(cr, x, y, r);
    setColour(cr, withAlpha(kGlass, 0.45));
    cairo_fill_preserve(cr);
    strokePath(cr, withAlpha(pal::Outline, 0.9), o * 0.7);
    cairo_arc(cr, x, y, r * 0.65, kPi * 1.1, kPi * 1.45);
    strokePath(cr, withAlpha(pal::White, 0.9), std::max(2.0, r * 0.18));
  }
}

// A pump bottle of lotion, its bottom centre at (cx, bottom), `h` tall.
void pumpBottle(cairo_t* cr, double cx, double bottom, double h, Rgba colour, double o) {
  const double w = h * 0.5;
  roundedRectPath(cr, Box{cx - w * 0.12, bottom - h, w * 0.24, h * 0.22}, 3);
  fillOutline(cr, pal::White, o * 0.7);
  roundedRectPath(cr, Box{cx - w * 0.12, bottom - h, w * 0.42, h * 0.08}, 3);
  fillOutline(cr, pal::White, o * 0.7);
  softPanel(cr, Box{cx - w / 2, bottom - h * 0.8, w, h * 0.8}, w * 0.3, colour, o);
  roundedRectPath(cr, Box{cx - w * 0.3, bottom - h * 0.5, w * 0.6, h * 0.22}, 6);
  fillOutline(cr, pal::White, o * 0.5);
}

// A bar of soap with a bubble on top, centred at (cx, cy), `w` wide.
void soapBar(cairo_t* cr, double cx, double cy, double w, double o) {
  dropShadow(cr, o * 0.8, [&] { roundedRectPath(cr, Box{cx - w / 2, cy - w * 0.22, w, w * 0.44}, w * 0.2); });
  softPanel(cr, Box{cx - w / 2, cy - w * 0.22, w, w * 0.44}, w * 0.2, pal::Pink, o);
  bubbles(cr, cx + w * 0.1, cy - w * 0.35, w * 0.5, o);
}

// ---- background ----------------------------------------------------------------------------

void laundryRoom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = hex(0xEAF6FF);
  style.stripe = pal::Sky;
  style.floor = hex(0xCFE7F0);
  room(cr, c.width(), c.height(), f.y(330), style, o);
  // Floor tiles.
  for (double x = f.x(-140); x < c.width(); x += 96) {
    cairo_move_to(cr, x, f.y(320));
    cairo_line_to(cr, x - 60, c.height());
    strokePath(cr, withAlpha(pal::Outline, 0.18), o * 0.7);
  }
  // A shelf with bottles and a towel over the machine's left.
  Box shelf{f.x(20), f.y(930), 230, 22};
  roundedRectPath(cr, shelf, 8);
  fillOutline(cr, pal::Wood, o);
  pumpBottle(cr, f.x(70), f.y(930), 84, pal::Aqua, o);
  soapBar(cr, f.x(150), f.y(950), 66, o);
  bubbles(cr, f.x(215), f.y(985), 60, o);
  // A round window with a sunny sky.
  window(cr, Box{f.x(380), f.y(1060), 200, 180}, pal::Sky, pal::Lilac, o);
  // A clothes peg line of bubbles along the wall.
  Rng rng(5);
  for (int k = 0; k < 14; ++k) {
    double x = rng.uniform(f.x(-100), f.x(740)), y = rng.uniform(f.y(1130), f.y(840));
    circlePath(cr, x, y, rng.uniform(8, 20));
    setColour(cr, withAlpha(pal::White, 0.6));
    cairo_fill_preserve(cr);
    strokePath(cr, withAlpha(pal::Blue, 0.5), o * 0.5);
  }
}

// ---- the machine ---------------------------------------------------------------------------

// Machine image pixels from machine space (origin bottom-left).
double my(double localY) { return 800 - localY; }

void machine(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  // Feet.
  for (double x : {80.0, 640.0}) {
    roundedRectPath(cr, Box{x - 30, 760, 60, 36}, 10);
    fillOutline(cr, pal::Slate, o);
  }
  Box body{14, 40, 692, 730};
  dropShadow(cr, 10, [&] { roundedRectPath(cr, body, 44); });
  softPanel(cr, body, 44, kSteel, o, 16);
  // Control panel across the top.
  Box panel{34, my(770), 652, 150};
  roundedRectPath(cr, panel, 30);
  fillOutline(cr, pal::Sky, o);
  // Dial dots between the light and the drawer.
  for (int k = 0; k < 4; ++k) {
    circlePath(cr, 230 + k * 36, my(694), 10);
    fillOutline(cr, k % 2 ? pal::Lemon : pal::Pink, o * 0.6);
  }
  // Drum recess and drum.
  double cx = 287, cy = my(397);
  circlePath(cr, cx, cy, 150);
  fillOutline(cr, hex(0xD7DEEA), o);
  circlePath(cr, cx, cy, 112);
  fillOutline(cr, kDrum, o);
  for (int k = 0; k < 24; ++k) {
    double a = k * 2 * kPi / 24, r = (k % 2) ? 60 : 88;
    circlePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 4);
    setColour(cr, withAlpha(pal::White, 0.25));
    cairo_fill(cr);
  }
  // A bubble sticker on the right of the front.
  bubbles(cr, 560, my(300), 110, o);
  pawPrint(cr, 538, my(152), 46, pal::Blue, -15);
  pawPrint(cr, 590, my(118), 40, pal::Blue, 10);
}

// The door: the closed glass over the drum (image (371, 160)) or the door swung open to the left.
// The frame is wide enough for the whole ring and its handle, so that no edge of the image cuts
// through them.
constexpr double kDoorW = 520, kDoorGlassX = 371;
void door(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  const double cx = kDoorGlassX, cy = 160;
  if (p.number == 0) {
    // The ring only: the drum and the clothes show through the glass.
    circlePath(cr, cx, cy, 124);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 98, 2 * kPi, 0);
    fillOutline(cr, pal::Grey, o);
    circlePath(cr, cx, cy, 98);
    setColour(cr, withAlpha(kGlass, 0.3));
    cairo_fill_preserve(cr);
    strokePath(cr, pal::Outline, o);
    // Glass shine.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 78, kPi * 1.05, kPi * 1.45);
    strokePath(cr, withAlpha(pal::White, 0.8), o * 1.6);
    // Handle on the right.
    roundedRectPath(cr, Box{cx + 110, cy - 30, 26, 60}, 10);
    fillOutline(cr, pal::Slate, o);
    return;
  }
  // Open: the window rim stays around the drum, the door hangs on the left, seen edge-on.
  circlePath(cr, cx, cy, 116);
  strokePath(cr, pal::Outline, o * 3);
  circlePath(cr, cx, cy, 116);
  strokePath(cr, pal::Grey, o * 1.4);
  roundedRectPath(cr, Box{cx - 140, cy - 40, 40, 80}, 10);
  fillOutline(cr, pal::Slate, o);
  ellipsePath(cr, cx - 235, cy, 62, 124);
  fillOutline(cr, pal::Grey, o);
  ellipsePath(cr, cx - 235, cy, 44, 98);
  setColour(cr, withAlpha(kGlass, 0.6));
  cairo_fill_preserve(cr);
  strokePath(cr, pal::Outline, o);
}

void light(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double r = c.width() / 2.0;
  if (p.number) {
    circlePath(cr, r, r, r - 2);
    setColour(cr, withAlpha(pal::Lemon, 0.45));
    cairo_fill(cr);
  }
  circlePath(cr, r, r, r * 0.62);
  fillOutline(cr, p.number ? pal::Green : pal::Slate, o);
  circlePath(cr, r - 6, r - 6, r * 0.2);
  setColour(cr, withAlpha(pal::White, 0.7));
  cairo_fill(cr);
}

void knob(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double r = c.width() / 2.0;
  roundButton(cr, r, r, r - o, pal::Rose, o);
  // The pointer: up means off (the switch turns a quarter clockwise when on).
  roundedRectPath(cr, Box{r - 7, 10, 14, r - 4}, 7);
  fillOutline(cr, pal::White, o * 0.6);
}

void drawer(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  if (p.number) {
    // Pulled out: the tray seen from above with its compartment.
    roundedRectPath(cr, Box{4, 4, w - 8, h - 8}, 12);
    fillOutline(cr, pal::Butter, o);
    roundedRectPath(cr, Box{16, 10, w - 32, h - 36}, 8);
    fillOutline(cr, shadeOf(pal::Butter), o * 0.7);
    roundedRectPath(cr, Box{w / 2 - 24, h - 22, 48, 12}, 6);
    fillOutline(cr, pal::Slate, o * 0.6);
    return;
  }
  roundedRectPath(cr, Box{4, 8, w - 8, h - 16}, 12);
  fillOutline(cr, pal::Butter, o);
  roundedRectPath(cr, Box{w / 2 - 30, h / 2 - 6, 60, 12}, 6);
  fillOutline(cr, pal::Slate, o * 0.6);
}

// A white heap of powder.
void powderHeap(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  cairo_move_to(cr, 8, h - 10);
  cairo_curve_to(cr, w * 0.25, h * 0.2, w * 0.75, h * 0.2, w - 8, h - 10);
  cairo_close_path(cr);
  fillOutline(cr, pal::White, o);
  for (double x : {0.35, 0.55, 0.7}) {
    circlePath(cr, w * x, h * 0.6, 7);
    setColour(cr, withAlpha(pal::Sky, 0.8));
    cairo_fill(cr);
  }
}

// ---- detergent pack ------------------------------------------------------------------------

void pack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  bool open = p.number != 0;
  double top = open ? 30 : 12;
  Box body{10, top, w - 20, h - top - 10};
  dropShadow(cr, 6, [&] { roundedRectPath(cr, body, 22); });
  softPanel(cr, body, 22, pal::Aqua, o, 12);
  if (open) {
    // The torn corner at the top left, where the powder comes out (image (18, 15)).
    cairo_move_to(cr, 8, 40);
    cairo_line_to(cr, 18, 12);
    cairo_line_to(cr, 70, 22);
    cairo_line_to(cr, 60, 44);
    cairo_close_path(cr);
    fillOutline(cr, pal::White, o);
  }
  Box label{30, top + 70, w - 60, 120};
  roundedRectPath(cr, label, 18);
  fillOutline(cr, pal::White, o * 0.8);
  bubbles(cr, label.cx(), label.cy(), label.h * 0.9, o * 0.8);
  star(cr, w - 55, h - 60, 22, pal::Lemon, o * 0.6);
}

// ---- baskets -------------------------------------------------------------------------------

Rgba basketColour(int n) { return n == 1 ? pal::Coral : pal::Blue; }

// The inside and back wall of the basket.
void basketBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Rgba col = basketColour(p.number);
  ellipsePath(cr, w / 2, 170, w / 2 - 16, 60);
  fillOutline(cr, shadeOf(col), o);
  ellipsePath(cr, w / 2, 180, w / 2 - 50, 42);
  setColour(cr, mix(shadeOf(col), pal::Outline, 0.25));
  cairo_fill(cr);
  // The body below the rim (mostly covered by the front).
  cairo_move_to(cr, 16, 170);
  cairo_line_to(cr, 60, h - 14);
  cairo_line_to(cr, w - 60, h - 14);
  cairo_line_to(cr, w - 16, 170);
  cairo_close_path(cr);
  fillOutline(cr, col, o);
}

// The front half of the opening's rim (the back image draws the whole opening at y 170 with
// radii (w/2 - 16, 60)): from the left end through the front to the right end.
void frontArc(cairo_t* cr, double w) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, 170);
  cairo_scale(cr, w / 2 - 16, 60);
  cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
  cairo_restore(cr);
}

// The front wall and rim, drawn over the clothes: the wall rises to the front arc of the
// opening, so the clothes inside (basket y 226..261) show above the rim and never over it.
void basketFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Rgba col = basketColour(p.number);
  double rimY = 250;
  cairo_new_path(cr);
  frontArc(cr, w);
  cairo_line_to(cr, w - 60, h - 14);
  cairo_line_to(cr, 60, h - 14);
  cairo_close_path(cr);
  fillOutline(cr, col, o);
  // Weave.
  for (double y = rimY + 50; y < h - 30; y += 34) {
    cairo_move_to(cr, 50, y);
    cairo_line_to(cr, w - 50, y);
    strokePath(cr, withAlpha(shadeOf(col), 0.9), o * 0.8);
  }
  for (double x = 100; x < w - 80; x += 60) {
    cairo_move_to(cr, x, rimY + 36);
    cairo_line_to(cr, x + (x - w / 2) * 0.1, h - 22);
    strokePath(cr, withAlpha(lightOf(col), 0.7), o * 0.8);
  }
  // Rim roll along the front arc, and handles.
  cairo_new_path(cr);
  frontArc(cr, w);
  strokePath(cr, pal::Outline, o * 5);
  cairo_new_path(cr);
  frontArc(cr, w);
  strokePath(cr, lightOf(col), o * 3);
  for (double x : {70.0, w - 70}) {
    roundedRectPath(cr, Box{x - 34, rimY + 60, 68, 24}, 12);
    fillOutline(cr, mix(shadeOf(col), pal::Outline, 0.4), o * 0.7);
  }
}

// ---- clothes -------------------------------------------------------------------------------

// Garment outlines in a 200 × 170 box: 1 T-shirt, 2 trousers, 3 sock, 4 dress, 5 shorts.
void garmentPath(cairo_t* cr, int kind) { art::garmentPath(cr, static_cast<Garment>(kind)); }

// value: 0 coloured, 1 white; a label: dirty.
// The clean clothes hang on the clothes line anchored at (0.9, 1) and turned 60 degrees
// anticlockwise, so they are drawn turned 60 degrees clockwise about that anchor, at 0.6 of
// their size (as large as the 200 x 170 frame holds), to hang straight under their peg; in a
// basket they lie aslant like any heap of washing.
void cloth(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  int kind = p.number;
  bool white = p.value > 0.5;
  bool dirty = !p.label.empty();
  CairoSave turned(cr);
  if (!dirty) {
    const double k = 0.6;
    cairo_translate(cr, c.width() * 0.9, 0);
    cairo_rotate(cr, kPi / 3);
    cairo_translate(cr, -19, 39);
    cairo_scale(cr, k, k);
    o /= k;
  }
  const Rgba colours[5] = {pal::Rose, pal::Blue, pal::Lemon, pal::Lavender, pal::Green};
  Rgba base = white ? (kind % 2 ? pal::White : pal::Cream) : colours[kind - 1];
  if (dirty) base = mix(base, kStain, 0.18);
  garmentPath(cr, kind);
  fillOutline(cr, base, o);
  // A stripe or pattern so that the pieces differ at a glance.
  {
    CairoSave save(cr);
    garmentPath(cr, kind);
    cairo_clip(cr);
    Rgba trim = white ? pal::Sky : lightOf(colours[kind - 1]);
    for (int k = 0; k < 3; ++k) {
      cairo_rectangle(cr, 0, 60 + k * 34, 200, 10);
      setColour(cr, withAlpha(trim, 0.8));
      cairo_fill(cr);
    }
    if (dirty) {
      Rng rng(100 + kind + (white ? 10 : 0));
      for (int k = 0; k < 5; ++k) {
        ellipsePath(cr, rng.uniform(50, 150), rng.uniform(40, 150), rng.uniform(10, 22), rng.uniform(8, 16));
        setColour(cr, withAlpha(kStain, 0.75));
        cairo_fill(cr);
      }
    }
  }
  garmentPath(cr, kind);
  strokePath(cr, pal::Outline, o);
  if (!dirty) {
    star(cr, 168, 24, 16, pal::Lemon, o * 0.6);
    star(cr, 30, 128, 11, pal::White, o * 0.5);
  }
}

std::vector<Recipe> clothes() {
  std::vector<Recipe> out;
  const char* names[4] = {"WMV_Color_Dirty_Cloth_", "WMV_Color_Clean_Cloth_", "WMV_White_Dirty_Cloth_",
                          "WMV_White_Clean_Cloth_"};
  for (int set = 0; set < 4; ++set) {
    for (int k = 1; k <= 5; ++k) {
      Params p = Params().n(k).v(set >= 2 ? 1 : 0);
      if (set % 2 == 0) p.text("dirty");
      out.push_back(
          {std::string(names[set]) + std::to_string(k) + ".png", 200, 170, cloth, p,
           "120 points at Item_Scale in the basket and the hand; 60 (84) points in the drum window"});
    }
  }
  return out;
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> out = {
      {"WMV_Bg.png", kBackgroundWidth, kBackgroundHeight, laundryRoom, Params().shownAt(1),
       "scale 1 at (320, 568), the common background size; floor line under the machine at y 330"},
      {"WMV_Machine.png", 720, 800, machine, Params(),
       "Item_Scale, anchor bottom centre at (389, 325): children at machine (109..463, 407..694) meet their "
       "hit areas"},
      {"WMV_Door_Close.png", int(kDoorW), 300, door, Params().n(0),
       "centred at machine (176, 407); the glass at image (371, 160) covers the drum at scene (345, 563), "
       "the ring "
       "and its handle inside the frame"},
      {"WMV_Door_Open.png", int(kDoorW), 300, door, Params().n(1),
       "the same frame, the door swung to the left"},
      {"WMV_Light_OFF.png", 50, 50, light, Params().n(0),
       "30 points at machine (410, 694), clear of the switch"},
      {"WMV_Light_ON.png", 50, 50, light, Params().n(1), "the same, glowing"},
      {"WMV_OFF_btn.png", 80, 80, knob, Params(),
       "48 points at machine (463, 692): the switch area is 55 x 50"},
      {"WMV_Box_Close.png", 150, 70, drawer, Params().n(0),
       "90 x 42 points at machine (109, 692): the drawer area is 85 x 40"},
      {"WMV_Box_Open.png", 150, 70, drawer, Params().n(1), "the same frame, pulled out"},
      {"WMV_Powder.png", 200, 120, powderHeap, Params().shownAt(0.18),
       "grows to 0.3 in the drawer (drawer (69, 58)): 36 points"},
      {"WMV_Powder_Thumb.png", 220, 300, pack, Params().n(0).shownAt(0.45),
       "scale 0.45, anchor bottom centre: 99 x 135 points, resting at (83, 327)"},
      {"WMV_Powder_Use.png", 220, 320, pack, Params().n(1).shownAt(0.45),
       "the dragged pack at 0.45; the powder stream starts at its spout (18, 305)"},
      {"WMV_Back_Basket_1.png", 560, 420, basketBack, Params().n(1),
       "Item_Scale at (304, 136) once in: 336 x 252 points around the clothes at basket (324..353, "
       "226..261)"},
      {"WMV_Back_Basket_2.png", 560, 420, basketBack, Params().n(2), "the second load's basket"},
      {"WMV_Up_Basket_1.png", 560, 420, basketFront, Params().n(1),
       "the front over the clothes, same frame as the back"},
      {"WMV_Up_Basket_2.png", 560, 420, basketFront, Params().n(2), "the second load's front"},
  };
  for (Recipe& r : clothes()) out.push_back(r);
  return out;
}

const RecipeTable table("Washing_Machine", recipes());

}  // namespace
}  // namespace mew::art
