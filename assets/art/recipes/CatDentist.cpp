// The dentist scene (level 6): the surgery, the mouth stretchers, the tool plate with every tool
// in its plate (thumb) and in-hand (use) forms, the open-mouth close-up with its teeth, tongue
// and dirt, the germs popup and its germs, and the snacks and tissue of the meal.
//
// Sizes follow the scene's coordinates. The mouth's parts are children of a popup that sits at
// (0, 80) and are shown at Item_Scale, so each image is drawn in scene points through `Place`
// (its centre in the scene and its display scale): the teeth rows, the tongue, the spots and the
// gums all line up where the scene's targets and hints are (upper teeth 640..740, lower teeth
// 420..530, tongue around (315, 560), the gum mark at (326, 419)). The plate (800 × 480) holds
// its thumbs in its own unscaled space: the brush lies with its bristles under the paste at
// (128.8 .. 320, 249.5), so that the toothpaste's tip meets the rectangle (139, 106, 50, 50). A
// tool in hand is drawn with its working end where the scene looks for it: the tip offsets from
// the finger divided by Item_Scale from the anchor, and the particles' places in the image.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kS = kItemScale;

const Rgba kFur = hex(0xFFD3A3);
const Rgba kFurDark = hex(0xF0A96F);
const Rgba kThroat = hex(0x7A2E4F);
const Rgba kGum = hex(0xFF9EB6);
const Rgba kTongue = hex(0xFF7F9E);
const Rgba kTooth = hex(0xFFFDF6);
const Rgba kYellow = hex(0xE8C653);
const Rgba kSteel = hex(0xDDE6F0);
const Rgba kDecay = hex(0x6E4B3A);

// A sprite's image as a window onto the scene: its centre in scene points and its display scale
// (children of the mouth popup: popup point + (0, 80), Item_Scale).
struct Place {
  double cx, cy, scale, w, h;
  double x(double sx) const { return w / 2 + (sx - cx) / scale; }
  double y(double sy) const { return h / 2 - (sy - cy) / scale; }
  double len(double d) const { return d / scale; }
};
Place placeOf(const Canvas& c, double cx, double cy, double scale = kS) {
  return {cx, cy, scale, double(c.width()), double(c.height())};
}

// ---- the mouth: shared geometry in scene points -------------------------------------------

struct ToothSpan {
  double x0, x1;
};
// Upper row: gum line at 740, tips near 640. Lower row: gum line at 420, tips near 530; the
// third tooth from the left (238 .. 288) is the bad one and is a separate sprite.
const std::vector<ToothSpan> kUpper = {{104, 150}, {150, 196}, {196, 240}, {240, 280}, {280, 320},
                                       {320, 360}, {360, 400}, {400, 444}, {444, 490}, {490, 536}};
const std::vector<ToothSpan> kLower = {{120, 163}, {163, 204}, {204, 238}, {288, 326}, {326, 364},
                                       {364, 402}, {402, 440}, {440, 478}, {478, 516}};
constexpr double kUpperGum = 742, kUpperTip = 640;
constexpr double kLowerGum = 418, kLowerTip = 530;

// A tooth between x0 and x1 from its gum line to its rounded tip (scene points, either way up).
void toothPath(cairo_t* cr, const Place& p, double x0, double x1, double gum, double tip) {
  double l = p.x(x0 + 2), r = p.x(x1 - 2), g = p.y(gum), t = p.y(tip);
  double bulge = (t - g) * 0.25;
  cairo_move_to(cr, l, g);
  cairo_line_to(cr, l, t - bulge);
  cairo_curve_to(cr, l, t, r, t, r, t - bulge);
  cairo_line_to(cr, r, g);
  cairo_close_path(cr);
}

void teethRow(cairo_t* cr, const Place& p, const std::vector<ToothSpan>& row, double gum, double tip,
              Rgba fill, double o, bool shine) {
  for (const ToothSpan& t : row) {
    // The middle teeth are a little longer.
    double mid = (t.x0 + t.x1) / 2;
    double extra = 14 * std::max(0.0, 1 - std::abs(mid - 320) / 220);
    double tipY = tip + (tip < gum ? -extra : extra);
    toothPath(cr, p, t.x0, t.x1, gum, tipY);
    fillOutline(cr, fill, o);
    if (shine) {
      ellipsePath(cr, p.x(t.x0 + (t.x1 - t.x0) * 0.35), p.y((gum + tipY) / 2), p.len((t.x1 - t.x0) * 0.12),
                  p.len(std::abs(gum - tipY) * 0.22));
      setColour(cr, withAlpha(pal::White, 0.9));
      cairo_fill(cr);
    }
  }
}

// The open mouth: fur all round, lips, the dark throat, both gums and the tongue.
Box sceneBox(const Place& p, double x0, double y0, double x1, double y1) {
  return Box{p.x(x0), p.y(y1), p.len(x1 - x0), p.len(y1 - y0)};
}

void openMouth(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 320, 555);
  double o = prm.outline();
  // Fur of the muzzle around the opening, and the lips.
  roundedRectPath(cr, sceneBox(p, 38, 330, 602, 780), p.len(150));
  fillOutline(cr, kFur, o);
  roundedRectPath(cr, sceneBox(p, 48, 360, 592, 772), p.len(110));
  fillOutline(cr, hex(0xF27C97), o);
  // The opening: a dark throat, lighter towards the lips.
  const Box opening = sceneBox(p, 60, 370, 580, 760);
  roundedRectPath(cr, opening, p.len(90));
  cairo_pattern_t* g =
      cairo_pattern_create_radial(p.x(320), p.y(560), p.len(20), p.x(320), p.y(560), p.len(300));
  cairo_pattern_add_color_stop_rgb(g, 0, 0.32, 0.09, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, kThroat.r, kThroat.g, kThroat.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokePath(cr, pal::Outline, o);
  // Gums along the top and the bottom, then the tongue lying between the rows.
  CairoSave keep(cr);
  roundedRectPath(cr, opening, p.len(90));
  cairo_clip(cr);
  roundedRectPath(cr, sceneBox(p, 40, 722, 600, 800), p.len(30));
  fillOutline(cr, kGum, o * 0.8);
  roundedRectPath(cr, sceneBox(p, 40, 330, 600, 428), p.len(30));
  fillOutline(cr, kGum, o * 0.8);
  ellipsePath(cr, p.x(315), p.y(548), p.len(118), p.len(96));
  fillOutline(cr, kTongue, o);
  cairo_move_to(cr, p.x(315), p.y(630));
  cairo_line_to(cr, p.x(315), p.y(520));
  strokePath(cr, withAlpha(shadeOf(kTongue), 0.8), o * 0.9);
  ellipsePath(cr, p.x(275), p.y(600), p.len(30), p.len(16));
  setColour(cr, withAlpha(pal::White, 0.4));
  cairo_fill(cr);
}

