// Fruit mixing (level 3, second scene of the juice chain): the blender's base and its switch,
// the glass jug in layers (back, blades, front, lid), the juice in the jug while it swirls and
// when it is done, the fruit pieces, and the bowl with its front rim. The jug and its juice are
// shown again when the juice is poured; the bowl and the pieces already in the cutting scene.
//
// Sizes follow the scene's coordinates (Item_Scale). The blender is 416 × 671 px: with it at
// (221, 396) its lid at (188, 552) in its space lands at (209, 526), where the loose lid is put,
// and its switch area (182, 221, 50, 42) is blender (143..227, 43..113); the switch images are
// drawn at the blender's size over it, their knob in that area. The jug is 424 × 444 px at
// blender (219.5, 384): its body runs from image y 80 to its mouth at 388 (design 525), over
// the jug-top area (125, 473, 100, 50), its spout on the left; the juice (250 × 260) sits at
// (210, 235) in it and the blades at (175, 117). The bowl is 394 × 303 px with its front rim at
// the centre and the pieces at y 96 to 143, so they stand above the front's edge at y 104.
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kBody = hex(0xF7A8C4);
const Rgba kGlass = hex(0xBFE6FA);
const Rgba kJuice = hex(0xFFC76B);
const Rgba kBowl = hex(0x9FD9F0);
const Rgba kSkin = hex(0xFF6F7D);
const Rgba kFlesh = hex(0xFFF4D6);
const Rgba kBananaFlesh = hex(0xFFF6D2);

// ---- the blender ---------------------------------------------------------------------------

void mixerBase(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  auto Y = [h](double up) { return h - up; };
  // The motor housing: a rounded trapezoid from image y 12 to 250, then the seat of the jug.
  auto housing = [&] {
    cairo_move_to(cr, 70, Y(250));
    cairo_line_to(cr, 350, Y(250));
    cairo_curve_to(cr, 380, Y(250), 392, Y(230), 388, Y(200));
    cairo_line_to(cr, 372, Y(40));
    cairo_curve_to(cr, 368, Y(16), 352, Y(12), 330, Y(12));
    cairo_line_to(cr, 86, Y(12));
    cairo_curve_to(cr, 64, Y(12), 48, Y(16), 44, Y(40));
    cairo_line_to(cr, 28, Y(200));
    cairo_curve_to(cr, 24, Y(230), 36, Y(250), 70, Y(250));
    cairo_close_path(cr);
  };
  shadedShape(cr, housing, kBody, o, Y(250), Y(12), o * 1.4);
  Box seat{70, Y(268), 280, 30};
  shadedShape(
      cr, [&] { roundedRectPath(cr, seat, 12); }, pal::Slate, o, seat.y, seat.y + seat.h, 0);
  // A panel behind the switch.
  Box panel{120, Y(132), 130, 108};
  shadedShape(
      cr, [&] { roundedRectPath(cr, panel, 26); }, lightOf(kBody), o * 0.8, panel.y, panel.y + panel.h, 0);
  for (double x : {300.0, 330.0}) {
    circlePath(cr, x, Y(150), 10);
    fillOutline(cr, pal::Lemon, o * 0.6);
  }
}

// The switch over the blender's base (the image is the blender's size; the knob at (185, 78)).
void mixerSwitch(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  const bool on = p.number != 0;
  const double cx = 185, cy = h - 78;
  Box track{cx - 40, cy - 24, 80, 48};
  shadedShape(
      cr, [&] { roundedRectPath(cr, track, 24); }, on ? pal::Mint : pal::Grey, o, track.y, track.y + track.h,
      o * 0.6);
  const double knob = on ? cx + 16 : cx - 16;
  shadedShape(
      cr, [&] { circlePath(cr, knob, cy, 20); }, on ? pal::Leaf : pal::Coral, o, cy - 20, cy + 20, 0);
  if (on) {
    circlePath(cr, cx, cy - 44, 9);
    fillOutline(cr, pal::Lemon, o * 0.6);
  }
}

// ---- the jug -------------------------------------------------------------------------------

