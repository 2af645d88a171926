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
#include <array>
#include <cmath>
#include <functional>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Soft_Toys.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWall = hex(0xDCD6F7);
const Rgba kDirt = hex(0x9C7348);
const Rgba kSheet = hex(0xF4F1FF);
const Rgba kNightSky = hex(0x3F3A7A);

// A crescent moon: a round moon with a bite taken out of its upper right.
void crescent(cairo_t* cr, double cx, double cy, double r, double o) {
  const double bx = cx + r * 0.5, by = cy - r * 0.3, br = r * 0.85;
  cairo_save(cr);
  cairo_rectangle(cr, cx - 2 * r, cy - 2 * r, 4 * r, 4 * r);
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx, by, br, 0, 2 * kPi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  softShape(
      cr, [&] { circlePath(cr, cx, cy, r); }, pal::Butter, o);
  cairo_restore(cr);
  // The bite's edge, outlined only where it cuts the moon.
  cairo_save(cr);
  circlePath(cr, cx, cy, r);
  cairo_clip(cr);
  cairo_arc(cr, bx, by, br, 0, 2 * kPi);
  strokePath(cr, pal::Outline, o * 2);
  cairo_restore(cr);
}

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
  for (int i = 0; i < 5; ++i)
    star(cr, win.x + 150 + 28 * i, win.y + 60 + 45 * (i % 3), 10, pal::Lemon, o * 0.5);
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
  crescent(cr, picture.cx(), picture.cy(), 32, o);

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
  // The left 60 px stay clear: the folded blanket at (583, 551) then starts at x 467, right of
  // the trash piece lying beside it on the bed.
  Box b{60 + o, o + 6, w - 2 * o - 66, h - 2 * o - 24};
  dropShadow(cr, 12, [&] { roundedRectPath(cr, b, 40); });
  softShape(
      cr, [&] { roundedRectPath(cr, b, 40); }, pal::Sky, o);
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
  for (int i = 0; i < 4; ++i)
    star(cr, b.x + 60 + i * (b.w - 120) / 3, b.y + 150 + 40 * (i % 2), 16, pal::Butter, o * 0.5);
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

// ---- toys and trash, drawn in the outlined style -------------------------------------------
// Each is drawn in a unit frame: (0, 0) top left to (w, h), a contact shadow under it.

void contactShadow(cairo_t* cr, double cx, double y, double rx) {
  ellipsePath(cr, cx, y, rx, rx * 0.16);
  setColour(cr, withAlpha(pal::Outline, 0.2));
  cairo_fill(cr);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry) {
  ellipsePath(cr, x, y, rx, ry);
  setColour(cr, withAlpha(pal::White, 0.75));
  cairo_fill(cr);
}

// A football: white with dark patches.
void ball(cairo_t* cr, double w, double h, double o) {
  const double cx = w / 2, cy = h * 0.46, r = std::min(w, h) * 0.4;
  contactShadow(cr, cx, h * 0.9, r * 0.8);
  softShape(
      cr, [&] { circlePath(cr, cx, cy, r); }, pal::White, o);
  cairo_save(cr);
  circlePath(cr, cx, cy, r);
  cairo_clip(cr);
  auto patch = [&](double px, double py, double pr) {
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
      double a = -kPi / 2 + i * 2 * kPi / 5;
      double x = px + pr * std::cos(a), y = py + pr * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillOutline(cr, pal::Slate, o * 0.6);
  };
  patch(cx, cy, r * 0.32);
  for (int i = 0; i < 5; ++i) {
    double a = -kPi / 2 + i * 2 * kPi / 5;
    patch(cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a), r * 0.3);
  }
  cairo_restore(cr);
  shine(cr, cx - r * 0.42, cy - r * 0.5, r * 0.22, r * 0.12);
}

// A toy car from the side: body, cabin with windows, two wheels.
void car(cairo_t* cr, double w, double h, double o) {
  contactShadow(cr, w / 2, h * 0.86, w * 0.42);
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.3, h * 0.42);
        cairo_curve_to(cr, w * 0.34, h * 0.16, w * 0.62, h * 0.16, w * 0.7, h * 0.42);
        cairo_close_path(cr);
      },
      pal::Coral, o);
  softPanel(cr, Box{w * 0.08, h * 0.4, w * 0.84, h * 0.3}, h * 0.12, pal::Coral, o);
  for (double x : {0.38, 0.56}) {
    roundedRectPath(cr, Box{w * x, h * 0.26, w * 0.12, h * 0.13}, 6);
    fillOutline(cr, pal::Sky, o * 0.6);
  }
  circlePath(cr, w * 0.88, h * 0.5, h * 0.05);
  fillOutline(cr, pal::Lemon, o * 0.5);
  for (double x : {0.27, 0.73}) {
    circlePath(cr, w * x, h * 0.72, h * 0.13);
    fillOutline(cr, hex(0x4E4A6B), o);
    circlePath(cr, w * x, h * 0.72, h * 0.055);
    fillOutline(cr, pal::Grey, o * 0.5);
  }
}