// Both rows of clean teeth, with the gap of the bad tooth in the lower row.
void whiteTeeth(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 319, 555);
  teethRow(cr, p, kUpper, kUpperGum, kUpperTip, kTooth, prm.outline(), true);
  teethRow(cr, p, kLower, kLowerGum, kLowerTip, kTooth, prm.outline(), true);
}

// A yellow film over one row (upper: centred at (319, 683), lower: (321, 495)).
void yellowRow(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  bool upper = prm.number == 1;
  Place p = placeOf(c, upper ? 319 : 321, upper ? 683 : 495);
  const std::vector<ToothSpan>& row = upper ? kUpper : kLower;
  double gum = upper ? kUpperGum : kLowerGum, tip = upper ? kUpperTip : kLowerTip;
  for (const ToothSpan& t : row) {
    double mid = (t.x0 + t.x1) / 2;
    double extra = 14 * std::max(0.0, 1 - std::abs(mid - 320) / 220);
    toothPath(cr, p, t.x0, t.x1, gum, tip + (upper ? -extra : extra));
    fillOutline(cr, withAlpha(kYellow, 0.85), prm.outline() * 0.7, withAlpha(shadeOf(kYellow), 0.9));
    // Plaque along the gum line.
    double gy = gum + (upper ? -14 : 14);
    ellipsePath(cr, p.x(mid), p.y(gy), p.len((t.x1 - t.x0) * 0.42), p.len(10));
    setColour(cr, withAlpha(hex(0xC99A2E), 0.8));
    cairo_fill(cr);
  }
}

// The tongue's whitish coating.
void tongueDirt(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 312, 548);
  cloudPath(cr, Box{p.x(240), p.y(625), p.len(150), p.len(90)});
  fillOutline(cr, withAlpha(hex(0xF4EEC8), 0.92), prm.outline() * 0.6, withAlpha(hex(0xC9BC84), 0.9));
  for (auto [x, y] : {std::pair<double, double>{270, 600}, {330, 585}, {300, 560}, {355, 605}}) {
    circlePath(cr, p.x(x), p.y(y), p.len(6));
    setColour(cr, withAlpha(hex(0xD8C98C), 0.9));
    cairo_fill(cr);
  }
}

// A lower tooth crown in a 110 × 320 image centred at (263, 451), reaching up to the row's tips: the crown
// from the gum line (418) up to `top`; nothing below the gum.
void crown(cairo_t* cr, const Place& p, double top, Rgba fill, double o, bool broken) {
  double l = p.x(238), r = p.x(288), g = p.y(kLowerGum), t = p.y(top);
  cairo_move_to(cr, l, g);
  if (broken) {
    cairo_line_to(cr, l, t + p.len(6));
    cairo_line_to(cr, p.x(250), t);
    cairo_line_to(cr, p.x(258), t + p.len(12));
    cairo_line_to(cr, p.x(270), t + p.len(2));
    cairo_line_to(cr, p.x(280), t + p.len(14));
    cairo_line_to(cr, r, t + p.len(4));
  } else {
    cairo_line_to(cr, l, t + p.len(14));
    cairo_curve_to(cr, l, t, r, t, r, t + p.len(14));
  }
  cairo_line_to(cr, r, g);
  cairo_close_path(cr);
  fillOutline(cr, fill, o);
}

void badTooth(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 263, 451);
  crown(cr, p, 500, hex(0xE9E0C8), prm.outline(), true);
  ellipsePath(cr, p.x(262), p.y(478), p.len(14), p.len(12));
  fillOutline(cr, kDecay, prm.outline() * 0.5);
  circlePath(cr, p.x(250), p.y(446), p.len(6));
  setColour(cr, withAlpha(kDecay, 0.8));
  cairo_fill(cr);
}

void toothStain(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 263, 451);
  crown(cr, p, 500, withAlpha(hex(0xC9A03A), 0.75), prm.outline() * 0.6, true);
}

void fullTooth(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  Place p = placeOf(c, 263, 451);
  crown(cr, p, 540, kTooth, prm.outline(), false);
  ellipsePath(cr, p.x(252), p.y(490), p.len(5), p.len(18));
  setColour(cr, withAlpha(pal::White, 0.95));
  cairo_fill(cr);
  star(cr, p.x(280), p.y(520), p.len(9), pal::Lemon, prm.outline() * 0.5);
}