// The jug body in image pixels of the 424 × 444 jug (y down), inset by `d`.
void jugBody(cairo_t* cr, double h, double d) {
  auto Y = [h](double up) { return h - up; };
  cairo_move_to(cr, 58 + d, Y(388));
  cairo_line_to(cr, 350 - d, Y(388));
  cairo_line_to(cr, 325 - d, Y(100) + d);
  cairo_curve_to(cr, 322 - d, Y(84) - d, 312 - d, Y(80) - d, 300 - d, Y(80) - d);
  cairo_line_to(cr, 104 + d, Y(80) - d);
  cairo_curve_to(cr, 92 + d, Y(80) - d, 82 + d, Y(84) - d, 80 + d, Y(100) + d);
  cairo_close_path(cr);
}

void jugBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  jugBody(cr, h, 0);
  setColour(cr, withAlpha(kGlass, 0.5));
  cairo_fill(cr);
  ellipsePath(cr, 204, h - 388, 146, 18);
  fillOutline(cr, withAlpha(lightOf(kGlass), 0.9), o * 0.7);
}

void jugFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  auto Y = [h](double up) { return h - up; };
  // Clear glass: sheen streaks and measure marks, then the outline, the spout and the handle.
  cairo_save(cr);
  jugBody(cr, h, 0);
  cairo_clip(cr);
  cairo_move_to(cr, 96, Y(360));
  cairo_line_to(cr, 112, Y(120));
  strokePath(cr, withAlpha(pal::White, 0.7), 16);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 290, Y(150 + 55 * k));
    cairo_line_to(cr, 318, Y(150 + 55 * k));
    strokePath(cr, withAlpha(pal::Outline, 0.45), 4);
  }
  cairo_restore(cr);
  jugBody(cr, h, 0);
  strokePath(cr, pal::Outline, o);
  // The spout on the left of the mouth.
  cairo_move_to(cr, 62, Y(388));
  cairo_line_to(cr, 30, Y(402));
  cairo_line_to(cr, 60, Y(360));
  strokePath(cr, pal::Outline, o);
  // The handle.
  auto handle = [&] {
    cairo_move_to(cr, 344, Y(340));
    cairo_curve_to(cr, 420, Y(350), 424, Y(150), 330, Y(130));
    cairo_line_to(cr, 332, Y(168));
    cairo_curve_to(cr, 384, Y(176), 384, Y(310), 340, Y(302));
    cairo_close_path(cr);
  };
  shadedShape(cr, handle, pal::Lavender, o, Y(350), Y(130), 0);
  // The collar that sits on the base.
  Box collar{86, Y(100), 236, 30};
  shadedShape(
      cr, [&] { roundedRectPath(cr, collar, 10); }, pal::Slate, o, collar.y, collar.y + collar.h, 0);
}

void blades(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2, h / 2);
    cairo_curve_to(cr, w / 2 + side * 30, h / 2 - 24, w / 2 + side * 60, h / 2 - 20, w / 2 + side * 66,
                   h / 2 - 6);
    cairo_curve_to(cr, w / 2 + side * 40, h / 2 + 4, w / 2 + side * 20, h / 2 + 6, w / 2, h / 2);
    fillOutline(cr, hex(0xE4E9F2), o * 0.7);
  }
  roundedRectPath(cr, Box{w / 2 - 12, h / 2 - 4, 24, h / 2 - 4}, 6);
  fillOutline(cr, pal::Slate, o * 0.7);
  circlePath(cr, w / 2, h / 2, 12);
  fillOutline(cr, pal::Grey, o * 0.7);
}

void lid(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{o + 4, h - 40, w - 2 * o - 8, 32};
  shadedShape(
      cr, [&] { roundedRectPath(cr, b, 14); }, pal::Lavender, o, b.y, b.y + b.h, o * 0.6);
  Box knob{w / 2 - 36, o + 4, 72, h - 40 - o};
  shadedShape(
      cr, [&] { roundedRectPath(cr, knob, 12); }, pal::Lilac, o, knob.y, knob.y + knob.h, 0);
}