// A die seen from a corner: the top face and two side faces with their dots.
void die(cairo_t* cr, double w, double h, double o) {
  const double cx = w / 2, s = std::min(w, h) * 0.36;
  contactShadow(cr, cx, h * 0.9, s * 1.05);
  const double topY = h * 0.1;
  auto face = [&](double x0, double y0, double ax, double ay, double bx, double by, Rgba colour) {
    softShape(
        cr,
        [&] {
          cairo_new_path(cr);
          cairo_move_to(cr, x0, y0);
          cairo_line_to(cr, x0 + ax, y0 + ay);
          cairo_line_to(cr, x0 + ax + bx, y0 + ay + by);
          cairo_line_to(cr, x0 + bx, y0 + by);
          cairo_close_path(cr);
        },
        colour, o);
    return std::array<double, 6>{x0, y0, ax, ay, bx, by};
  };
  auto dot = [&](const std::array<double, 6>& f, double u, double v) {
    ellipsePath(cr, f[0] + f[2] * u + f[4] * v, f[1] + f[3] * u + f[5] * v, s * 0.1, s * 0.08);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  };
  auto top = face(cx, topY, s, s * 0.5, -s, s * 0.5, pal::White);
  auto left = face(cx - s, topY + s * 0.5, s, s * 0.5, 0, s * 1.1, pal::Rose);
  auto right = face(cx, topY + s, s, -s * 0.5, 0, s * 1.1, shadeOf(pal::Rose));
  dot(top, 0.5, 0.5);
  dot(left, 0.3, 0.3);
  dot(left, 0.7, 0.7);
  for (double u : {0.3, 0.7})
    for (double v : {0.3, 0.7}) dot(right, u, v);
}

// A crumpled newspaper: a folded sheet with lines of print and a picture box.
void newspaper(cairo_t* cr, double w, double h, double o) {
  contactShadow(cr, w / 2, h * 0.88, w * 0.38);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -0.26);
  cairo_translate(cr, -w / 2, -h / 2);
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.16, h * 0.2);
        cairo_line_to(cr, w * 0.5, h * 0.16);
        cairo_line_to(cr, w * 0.84, h * 0.22);
        cairo_line_to(cr, w * 0.8, h * 0.8);
        cairo_line_to(cr, w * 0.5, h * 0.76);
        cairo_line_to(cr, w * 0.18, h * 0.82);
        cairo_close_path(cr);
      },
      pal::Cream, o);
  cairo_move_to(cr, w * 0.5, h * 0.17);
  cairo_line_to(cr, w * 0.5, h * 0.75);
  strokePath(cr, withAlpha(pal::Outline, 0.5), o * 0.6);
  roundedRectPath(cr, Box{w * 0.24, h * 0.3, w * 0.2, h * 0.16}, 3);
  fillOutline(cr, pal::Sky, o * 0.4);
  for (int i = 0; i < 4; ++i) {
    double y = h * (0.52 + 0.07 * i);
    cairo_move_to(cr, w * 0.24, y);
    cairo_line_to(cr, w * 0.44, y);
    cairo_move_to(cr, w * 0.56, y - h * 0.2);
    cairo_line_to(cr, w * 0.76, y - h * 0.2);
  }
  strokePath(cr, withAlpha(pal::Slate, 0.9), o * 0.5);
  cairo_restore(cr);
}

// A banana peel lying open, drawn in the left part of its frame.
void bananaPeel(cairo_t* cr, double w, double h, double o) {
  contactShadow(cr, w * 0.34, h * 0.82, w * 0.28);
  const double cx = w * 0.34, cy = h * 0.64;
  // Three flaps of peel spread from the stalk end.
  for (double a : {-2.3, -1.2, -0.1}) {
    softShape(
        cr,
        [&] {
          cairo_new_path(cr);
          double ex = cx + std::cos(a) * w * 0.3, ey = cy + std::sin(a) * h * 0.3 + h * 0.1;
          double nx = -std::sin(a) * w * 0.08, ny = std::cos(a) * h * 0.08;
          cairo_move_to(cr, cx - nx, cy - ny);
          cairo_curve_to(cr, cx + (ex - cx) * 0.5 - nx * 1.4, cy + (ey - cy) * 0.5 - ny * 1.4, ex, ey, ex,
                         ey);
          cairo_curve_to(cr, ex, ey, cx + (ex - cx) * 0.5 + nx * 1.4, cy + (ey - cy) * 0.5 + ny * 1.4,
                         cx + nx, cy + ny);
          cairo_close_path(cr);
        },
        pal::Lemon, o);
  }
  softShape(
      cr, [&] { ellipsePath(cr, cx, cy, w * 0.1, h * 0.09); }, pal::Lemon, o);
  roundedRectPath(cr, Box{cx - w * 0.03, cy - h * 0.2, w * 0.06, h * 0.14}, 4);
  fillOutline(cr, pal::Brown, o * 0.7);
}