// Blobs of dirt: black spots, green patches, red sore spots.
void blob(Canvas& c, Rgba fill, double o, int seed) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rng rng(static_cast<std::uint32_t>(seed * 7919 + 13));
  const int n = 9;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    double r = rng.uniform(0.78, 1.0);
    pts.push_back({w / 2 + std::cos(a) * (w / 2 - o - 3) * r, h / 2 + std::sin(a) * (h / 2 - o - 3) * r});
  }
  cairo_move_to(cr, (pts[0].first + pts[n - 1].first) / 2, (pts[0].second + pts[n - 1].second) / 2);
  for (int i = 0; i < n; ++i) {
    auto& a = pts[i];
    auto& b = pts[(i + 1) % n];
    cairo_curve_to(cr, a.first, a.second, a.first, a.second, (a.first + b.first) / 2,
                   (a.second + b.second) / 2);
  }
  cairo_close_path(cr);
  fillOutline(cr, fill, o);
  ellipsePath(cr, w * 0.38, h * 0.36, w * 0.12, h * 0.08);
  setColour(cr, withAlpha(pal::White, 0.35));
  cairo_fill(cr);
}
void blackSpot(Canvas& c, const Params& p) { blob(c, hex(0x4A3A48), p.outline() * 0.6, p.number); }
void greenDirt(Canvas& c, const Params& p) { blob(c, hex(0x7CC45A), p.outline() * 0.6, p.number + 10); }
void redSpot(Canvas& c, const Params& p) {
  blob(c, withAlpha(hex(0xF0506A), 0.9), p.outline() * 0.6, p.number + 20);
}
void mouthDirt(Canvas& c, const Params& p) { blob(c, hex(0xC9783A), p.outline() * 0.6, 31); }

// ---- the surgery and the stretchers --------------------------------------------------------

void surgery(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  DesignFrame f{double(c.width()), double(c.height())};
  RoomStyle style;
  style.wall = hex(0xE8F6FB);
  style.stripe = pal::Sky;
  style.floor = hex(0xCFE9E4);
  room(cr, c.width(), c.height(), f.y(230), style, o);
  // A tooth poster on the wall, clear of the kitten and the panel's buttons.
  Box poster{f.x(14), f.y(830), 130, 160};
  softPanel(cr, poster, 18, pal::White, o);
  {
    double cx = poster.cx(), cy = poster.cy() + 6;
    cairo_move_to(cr, cx - 42, cy - 40);
    cairo_curve_to(cr, cx - 60, cy + 10, cx - 40, cy + 60, cx - 24, cy + 56);
    cairo_curve_to(cr, cx - 14, cy + 52, cx - 10, cy + 20, cx, cy + 20);
    cairo_curve_to(cr, cx + 10, cy + 20, cx + 14, cy + 52, cx + 24, cy + 56);
    cairo_curve_to(cr, cx + 40, cy + 60, cx + 60, cy + 10, cx + 42, cy - 40);
    cairo_curve_to(cr, cx + 30, cy - 58, cx - 30, cy - 58, cx - 42, cy - 40);
    cairo_close_path(cr);
    fillOutline(cr, kTooth, o);
    star(cr, cx + 40, cy - 44, 14, pal::Lemon, o * 0.7);
  }
  window(cr, Box{f.x(450), f.y(1040), 170, 200}, pal::Sky, pal::Mint, o);
  // The dentist's lamp hanging from the ceiling.
  cairo_move_to(cr, f.x(520), 0);
  cairo_line_to(cr, f.x(520), f.y(1120));
  strokePath(cr, pal::Slate, o * 2.2);
  ellipsePath(cr, f.x(520), f.y(1110), 70, 34);
  fillOutline(cr, pal::Lilac, o);
  ellipsePath(cr, f.x(520), f.y(1098), 46, 14);
  fillOutline(cr, pal::Butter, o * 0.8);
  // The dentist's chair behind the kitten.
  Box back{f.x(150), f.y(760), 340, 560};
  softPanel(cr, back, 90, pal::Aqua, o);
  Box seat{f.x(110), f.y(260), 420, 110};
  softPanel(cr, seat, 40, shadeOf(pal::Aqua), o);
  // A cabinet with a cup on the right.
  Box cabinet{f.x(560), f.y(420), 180, 190};
  softPanel(cr, cabinet, 16, pal::White, o);
  roundedRectPath(cr, Box{cabinet.x + 20, cabinet.y + 30, cabinet.w - 40, 50}, 10);
  fillOutline(cr, pal::Sky, o * 0.8);
  roundedRectPath(cr, Box{cabinet.x + 20, cabinet.y + 100, cabinet.w - 40, 50}, 10);
  fillOutline(cr, pal::Sky, o * 0.8);
  pawPrints(cr, c.width(), f.y(232), 8, 24, withAlpha(pal::Blue, 0.25), 61);
}

// A chrome arm with a padded grip at the outer end and a soft hook at the inner end (towards
// the right for the left stretcher); `mirror` draws the right one.
void stretcher(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  CairoSave keep(cr);
  if (prm.number == 2) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  double cy = h / 2;
  roundedRectPath(cr, Box{o + 10, cy - 52, 300, 104}, 40);
  fillOutline(cr, pal::Lavender, o);
  const double hook = w * 0.84;
  roundedRectPath(cr, Box{300, cy - 24, hook - 300, 48}, 24);
  fillOutline(cr, kSteel, o);
  cairo_move_to(cr, 330, cy - 10);
  cairo_line_to(cr, hook - 20, cy - 10);
  strokePath(cr, withAlpha(pal::White, 0.9), 8);
  // The hook: a rounded C that holds the corner of the lips.
  cairo_new_sub_path(cr);
  cairo_arc(cr, hook, cy, 70, -kPi / 2, kPi / 2);
  strokePath(cr, pal::Outline, 40 + 2 * o);
  cairo_new_sub_path(cr);
  cairo_arc(cr, hook, cy, 70, -kPi / 2, kPi / 2);
  strokePath(cr, kSteel, 40);
  circlePath(cr, hook, cy + 70, 26);
  fillOutline(cr, pal::Rose, o);
  circlePath(cr, hook, cy - 70, 26);
  fillOutline(cr, pal::Rose, o);
}

// ---- the plate -----------------------------------------------------------------------------