// The juice in the jug (250 × 260, its lower-left corner at jug (85, 105)): frames 1 to 3
// swirl, frame 4 is the finished, smooth juice.
void jugJuice(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int frame = p.number;
  cairo_save(cr);
  // The jug body shifted into this image (jug y-up 105 is this image's bottom).
  cairo_translate(cr, -85, h - 444 + 105);
  jugBody(cr, 444, o);
  cairo_restore(cr);
  cairo_clip(cr);
  const double top = 12;
  cairo_rectangle(cr, 0, top, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.64, 0.32);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipsePath(cr, w / 2, top, w / 2, 14);
  setColour(cr, lightOf(kJuice));
  cairo_fill(cr);
  if (frame < 4) {
    // A swirl and bubbles that turn from frame to frame.
    const double phase = frame * 2 * kPi / 3;
    for (int k = 0; k < 3; ++k) {
      const double a = phase + k * 2 * kPi / 3;
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2 + 10);
      cairo_scale(cr, 1, 0.45);
      cairo_arc(cr, 0, 0, 70 + 20 * k, a, a + 2.2);
      cairo_restore(cr);
      strokePath(cr, withAlpha(pal::White, 0.6), 8);
      circlePath(cr, w / 2 + std::cos(a) * 80, h / 2 + std::sin(a) * 60, 10);
      setColour(cr, withAlpha(pal::White, 0.55));
      cairo_fill(cr);
      circlePath(cr, w / 2 + std::cos(a + 1) * 40, h / 2 + 60 + std::sin(a) * 20, 14);
      setColour(cr, withAlpha(kSkin, 0.35));
      cairo_fill(cr);
    }
  }
}

// ---- the fruit pieces ----------------------------------------------------------------------

void applePiece(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // A wedge: flesh with a band of skin along its round side.
  const double tilt = p.number == 1 ? -0.25 : 0.3;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, tilt);
  auto wedge = [&] {
    cairo_move_to(cr, -w * 0.38, h * 0.22);
    cairo_curve_to(cr, -w * 0.3, -h * 0.5, w * 0.3, -h * 0.5, w * 0.38, h * 0.22);
    cairo_close_path(cr);
  };
  shadedShape(cr, wedge, kFlesh, o, -h * 0.4, h * 0.22, o * 0.6, 0.2);
  cairo_move_to(cr, -w * 0.34, h * 0.05);
  cairo_curve_to(cr, -w * 0.26, -h * 0.42, w * 0.26, -h * 0.42, w * 0.34, h * 0.05);
  strokePath(cr, kSkin, 12);
  wedge();
  strokePath(cr, pal::Outline, o);
  cairo_restore(cr);
}

void bananaSlice(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double rx = w / 2 - o - 4, ry = h / 2 - o - 4;
  shadedShape(
      cr, [&] { ellipsePath(cr, w / 2, h / 2, rx, ry); }, kBananaFlesh, o, h / 2 - ry, h / 2 + ry, o * 0.6,
      0.2);
  ellipsePath(cr, w / 2, h / 2, rx * 0.6, ry * 0.55);
  strokePath(cr, withAlpha(pal::Lemon, 0.9), 4);
  for (int k = 0; k < (p.number == 3 ? 3 : 4); ++k) {
    const double a = k * 2 * kPi / (p.number == 3 ? 3 : 4);
    circlePath(cr, w / 2 + std::cos(a) * 9, h / 2 + std::sin(a) * 7, 3.5);
    setColour(cr, hex(0x9A7A4A));
    cairo_fill(cr);
  }
}

// ---- the bowl ------------------------------------------------------------------------------

constexpr double kRimX = 197, kRimUp = 168, kRimRx = 185, kRimRy = 64;

// The bowl's outside from the rim's left end down round the foot to its right end.
void bowlBody(cairo_t* cr, double h) {
  const double y = h - kRimUp;
  cairo_move_to(cr, kRimX - kRimRx, y);
  cairo_curve_to(cr, kRimX - kRimRx + 10, y + 110, kRimX - 90, h - 16, kRimX - 60, h - 14);
  cairo_line_to(cr, kRimX + 60, h - 14);
  cairo_curve_to(cr, kRimX + 90, h - 16, kRimX + kRimRx - 10, y + 110, kRimX + kRimRx, y);
}

void bowlBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  const double y = h - kRimUp;
  auto whole = [&] {
    bowlBody(cr, h);
    cairo_save(cr);
    cairo_translate(cr, kRimX, y);
    cairo_scale(cr, kRimRx, kRimRy);
    cairo_arc_negative(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
  };
  shadedShape(cr, whole, p.colour, o, y - kRimRy, h - 14, o * 1.2, 0);
  // The inside.
  ellipsePath(cr, kRimX, y, kRimRx - 14, kRimRy - 10);
  fillOutline(cr, shadeOf(p.colour), o * 0.7);
}

void bowlFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  const double y = h - kRimUp;
  auto front = [&] {
    bowlBody(cr, h);
    cairo_save(cr);
    cairo_translate(cr, kRimX, y);
    cairo_scale(cr, kRimRx, kRimRy);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
  };
  shadedShape(cr, front, p.colour, o, y, h - 14, 0, 0.3);
  // Dots around the bowl.
  for (int k = -2; k <= 2; ++k) {
    circlePath(cr, kRimX + k * 52, y + kRimRy + 40 - std::abs(k) * 8, 9);
    fillOutline(cr, pal::White, o * 0.5);
  }
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"FRMV_Mixer_Back.png", 416, 671, mixerBase, Params(),
       "Item_Scale at (221, 396): its lid point (188, 552) lands at (209, 526); the base's top at "
       "image y 250 carries the jug"},
      {"FRMV_Mixer_Off.png", 416, 671, mixerSwitch, Params().n(0),
       "the blender's size at its centre; the knob at (185, 78) = design (207, 242), in the switch area"},
      {"FRMV_Mixer_On.png", 416, 671, mixerSwitch, Params().n(1), "as the off switch, knob right and lit"},
      {"FRMV_Jug_back.png", 424, 444, jugBack, Params(),
       "at blender (219.5, 384) and on the table at Item_Scale; mouth at image y 388 = design 525"},
      {"FRMV_Jug_Up.png", 424, 444, jugFront, Params(),
       "the jug's front glass, spout and handle, at its centre"},
      {"FRMV_Jug_Middle.png", 150, 70, blades, Params(),
       "the blades at blender (183, 279), on the jug's floor"},
      {"FRMV_Jug_Cap.png", 300, 70, lid, Params(),
       "the lid at blender (188, 552): 180 points, over the mouth"},
      {"FRMV_Jug_Fruit_1.png", 96, 88, applePiece, Params().n(1),
       "an apple piece: 58 points in the bowl and jug"},
      {"FRMV_Jug_Fruit_2.png", 96, 88, applePiece, Params().n(2), "another apple piece"},
      {"FRMV_Jug_Fruit_3.png", 86, 76, bananaSlice, Params().n(3), "a banana slice"},
      {"FRMV_Jug_Fruit_4.png", 86, 76, bananaSlice, Params().n(4), "another banana slice"},
      {"FRMV_Bowel_Back.png", 394, 303, bowlBack, Params().base(kBowl),
       "Item_Scale: 236 points; the pieces at y 96 to 143 and the front at the centre"},
      {"FRMV_Bowel_Back_2.png", 394, 303, bowlBack, Params().base(kBowl),
       "the carried bowl: its front at (197, 152), the centre"},
      {"FRMV_Bowel_Front.png", 394, 303, bowlFront, Params().base(kBowl),
       "the bowl's front below the rim's edge"},
  };
  for (int n = 1; n <= 4; ++n)
    r.push_back({"FRMV_Jug_Mix_" + std::to_string(n) + ".png", 250, 260, jugJuice, Params().n(n),
                 n < 4 ? "juice swirling, at jug (210, 235), inside the body" : "the finished juice"});
  return r;
}

const RecipeTable table("FruitMixing_View", recipes());

}  // namespace
}  // namespace mew::art