// A paper cup with a lid and a bent straw.
void cup(cairo_t* cr, double w, double h, double o) {
  contactShadow(cr, w / 2, h * 0.9, w * 0.26);
  cairo_move_to(cr, w * 0.56, h * 0.3);
  cairo_line_to(cr, w * 0.62, h * 0.08);
  cairo_line_to(cr, w * 0.78, h * 0.04);
  strokePath(cr, pal::Outline, o * 3.4);
  cairo_move_to(cr, w * 0.56, h * 0.3);
  cairo_line_to(cr, w * 0.62, h * 0.08);
  cairo_line_to(cr, w * 0.78, h * 0.04);
  strokePath(cr, pal::Rose, o * 1.6);
  softShape(
      cr,
      [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.26, h * 0.32);
        cairo_line_to(cr, w * 0.74, h * 0.32);
        cairo_line_to(cr, w * 0.66, h * 0.88);
        cairo_line_to(cr, w * 0.34, h * 0.88);
        cairo_close_path(cr);
      },
      pal::Blue, o);
  roundedRectPath(cr, Box{w * 0.29, h * 0.5, w * 0.42, h * 0.14}, 4);
  fillOutline(cr, pal::White, o * 0.5);
  softPanel(cr, Box{w * 0.2, h * 0.24, w * 0.6, h * 0.1}, h * 0.05, pal::White, o);
  shine(cr, w * 0.36, h * 0.42, w * 0.03, h * 0.06);
}

// A juice box with its straw and a fruit on the label.
void juiceBox(cairo_t* cr, double w, double h, double o) {
  contactShadow(cr, w / 2, h * 0.9, w * 0.28);
  cairo_move_to(cr, w * 0.6, h * 0.2);
  cairo_line_to(cr, w * 0.66, h * 0.04);
  strokePath(cr, pal::Outline, o * 3.4);
  cairo_move_to(cr, w * 0.6, h * 0.2);
  cairo_line_to(cr, w * 0.66, h * 0.04);
  strokePath(cr, pal::White, o * 1.6);
  softPanel(cr, Box{w * 0.26, h * 0.18, w * 0.48, h * 0.7}, 10, pal::Green, o);
  circlePath(cr, w / 2, h * 0.56, w * 0.14);
  fillOutline(cr, pal::Orange, o * 0.6);
  ellipsePath(cr, w * 0.54, h * 0.42, w * 0.05, h * 0.025);
  fillOutline(cr, pal::Leaf, o * 0.4);
}