void plate(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  dropShadow(cr, 14, [&] { roundedRectPath(cr, Box{o + 8, 70, w - 2 * o - 16, h - 90}, 80); });
  roundedRectPath(cr, Box{o + 8, 70, w - 2 * o - 16, h - 90}, 80);
  fillOutline(cr, hex(0xBFD9EE), o);
  roundedRectPath(cr, Box{48, 110, w - 96, h - 170}, 56);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 110, 0, h - 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.89, 0.96);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokePath(cr, withAlpha(pal::Outline, 0.5), o * 0.6);
  cairo_move_to(cr, 110, 96);
  cairo_line_to(cr, w - 110, 96);
  strokePath(cr, withAlpha(pal::White, 0.9), 10);
}

// ---- tools ---------------------------------------------------------------------------------
// Each tool is drawn by a function over its own box (w × h, y down); thumbs draw the same tool
// turned and shrunk to lie on the plate.
using ToolFn = std::function<void(cairo_t*, double w, double h, double o)>;

void handle(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour, double o) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokePath(cr, pal::Outline, width + 2 * o);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokePath(cr, colour, width);
  cairo_move_to(cr, x0 + (x1 - x0) * 0.1, y0 + (y1 - y0) * 0.1 - width * 0.2);
  cairo_line_to(cr, x0 + (x1 - x0) * 0.7, y0 + (y1 - y0) * 0.7 - width * 0.2);
  strokePath(cr, withAlpha(pal::White, 0.6), width * 0.25);
}

// Tongue scraper, upright: a loop at the top around (130, 40..100), the handle down to the bottom.
void tongueCleaner(cairo_t* cr, double w, double h, double o) {
  handle(cr, w / 2, h * 0.22, w / 2, h - 24, 44, pal::Mint, o);
  roundedRectPath(cr, Box{w / 2 - 30, h * 0.72, 60, h * 0.2}, 26);
  fillOutline(cr, pal::Leaf, o);
  ellipsePath(cr, w / 2, h * 0.13, w * 0.36, h * 0.09);
  strokePath(cr, pal::Outline, 30 + 2 * o);
  ellipsePath(cr, w / 2, h * 0.13, w * 0.36, h * 0.09);
  strokePath(cr, kSteel, 30);
}

// Dental drill, diagonal: the grip at the lower right under the finger, the burr at the upper
// left around (43, 48), where the scene's tip works.
void spotRemover(cairo_t* cr, double w, double h, double o) {
  handle(cr, w * 0.92, h * 0.95, w * 0.3, h * 0.26, 70, pal::Lilac, o);
  handle(cr, w * 0.3, h * 0.26, w * 0.12, h * 0.1, 30, kSteel, o);
  circlePath(cr, w * 0.1, h * 0.09, 22);
  fillOutline(cr, pal::Lemon, o);
  circlePath(cr, w * 0.62, h * 0.6, 16);
  fillOutline(cr, pal::Rose, o * 0.8);
}

// Toothbrush in hand: the head at the left with its bristles up around (112, 107), the handle
// to the right where the finger holds it (0.9, 0.3 of the image from the bottom).
void brushInHand(cairo_t* cr, double w, double h, double o) {
  handle(cr, w * 0.3, h * 0.66, w - 26, h * 0.72, 46, pal::Sky, o);
  roundedRectPath(cr, Box{24, h * 0.56, w * 0.34, h * 0.18}, 24);
  fillOutline(cr, pal::Blue, o);
  for (int i = 0; i < 7; ++i) {
    double x = 40 + i * (w * 0.3 - 16) / 7;
    roundedRectPath(cr, Box{x, h * 0.24, (w * 0.3 - 16) / 7 - 6, h * 0.32}, 8);
    fillOutline(cr, i % 2 ? pal::White : pal::Sky, o * 0.7);
  }
}

// Toothbrush lying on the plate (700 × 240, centred at plate (445.5, 186.2)): its bristles at
// the left (x 33 .. 223) rise to just under the paste's line (plate y 249.5, 56 px below the
// image top), and the image reaches up to where the paste hint points.
void brushOnPlate(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width();
  handle(cr, 250, 168, w - 30, 176, 40, pal::Sky, o);
  roundedRectPath(cr, Box{24, 132, 240, 40}, 18);
  fillOutline(cr, pal::Blue, o);
  for (int i = 0; i < 8; ++i) {
    double x = 34 + i * 27;
    roundedRectPath(cr, Box{x, 76, 22, 58}, 7);
    fillOutline(cr, i % 2 ? pal::White : pal::Sky, o * 0.7);
  }
}

void brushPaste(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline() * 0.7, w = c.width(), h = c.height();
  cairo_move_to(cr, 6, h * 0.6);
  for (int i = 0; i <= 6; ++i) {
    double x = 6 + (w - 12) * i / 6.0;
    cairo_curve_to(cr, x - 10, h * 0.1, x + 10, h * 0.1, x + (w - 12) / 12, h * 0.55);
  }
  cairo_line_to(cr, w - 6, h * 0.85);
  cairo_line_to(cr, 6, h * 0.85);
  cairo_close_path(cr);
  fillOutline(cr, pal::White, o, hex(0x5DBBA0));
  cairo_move_to(cr, 16, h * 0.62);
  cairo_line_to(cr, w - 16, h * 0.62);
  strokePath(cr, pal::Mint, h * 0.16);
}

// Toothpaste tube lying down (560 × 190): the nozzle at the left, about 100 px up from the
// bottom, the crimped end at the right.
void toothpaste(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  double cy = h - 100;
  roundedRectPath(cr, Box{o + 4, cy - 18, 50, 36}, 10);
  fillOutline(cr, pal::Rose, o);
  roundedRectPath(cr, Box{50, cy - 34, 60, 68}, 14);
  fillOutline(cr, pal::White, o);
  cairo_move_to(cr, 106, cy - 48);
  cairo_line_to(cr, w - 60, cy - 78);
  cairo_line_to(cr, w - 60, cy + 78);
  cairo_line_to(cr, 106, cy + 48);
  cairo_close_path(cr);
  fillOutline(cr, pal::White, o);
  cairo_rectangle(cr, 150, cy - 14, w - 240, 28);
  setColour(cr, pal::Mint);
  cairo_fill(cr);
  roundedRectPath(cr, Box{w - 64, cy - 86, 40, 172}, 8);
  fillOutline(cr, pal::Sky, o);
  star(cr, w * 0.55, cy, 26, pal::Lemon, o * 0.7);
}

// Floss pick, diagonal: the grip at the lower right, a fork at the upper left with the floss
// across its prongs around (72, 53).
void flosser(cairo_t* cr, double w, double h, double o) {
  handle(cr, w * 0.92, h * 0.92, w * 0.34, h * 0.27, 40, pal::Pink, o);
  handle(cr, w * 0.34, h * 0.27, w * 0.06, h * 0.14, 18, pal::Rose, o);
  handle(cr, w * 0.34, h * 0.27, w * 0.34, h * 0.03, 18, pal::Rose, o);
  cairo_move_to(cr, w * 0.07, h * 0.13);
  cairo_line_to(cr, w * 0.33, h * 0.04);
  strokePath(cr, pal::White, 5);
}

// Cotton swab, diagonal: the bud at the upper left around (43, 62), the stick to the lower right.
void cottonSwab(cairo_t* cr, double w, double h, double o) {
  handle(cr, w * 0.95, h * 0.95, w * 0.22, h * 0.16, 16, pal::Sky, o);
  cloudPath(cr, Box{6, 10, w * 0.38, h * 0.25});
  fillOutline(cr, pal::White, o);
}

// A jar of swabs standing on the plate (240 × 420).
void cottonJar(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  for (int i = 0; i < 4; ++i) {
    double x = w * (0.3 + 0.13 * i);
    handle(cr, x, h * 0.6, x + (i - 1.5) * 14, h * 0.16, 12, pal::Sky, o * 0.8);
    cloudPath(cr, Box{x + (i - 1.5) * 14 - 24, h * 0.06, 48, 40});
    fillOutline(cr, pal::White, o * 0.8);
  }
  Box jar{w * 0.12, h * 0.42, w * 0.76, h * 0.55};
  softPanel(cr, jar, 30, withAlpha(pal::Sky, 0.95), o);
  roundedRectPath(cr, Box{jar.x + 16, jar.y + jar.h * 0.35, jar.w - 32, jar.h * 0.3}, 14);
  fillOutline(cr, pal::White, o * 0.8);
  heart(cr, jar.cx(), jar.y + jar.h * 0.5, 34, pal::Rose, o * 0.6);
}

// Magnifier upright: the lens at the top, the handle down to the bottom centre (the finger).
void magnifier(cairo_t* cr, double w, double h, double o) {
  handle(cr, w / 2, h * 0.55, w / 2, h - 20, 44, pal::Wood, o);
  circlePath(cr, w / 2, h * 0.33, w * 0.36);
  fillOutline(cr, withAlpha(pal::Sky, 0.55), o);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h * 0.33, w * 0.36, 0, 2 * kPi);
  strokePath(cr, pal::Outline, 30 + 2 * o);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h * 0.33, w * 0.36, 0, 2 * kPi);
  strokePath(cr, pal::Lavender, 30);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h * 0.33, w * 0.24, kPi * 1.1, kPi * 1.45);
  strokePath(cr, withAlpha(pal::White, 0.9), 12);
}

// Syringe lying with the needle to the left, 110 px down (50 px up from the bottom); frame n
// (1 to 4) has the plunger pushed further in.
void syringe(cairo_t* cr, double w, double h, double o, int frame) {
  double cy = h - 50;
  cairo_move_to(cr, 10, cy);
  cairo_line_to(cr, 130, cy);
  strokePath(cr, pal::Outline, 6 + 2 * o * 0.6);
  cairo_move_to(cr, 10, cy);
  cairo_line_to(cr, 130, cy);
  strokePath(cr, kSteel, 6);
  double push = (frame - 1) * 50;
  roundedRectPath(cr, Box{120, cy - 40, 230, 80}, 16);
  fillOutline(cr, withAlpha(pal::White, 0.9), o);
  roundedRectPath(cr, Box{130, cy - 28, std::max(20.0, 200 - push), 56}, 10);
  setColour(cr, withAlpha(pal::Aqua, 0.9));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 160 + i * 45, cy - 40);
    cairo_line_to(cr, 160 + i * 45, cy - 20);
    strokePath(cr, withAlpha(pal::Outline, 0.6), 3);
  }
  roundedRectPath(cr, Box{344, cy - 56, 20, 112}, 8);
  fillOutline(cr, pal::Lilac, o);
  double rodEnd = std::min(w - 14.0, 450.0) - push;
  handle(cr, 340 - push, cy, rodEnd, cy, 18, pal::Slate, o * 0.8);
  roundedRectPath(cr, Box{rodEnd - 10, cy - 44, 24, 88}, 10);
  fillOutline(cr, pal::Lavender, o);
}

// Mouth spray: the bottle standing, the spray head on top with its nozzle at (147, 37).
void freshener(cairo_t* cr, double w, double h, double o) {
  Box body{w * 0.22, h * 0.36, w * 0.6, h * 0.6};
  softPanel(cr, body, 30, pal::Mint, o);
  roundedRectPath(cr, Box{body.x + 18, body.y + body.h * 0.3, body.w - 36, body.h * 0.3}, 12);
  fillOutline(cr, pal::White, o * 0.8);
  star(cr, body.cx(), body.y + body.h * 0.45, 20, pal::Leaf, o * 0.6);
  roundedRectPath(cr, Box{w * 0.36, h * 0.2, w * 0.32, h * 0.18}, 12);
  fillOutline(cr, pal::White, o);
  roundedRectPath(cr, Box{w * 0.52, h * 0.04, w * 0.34, h * 0.16}, 16);
  fillOutline(cr, pal::Leaf, o);
  roundedRectPath(cr, Box{w * 0.58, h * 0.06, w * 0.1, h * 0.04}, 6);
  fillOutline(cr, pal::White, o * 0.6);
}