void toyOrTrash(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  switch (p.number) {
    case 1:
      teddy(cr, w, h, o);
      break;
    case 2:
      ball(cr, w, h, o);
      break;
    case 3:
      car(cr, w, h, o);
      break;
    case 4:
      die(cr, w, h, o);
      break;
    case 11:
      newspaper(cr, w, h, o);
      break;
    case 12:
      bananaPeel(cr, w, h, o);
      break;
    case 13:
      cup(cr, w, h, o);
      break;
    default:
      juiceBox(cr, w, h, o);
      break;
  }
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

// Lights out: the night over the whole room (drawn at scale 2 centred on the screen, like a
// full-screen dim), deep blue and nearly opaque, with the warm pool of the lit lamp at (70, 634).
void night(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Design point → image pixel (scale 2, centre (320, 568), image y down).
  auto ix = [w](double x) { return w / 2 + (x - 320) / 2; };
  auto iy = [h](double y) { return h / 2 - (y - 568) / 2; };
  const Rgba dark = hex(0x0E0C26);
  cairo_pattern_t* glow = cairo_pattern_create_radial(ix(70), iy(634), 10, ix(70), iy(634), 110);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.35, 0.25, 0.1, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 0.5, dark.r, dark.g, dark.b, 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 1, dark.r, dark.g, dark.b, 0.9);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  (void)p;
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

const RecipeTable table(
    "Sleeping_View",
    {
        {"SLPNG_SleepingBg.png", kBackgroundWidth, kBackgroundHeight, bedroom, Params().shownAt(1),
         "scale 1 at (320, 568): bed at x 200-670 with the pillow's place at (271, 664) and the kitten's at "
         "(588, 551), "
         "the lamp's table under (70, 574), the radio's shelf under (167, 989), the window behind the "
         "curtain"},
        {"WKP_Close_Curtain.png", 560, 960, curtainOpen, Params(),
         "the curtain to be closed (drapes gathered): at Item_Scale at (566, 1131) 336 x 576 points, "
         "reaching "
         "the tap hints 100 to 120 left and 240 to 260 below its centre"},
        {"WKP_Open_Curtain.png", 560, 960, curtainClosed, Params(),
         "the curtain to be opened (drapes drawn): the same frame; the morning scene opens it, bedtime draws "
         "it"},
        {"WKP_BlanketAnim_5.png", 520, 300, blanket, Params(),
         "at Item_Scale: 312 x 180 points, folded at (583, 551), then over the lying kitten at (483, 571)"},
        {"SLPNG_PillowSet.png", 260, 150, pillow, Params(), "on the bed at (271, 664): 156 x 90 points"},
        {"SLPNG_PillowThumb.png", 260, 200, pillow, Params(),
         "the pillow on the floor at (117, 270), plumper: 156 x 120 points, so that its hint's start 50 "
         "above its "
         "centre lies on it"},
        {"SLPNG_Lamp_Off.png", 200, 330, lamp, Params().n(0), "on the table at (70, 574): 120 x 198 points"},
        {"SLPNG_Lamp_On.png", 200, 330, lamp, Params().n(1), "the same lamp lit"},
        {"SLPNG_Radio.png", 320, 200, radio, Params(),
         "at Item_Scale at (167, 989): 192 x 120 points; the antenna child at (168, 224) stands on its top"},
        {"SLPNG_RadioAntena.png", 140, 110, antenna, Params(),
         "child of the radio at scale 1, its foot on the radio's top"},
        {"SLPNG_Floor_Dirt.png", 360, 190, dirt, Params(),
         "the mud patch at (312, 195): 216 x 114 points to rub"},
        {"SLPNG_Toy_1.png", 160, 160, toyOrTrash, Params().n(1), "floor toy, a teddy: 96 points"},
        {"SLPNG_Toy_2.png", 150, 150, toyOrTrash, Params().n(2), "floor toy, a ball: 90 points"},
        {"SLPNG_Toy_3.png", 170, 150, toyOrTrash, Params().n(3), "floor toy, a car: 102 x 90 points"},
        {"SLPNG_Toy_4.png", 150, 150, toyOrTrash, Params().n(4), "floor toy, a die: 90 points"},
        {"SLPNG_ToyMove_1.png", 160, 160, toyOrTrash, Params().n(1), "held and in the box, same size"},
        {"SLPNG_ToyMove_2.png", 150, 150, toyOrTrash, Params().n(2), "held and in the box"},
        {"SLPNG_ToyMove_3.png", 170, 150, toyOrTrash, Params().n(3), "held and in the box"},
        {"SLPNG_ToyMove_4.png", 150, 150, toyOrTrash, Params().n(4), "held and in the box"},
        {"SLPNG_ToyBox_Back.png", 450, 330, toyBoxBack, Params(),
         "the toy box at Item_Scale resting at (485, 150): 270 x 198 points; the toys fall to (225, 250), 80 "
         "px from its top"},
        {"SLPNG_ToyBox_Front.png", 450, 330, toyBoxFront, Params(), "drawn over the toys inside, same frame"},
        {"SLPNG_Trash_1.png", 120, 120, toyOrTrash, Params().n(11), "floor trash, a newspaper: 72 points"},
        {"SLPNG_Trash_2.png", 120, 120, toyOrTrash, Params().n(12),
         "floor trash, a banana peel: 72 points at (441, 598), drawn in its left 80 px so that it lies clear "
         "of the "
         "folded blanket's left edge (x 467)"},
        {"SLPNG_Trash_3.png", 120, 120, toyOrTrash, Params().n(13), "floor trash, a cup: 72 points"},
        {"SLPNG_Trash_4.png", 120, 120, toyOrTrash, Params().n(14), "floor trash, a juice box: 72 points"},
        {"SLPNG_Cleaner.png", 320, 500, cleaner, Params(),
         "192 x 300 points held at (0.5, 0.6); the pad along the bottom under the dust at (160, 75)"},
        {"SLPNG_Night.png", 864, 1008, night, Params(),
         "lights out: at scale 2 at (320, 568), faded in over the room at z 2; the lamp's warm pool at (70, "
         "634)"},
        {"SLPNGV_Mosquito_1.png", 160, 130, mosquito, Params().n(1).shownAt(0.4),
         "at scale 0.4: 64 x 52 points, facing left; wings up"},
        {"SLPNGV_Mosquito_2.png", 160, 130, mosquito, Params().n(2).shownAt(0.4), "wings down"},
    });

}  // namespace
}  // namespace mew::art