void tissue(cairo_t* cr, double w, double h, double o) {
  cloudPath(cr, Box{10, 10, w - 20, h - 20});
  fillOutline(cr, pal::White, o);
  cairo_move_to(cr, w * 0.3, h * 0.4);
  cairo_curve_to(cr, w * 0.45, h * 0.3, w * 0.55, h * 0.6, w * 0.72, h * 0.5);
  strokePath(cr, withAlpha(pal::Sky, 0.9), o * 0.8);
}

void tissueInHand(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  CairoSave keep(cr);
  cairo_translate(cr, 100, 8);
  tissue(cr, 192, 180, prm.outline());
}

void tissueBox(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  cairo_save(cr);
  cairo_translate(cr, w * 0.25, 4);
  tissue(cr, w * 0.5, h * 0.45, o);
  cairo_restore(cr);
  Box box{o + 8, h * 0.36, w - 2 * o - 16, h * 0.6};
  softPanel(cr, box, 20, pal::Pink, o);
  roundedRectPath(cr, Box{box.x + box.w * 0.25, box.y + 10, box.w * 0.5, 18}, 9);
  fillOutline(cr, shadeOf(pal::Pink), o * 0.6);
  heart(cr, box.cx(), box.y + box.h * 0.6, 40, pal::White, o * 0.7);
}

// A tooth lying on the plate: the pulled bad one with roots, or the new one shining.
void plateTooth(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  bool bad = prm.number == 1;
  Rgba fill = bad ? hex(0xE9E0C8) : kTooth;
  cairo_move_to(cr, w * 0.2, h * 0.2);
  cairo_curve_to(cr, w * 0.2, h * 0.05, w * 0.8, h * 0.05, w * 0.8, h * 0.2);
  cairo_line_to(cr, w * 0.78, h * 0.55);
  cairo_curve_to(cr, w * 0.76, h * 0.85, w * 0.66, h * 0.92, w * 0.6, h * 0.7);
  cairo_curve_to(cr, w * 0.55, h * 0.58, w * 0.45, h * 0.58, w * 0.4, h * 0.7);
  cairo_curve_to(cr, w * 0.34, h * 0.92, w * 0.24, h * 0.85, w * 0.22, h * 0.55);
  cairo_close_path(cr);
  fillOutline(cr, fill, o);
  if (bad) {
    ellipsePath(cr, w * 0.48, h * 0.24, w * 0.14, h * 0.08);
    fillOutline(cr, kDecay, o * 0.5);
  } else {
    ellipsePath(cr, w * 0.36, h * 0.3, w * 0.06, h * 0.12);
    setColour(cr, withAlpha(pal::White, 0.95));
    cairo_fill(cr);
    star(cr, w * 0.8, h * 0.12, 16, pal::Lemon, o * 0.6);
  }
}

// A use image: the tool over the whole canvas.
Drawer use(ToolFn tool) {
  return [tool](Canvas& c, const Params& p) { tool(c.cr(), c.width(), c.height(), p.outline()); };
}
// A thumb: the tool drawn in its own w × h box, turned by `degrees` and shrunk to fit the canvas.
// `zoom` enlarges a tool that is drawn across its box diagonally (its turned box is mostly empty).
Drawer lying(ToolFn tool, double toolW, double toolH, double degrees, double zoom = 1) {
  return [=](Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double a = degrees * kPi / 180;
    double bw = std::abs(toolW * std::cos(a)) + std::abs(toolH * std::sin(a));
    double bh = std::abs(toolW * std::sin(a)) + std::abs(toolH * std::cos(a));
    double k = std::min((c.width() - 8) / bw, (c.height() - 8) / bh) * zoom;
    CairoSave keep(cr);
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    cairo_rotate(cr, a);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -toolW / 2, -toolH / 2);
    tool(cr, toolW, toolH, p.outline() / k);
  };
}

ToolFn syringeFrame(int frame) {
  return [frame](cairo_t* cr, double w, double h, double o) { syringe(cr, w, h, o, frame); };
}

// ---- food ----------------------------------------------------------------------------------

const Thing kFoods[4] = {Thing::Cookie, Thing::Cheese, Thing::Strawberry, Thing::Fish};

void foodSticker(Canvas& c, const Params& p) {
  drawThing(c.cr(), kFoods[p.number - 1], Box{8, 8, c.width() - 16.0, c.height() - 16.0}, p.outline(),
            p.value);
}

// The big snack held up to the mouth (the fish, head up), bitten from the top: frame n of 6
// takes n − 1 bites.
void fishBitten(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The fish is drawn lying along x, so its box is the image's turned by a quarter.
  const Box lying{w / 2 - (h - 12) / 2, h / 2 - (w - 12) / 2, h - 12, w - 12};
  drawThing(cr, kFoods[3], lying, p.outline(), 90);
  int bites = p.number - 1;
  if (bites <= 0) return;
  CairoSave keep(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // Each bite takes a sixth of the fish's length from its head down; the tail stays.
  const double length = fittedBox(kFoods[3], lying).w;
  double eaten = h / 2 - length / 2 + length * 0.17 * bites + 10;
  cairo_rectangle(cr, 0, 0, w, eaten - 20);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    circlePath(cr, w * (0.2 + 0.3 * i), eaten - 20, 30);
    cairo_fill(cr);
  }
}

// ---- germs ---------------------------------------------------------------------------------

void germsPopup(Canvas& c, const Params& prm) {
  cairo_t* cr = c.cr();
  double o = prm.outline(), w = c.width(), h = c.height();
  Box frame{o + 10, o + 10, w - 2 * o - 20, h - 2 * o - 20};
  dropShadow(cr, 18, [&] { roundedRectPath(cr, frame, 120); });
  softPanel(cr, frame, 120, pal::Lavender, o);
  Box glass = frame.inset(44);
  roundedRectPath(cr, glass, 90);
  fillOutline(cr, hex(0xFFE6EC), o);
  // Giant teeth seen through the magnifier: a gum band and two big teeth across the view.
  CairoSave keep(cr);
  roundedRectPath(cr, glass, 90);
  cairo_clip(cr);
  ellipsePath(cr, w / 2, glass.y, glass.w * 0.7, 150);
  fillOutline(cr, kGum, o);
  for (int i = 0; i < 3; ++i) {
    double x0 = glass.x + 40 + i * (glass.w - 80) / 3;
    double x1 = x0 + (glass.w - 80) / 3 - 20;
    cairo_move_to(cr, x0, glass.y + 100);
    cairo_line_to(cr, x0, glass.y + glass.h * 0.72);
    cairo_curve_to(cr, x0, glass.y + glass.h * 0.9, x1, glass.y + glass.h * 0.9, x1,
                   glass.y + glass.h * 0.72);
    cairo_line_to(cr, x1, glass.y + 100);
    cairo_close_path(cr);
    fillOutline(cr, kTooth, o);
    ellipsePath(cr, x0 + (x1 - x0) * 0.3, glass.y + glass.h * 0.4, 16, 90);
    setColour(cr, withAlpha(pal::White, 0.9));
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, glass.x + 120, glass.y + 120, 60, kPi, kPi * 1.5);
  strokePath(cr, withAlpha(pal::White, 0.8), 18);
}

// A round germ with little horns, big eyes and a grin, in the colour of its burst.
void germ(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width(), h = c.height();
  double cx = w / 2, cy = h / 2 + 6, r = w * 0.32;
  for (int i = 0; i < 8; ++i) {
    double a = 2 * kPi * i / 8 + p.number;
    circlePath(cr, cx + std::cos(a) * r * 1.12, cy + std::sin(a) * r * 1.12, r * 0.26);
    fillOutline(cr, shadeOf(p.colour), o * 0.8);
  }
  circlePath(cr, cx, cy, r);
  fillOutline(cr, p.colour, o);
  for (int s = -1; s <= 1; s += 2) {
    circlePath(cr, cx + s * r * 0.38, cy - r * 0.15, r * 0.24);
    fillOutline(cr, pal::White, o * 0.6);
    circlePath(cr, cx + s * r * 0.34, cy - r * 0.12, r * 0.11);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - r * 0.4, cy + r * 0.35);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.6, cx + r * 0.2, cy + r * 0.6, cx + r * 0.4, cy + r * 0.35);
  strokePath(cr, pal::Outline, o);
  cairo_move_to(cr, cx - r * 0.12, cy + r * 0.46);
  cairo_line_to(cr, cx - r * 0.06, cy + r * 0.6);
  cairo_line_to(cr, cx, cy + r * 0.48);
  strokePath(cr, pal::White, o * 0.7);
}

Rgba germColour(int n) {
  const Rgba colours[5] = {hex(0x1EBC00), hex(0x7475FF), hex(0xFF8700), hex(0xFF50BE), hex(0xCF92FF)};
  return mix(colours[n - 1], pal::White, 0.25);
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"CDV_BG.png", kBackgroundWidth, kBackgroundHeight, surgery, Params().shownAt(1),
       "scale 1 at (320, 568), the common background size; zoomed to 1.2 with the camera"},
      {"CDV_Strecher_machine_L.png", 1200, 300, stretcher, Params().n(1).shownAt(0.4),
       "at (99, 608) and scale 0.4 the hook (84 % across) holds the zoomed kitten's left lip corner near x "
       "290"},
      {"CDV_Strecher_machine_R.png", 1200, 300, stretcher, Params().n(2).shownAt(0.4),
       "mirror of the left one: at (565, 608) its hook lies near x 374"},
      {"CDV_Tool_Plate.png", 800, 480, plate, Params(),
       "thumbs between (128, 169) and (564, 420) in its space; at (320, 127) it spans x 80 .. 560"},
      {"CDV_Open_Mouth.png", 950, 760, openMouth, Params(),
       "at popup (320, 475): the opening spans scene x 60 .. 580, y 370 .. 760, under both rows of teeth"},
      {"CDV_Toung_Dirt.png", 300, 260, tongueDirt, Params(), "the coating on the tongue at (312, 548)"},
      {"CDV_White_Teeth.png", 740, 660, whiteTeeth, Params(),
       "both rows around (319, 555): upper 104 .. 536 × 640 .. 742, lower 120 .. 516 × 418 .. 544"},
      {"CDV_Yellow_Teeth_1.png", 760, 220, yellowRow, Params().n(1),
       "upper row at (319, 683); its half-size hit rectangle 380 × 110 covers the row"},
      {"CDV_Yellow_Teeth_2.png", 700, 260, yellowRow, Params().n(2),
       "lower row at (321, 495); its half-size hit rectangle 350 × 130 covers the row"},
      {"CDV_Bad_Teeth_2.png", 110, 320, badTooth, Params(),
       "the bad tooth at (263, 451) in the lower row's gap; also the pulled tooth in hand"},
      {"CDV_Bad_Teeth_1.png", 110, 320, toothStain, Params(), "the stain over the bad tooth, brushed away"},
      {"CDV_Full_Teeth.png", 110, 320, fullTooth, Params(), "the new tooth, the same frame as the bad one"},
      {"CDV_Food_Mouth_Dirt_1.png", 100, 60, mouthDirt, Params(),
       "never drawn: its opacity counts the tissue rubs"},
      {"CDV_Black_Spot_4.png", 60, 60, blackSpot, Params().n(4),
       "the fourth spot; also the tool tip and the injection mark (36 points at Item_Scale)"},
      {"CDV_ToungClener_Thumb.png", 300, 170, lying(tongueCleaner, 260, 560, -90), Params(),
       "lying on the plate"},
      {"CDV_Use_Tounge_Clener.png", 260, 560, use(tongueCleaner), Params(),
       "anchor (0.5, 0.3): laid at (324, 344) its loop reaches the tongue around y 540; the particle at "
       "(130, 520)"},
      {"CDV_BlackSpotRemover_Thumb.png", 300, 170, lying(spotRemover, 430, 520, -52, 1.9), Params(),
       "lying on the plate"},
      {"CDV_BlackSpotRemover_Use.png", 430, 520, use(spotRemover), Params(),
       "anchor (0.8, 0.2): the burr 300 px left and 367 px up of it, where the tip (−180, 220) works"},
      {"CDV_Brush_Thumb.png", 700, 240, brushOnPlate, Params(),
       "at plate (445.5, 186.2): bristles at plate x 130 .. 320 under the paste at (128.8, 249.5)"},
      {"CDV_Brush_Paste.png", 190, 44, brushPaste, Params(), "anchor (0, 0.5): spreads along the bristles"},
      {"CDV_Use_Brush.png", 680, 340, use(brushInHand), Params(),
       "anchor (0.9, 0.3): the head 500 px left of it, where the tip (−300, 50) works; particle at (114, "
       "233)"},
      {"CDV_Toothpaste_Thumb.png", 560, 190, toothpaste, Params(),
       "held at its bottom centre and turned −25°: the nozzle about 170 left of the finger, as the tip"},
      {"CDV_TeethFlosser_Thumb.png", 300, 170, lying(flosser, 360, 560, -60, 2.2), Params(),
       "lying on the plate"},
      {"CDV_TeethFlosser_Use.png", 360, 560, use(flosser), Params(),
       "anchor (0.9, 0.2): the floss 250 px left and 300 px up of it, where the tip (−150, 180) works"},
      {"CDV_Cotton_Thumb.png", 240, 420, cottonJar, Params(),
       "a tall jar: its box reaches 100 points over its centre, where the swipe hint starts"},
      {"CDV_Cotton_Use_1.png", 220, 420, use(cottonSwab), Params(),
       "anchor (0.8, 0.2): the bud 133 px left and 283 px up of it, where the tip (−80, 170) works"},
      {"CDV_Magnifire_Thumb.png", 260, 200, lying(magnifier, 300, 360, -70, 1.2), Params(),
       "lying on the plate"},
      {"CDV_Magnifire_Use.png", 300, 360, use(magnifier), Params(),
       "held at its bottom centre, the lens above"},
      {"CDV_Injection_Thumb.png", 320, 130, lying(syringeFrame(1), 470, 160, 0), Params(),
       "lying on the plate"},
      {"CDV_Bad_Teeth_Thumb.png", 150, 170, plateTooth, Params().n(1), "the pulled tooth lying on the plate"},
      {"CDV_New_Teeth_Thumb.png", 150, 170, plateTooth, Params().n(2), "the new tooth waiting on the plate"},
      {"CDV_MouthFreshner_Thumb.png", 150, 260, lying(freshener, 240, 470, 0), Params(),
       "standing on the plate"},
      {"CDV_MouthFreshner_Use_1.png", 240, 470, use(freshener), Params(),
       "held at its bottom centre; the nozzle at (147, 433) from the bottom, where the mist comes out"},
      {"CDV_Tissue_Thumb.png", 260, 200, tissueBox, Params(), "a box of tissues on the plate"},
      {"CDV_Tissue_Use.png", 300, 300, tissueInHand, Params(),
       "held by its lower corner: the scene wipes with the square up and right of the image's centre, so the "
       "tissue is drawn there, over the kitten's mouth while it counts"},
      {"CDV_Germs_Popup.png", 900, 1040, germsPopup, Params(),
       "the germs' paths reach (128 .. 730, 201 .. 876) in its space; 540 × 624 points at Item_Scale"},
  };
  for (int n = 1; n <= 4; ++n) {
    r.push_back({"CDV_Use_Injection_" + std::to_string(n) + ".png", 470, 160, use(syringeFrame(n)), Params(),
                 "anchor (0.5, 0): the needle's point 217 px left and 50 px up of it, where the tip (−130, "
                 "30) works"});
  }
  for (int n = 1; n <= 3; ++n) {
    r.push_back({"CDV_Black_Spot_" + std::to_string(n) + ".png", 80, 70, blackSpot, Params().n(n),
                 "a black spot on a tooth; its hit rectangle is its image size"});
  }
  for (int n = 1; n <= 4; ++n) {
    r.push_back({"CDV_Green_Dirt_" + std::to_string(n) + ".png", 96, 72, greenDirt, Params().n(n),
                 "green dirt between teeth; its hit rectangle is its image size"});
  }
  for (int n = 1; n <= 2; ++n) {
    r.push_back({"CDV_Red_Spot_" + std::to_string(n) + ".png", 84, 70, redSpot, Params().n(n),
                 "a sore red spot on the gum"});
  }
  for (int n = 1; n <= 5; ++n) {
    r.push_back({"CDV_GP_Germs_" + std::to_string(n) + ".png", 150, 150, germ,
                 Params().n(n).base(germColour(n)), "a germ at scale 0.8 in the popup: 72 points on screen"});
  }
  for (int n = 1; n <= 4; ++n) {
    r.push_back({"CDV_Food_thumb_" + std::to_string(n) + ".png", 180, 180, foodSticker, Params().n(n),
                 "a snack on the plate"});
  }
  for (int n = 1; n <= 3; ++n) {
    r.push_back({"CDV_Food_Use_" + std::to_string(n) + ".png", 180, 180, foodSticker, Params().n(n),
                 "the snack in hand, brought to the mouth at (324, 487) and eaten"});
  }
  r.push_back({"CDV_Food_Use_4.png", 180, 380, fishBitten, Params().n(1),
               "the big snack in hand, held up from (326, 327) to the mouth at 544"});
  for (int n = 1; n <= 6; ++n) {
    r.push_back({"CDV_Food_Use_4_" + std::to_string(n) + ".png", 180, 380, fishBitten, Params().n(n),
                 "the big snack bitten from the top, frame by frame"});
  }
  return r;
}

const RecipeTable table("CatDentist_View", recipes());

}  // namespace
}  // namespace mew::art
