// The wash-basin close-up (level 1): the bathroom wall, the basin in two parts (the bowl behind
// the paws, the front over them), the spout and its lever, the soap on its dish, the brush,
// the paste, the tube, the glass and its drinking frames, the foam at the mouth, and the
// kitten seen from the front, built from parts that both close-ups use: the body, the paws,
// the tail, the head with holes for the eyes (the whites and pupils lie behind it, the lids in
// front), the mouths, the nose, the whiskers and the gargle frames.
//
// Sizes follow the coordinates the scenes place the parts at. Body 620 x 960: the paws hang
// from (112, 887) and (490, 887), the head sits on (346, 904). Head 1040 x 1000, anchored at
// (0.55, 0.05) under its chin: the eyes at (362, 405) and (662, 405), the nose at (521, 263),
// the mouth at (525, 173), the lather spots over the crown from x 110 to 923, y 608 to 801.
// Basin 1100 x 1100 at Item_Scale at (320, −30): the front's rim at design y 185, under the
// lather on the paws (y 207 to 269). Spout 400 x 440 at (114, 198): its mouth over the water at
// (210, 303). The tube at (244, 106), anchored at its nozzle, holds the tap hint 75 right and
// 100 above.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kFur = hex(0xFFD3A3);
const Rgba kFurDark = hex(0xF0A96F);
const Rgba kCream = hex(0xFFF6E8);
const Rgba kInnerEar = hex(0xFFB5C8);
const Rgba kNose = hex(0xFF8AA8);
const Rgba kEyeDark = hex(0x4A2C56);
const Rgba kMouthDark = hex(0x8E3A5E);
const Rgba kTongue = hex(0xFF8DA5);
const Rgba kBlush = hex(0xFF9DB8, 0.55);
const Rgba kTile = hex(0xDDEFFA);
const Rgba kPorcelain = hex(0xFBFDFF);
const Rgba kWater = hex(0x9ED8F5);

// Image y (up from the bottom, as the scenes place children) to cairo y.
double up(const Canvas& c, double y) { return c.height() - y; }

// A thick line in the soft style: the outline, the body colour, a lighter core along it.
void softLine(cairo_t* cr, const std::function<void()>& path, double width, Rgba base, double o) {
  path();
  strokePath(cr, pal::Outline, width + 2 * o);
  path();
  strokePath(cr, base, width);
  path();
  strokePath(cr, withAlpha(pal::White, 0.3), width * 0.3);
}

// ---- background ----------------------------------------------------------------------------

void wall(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  DesignFrame f{w, h};
  setColour(cr, kTile);
  cairo_paint(cr);
  for (double x = 0; x <= w; x += 96) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = 0; y <= h; y += 96) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  strokePath(cr, withAlpha(pal::White, 0.9), o);
  // The mirror behind the kitten's head.
  Box mirror{f.x(60), f.y(1060), 520, 420};
  softShape(
      cr, [&] { roundedRectPath(cr, mirror, 80); }, hex(0xC4E6F7), o);
  cairo_move_to(cr, mirror.x + 60, mirror.y + 160);
  cairo_line_to(cr, mirror.x + 160, mirror.y + 60);
  strokePath(cr, withAlpha(pal::White, 0.8), o * 3);
}

// ---- the kitten's parts --------------------------------------------------------------------

void body(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  auto torso = [&] {
    cairo_move_to(cr, w * 0.33, o + 10);
    cairo_curve_to(cr, w * 0.1, 40, w * 0.1, 200, w * 0.12, 360);
    cairo_curve_to(cr, w * 0.14, 600, o + 30, 800, o + 40, h - 30);
    cairo_curve_to(cr, o + 40, h - 10, w - o - 40, h - 10, w - o - 40, h - 30);
    cairo_curve_to(cr, w - o - 30, 800, w * 0.86, 600, w * 0.88, 360);
    cairo_curve_to(cr, w * 0.9, 200, w * 0.9, 40, w * 0.67, o + 10);
    cairo_close_path(cr);
  };
  softShape(cr, torso, kFur, o);
  ellipsePath(cr, w / 2, h * 0.6, w * 0.26, h * 0.3);
  fillOutline(cr, kCream, 0);
  for (double y : {0.3, 0.42}) {
    cairo_move_to(cr, w * 0.16, h * y);
    cairo_curve_to(cr, w * 0.2, h * y - 10, w * 0.24, h * y - 10, w * 0.27, h * y + 6);
    cairo_move_to(cr, w * 0.84, h * y);
    cairo_curve_to(cr, w * 0.8, h * y - 10, w * 0.76, h * y - 10, w * 0.73, h * y + 6);
  }
  strokePath(cr, kFurDark, o * 1.2);
}

// An arm hanging from the shoulder (mirrored for the right one) down to a round paw.
void paw(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const bool right = p.number == 1;
  auto X = [&](double x) { return right ? w - x : x; };
  const double sx = X(w * 0.78), sy = h * 0.12, px = X(w * 0.5), py = h - 80;
  softLine(
      cr,
      [&] {
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, px, py);
      },
      104, kFur, o);
  circlePath(cr, px, py, 62);
  fillOutline(cr, kCream, o);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, px + i * 22, py + 30);
    cairo_line_to(cr, px + i * 22, py + 56);
  }
  strokePath(cr, kFurDark, o);
}

void tail(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  softLine(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.88, h * 0.88);
        cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.05, h * 0.6, w * 0.25, h * 0.2);
      },
      56, kFur, o);
  circlePath(cr, w * 0.25, h * 0.2, 26);
  fillOutline(cr, kFurDark, 0);
}

// The eye centres in the head's space (y up) and their size.
const double kEyeX[2] = {362, 662};
constexpr double kEyeY = 405, kEyeRx = 78, kEyeRy = 92;

void face(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  auto Y = [&](double y) { return up(c, y); };
  // Ears, then the head with two clear eye holes (even-odd fill).
  for (int side : {0, 1}) {
    double bx = side ? 760 : 280, tip = side ? 880 : 160;
    auto ear = [&] {
      cairo_move_to(cr, bx - 130, Y(700));
      cairo_line_to(cr, tip, Y(985));
      cairo_line_to(cr, bx + 130, Y(700));
      cairo_close_path(cr);
    };
    softShape(cr, ear, kFur, o);
    cairo_move_to(cr, bx - 70, Y(730));
    cairo_line_to(cr, tip + (side ? -10 : 10), Y(920));
    cairo_line_to(cr, bx + 70, Y(730));
    cairo_close_path(cr);
    fillOutline(cr, kInnerEar, 0);
  }
  auto head = [&] {
    ellipsePath(cr, 520, Y(430), 455, 395);
    for (double ex : kEyeX) ellipsePath(cr, ex, Y(kEyeY), kEyeRx - 4, kEyeRy - 4);
  };
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  softShape(cr, head, kFur, o);
  {
    CairoSave keep(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    head();
    cairo_clip(cr);
    // The cream muzzle, the cheeks and three stripes on the crown.
    ellipsePath(cr, 522, Y(215), 190, 135);
    setColour(cr, kCream);
    cairo_fill(cr);
    for (double ex : {230.0, 810.0}) {
      ellipsePath(cr, ex, Y(250), 70, 40);
      setColour(cr, kBlush);
      cairo_fill(cr);
    }
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, 520 + i * 70, Y(825));
      cairo_line_to(cr, 520 + i * 50, Y(700));
    }
    strokePath(cr, kFurDark, o * 2.5);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double ex : kEyeX) {
    ellipsePath(cr, ex, Y(kEyeY), kEyeRx - 4, kEyeRy - 4);
    strokePath(cr, pal::Outline, o);
  }
}

// The eye whites, the pupils and the closed lids: images centred at `cx`, `cy` of the head's
// space, drawing at the two eye centres.
void eyePart(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double cx = p.value, cy = p.number;
  for (double ex : kEyeX) {
    const double x = w / 2 + ex - cx, y = h / 2 - (kEyeY - cy);
    if (p.label == "white") {
      ellipsePath(cr, x, y, kEyeRx + 6, kEyeRy + 6);
      setColour(cr, pal::White);
      cairo_fill(cr);
    } else if (p.label == "pupil") {
      circlePath(cr, x + 4, y + 12, 50);
      setColour(cr, kEyeDark);
      cairo_fill(cr);
      circlePath(cr, x - 12, y - 8, 16);
      setColour(cr, pal::White);
      cairo_fill(cr);
      circlePath(cr, x + 18, y + 26, 8);
      cairo_fill(cr);
    } else {
      ellipsePath(cr, x, y, kEyeRx + 2, kEyeRy + 2);
      fillOutline(cr, kFur, o);
      cairo_move_to(cr, x - kEyeRx + 10, y + 6);
      cairo_curve_to(cr, x - 30, y + 40, x + 30, y + 40, x + kEyeRx - 10, y + 6);
      strokePath(cr, kEyeDark, o * 1.6);
    }
  }
}

void nose(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.15, h * 0.25);
        cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.7, h * 0.05, w * 0.85, h * 0.25);
        cairo_curve_to(cr, w * 0.75, h * 0.6, w * 0.6, h * 0.85, w * 0.5, h * 0.88);
        cairo_curve_to(cr, w * 0.4, h * 0.85, w * 0.25, h * 0.6, w * 0.15, h * 0.25);
        cairo_close_path(cr);
      },
      kNose, o);
}

// Mouths: 0 open (a round smile with the tongue), 1 closed (a soft "w"), 2 happy (a wide grin).
void mouth(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  switch (p.number) {
    case 0:
      softShape(
          cr,
          [&] {
            cairo_move_to(cr, w * 0.22, h * 0.25);
            cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.7, h * 0.95, w * 0.78, h * 0.25);
            cairo_close_path(cr);
          },
          kMouthDark, o);
      ellipsePath(cr, w / 2, h * 0.68, w * 0.16, h * 0.14);
      fillOutline(cr, kTongue, 0);
      break;
    case 1:
      cairo_move_to(cr, w * 0.2, h * 0.3);
      cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.45, h * 0.62, w * 0.5, h * 0.35);
      cairo_curve_to(cr, w * 0.55, h * 0.62, w * 0.7, h * 0.62, w * 0.8, h * 0.3);
      strokePath(cr, pal::Outline, o * 1.3);
      break;
    default:
      softShape(
          cr,
          [&] {
            cairo_move_to(cr, w * 0.08, h * 0.2);
            cairo_curve_to(cr, w * 0.2, h * 1.0, w * 0.8, h * 1.0, w * 0.92, h * 0.2);
            cairo_curve_to(cr, w * 0.6, h * 0.34, w * 0.4, h * 0.34, w * 0.08, h * 0.2);
            cairo_close_path(cr);
          },
          kMouthDark, o);
      ellipsePath(cr, w / 2, h * 0.72, w * 0.2, h * 0.13);
      fillOutline(cr, kTongue, 0);
      break;
  }
}

// Whiskers from both cheeks (the middle stays clear over the mouth).
void whiskers(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  for (int side : {-1, 1}) {
    for (int i = 0; i < 3; ++i) {
      const double y = h * (0.35 + 0.16 * i);
      cairo_move_to(cr, w / 2 + side * 140, y);
      cairo_line_to(cr, w / 2 + side * (w / 2 - 10), y + (i - 1) * 34);
    }
  }
  strokePath(cr, pal::Outline, o * 0.9);
}

// The gargle: puffed cheeks and bubbles at the closed mouth, two frames.
void gargle(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double puff = p.number == 1 ? 0 : 10;
  cairo_move_to(cr, w * 0.25, h * 0.5);
  cairo_curve_to(cr, w * 0.35, h * 0.65 + puff, w * 0.65, h * 0.65 + puff, w * 0.75, h * 0.5);
  strokePath(cr, pal::Outline, o * 1.3);
  const double bubbles[3][3] = {{0.3, 0.25, 22}, {0.55, 0.18, 30}, {0.75, 0.3, 18}};
  for (int i = 0; i < 3; ++i) {
    const double dx = p.number == 1 ? 0 : (i - 1) * 10;
    circlePath(cr, w * bubbles[i][0] + dx, h * bubbles[i][1] + (p.number == 1 ? 0 : 14), bubbles[i][2]);
    fillOutline(cr, withAlpha(pal::White, 0.85), o * 0.6, kWater);
  }
}

void splash(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Rng rng(15);
  for (int i = 0; i < 14; ++i) {
    const double a = kPi * (1.1 + 0.8 * i / 13.0);
    const double r = rng.uniform(0.4, 0.95);
    const double x = w / 2 + std::cos(a) * w * 0.45 * r, y = h * 0.1 - std::sin(a) * h * 0.8 * r;
    circlePath(cr, x, y, rng.uniform(7, 14));
    fillOutline(cr, kWater, o * 0.5);
  }
}

// ---- the basin and the tap -----------------------------------------------------------------

// The bowl behind the paws: the counter and the inside of the basin.
void basinBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width();
  auto Y = [&](double y) { return up(c, y); };
  Box counter{o + 2, Y(1060), w - 2 * o - 4, 300};
  softShape(
      cr, [&] { roundedRectPath(cr, counter, 40); }, hex(0xE8E1F5), o);
  ellipsePath(cr, w / 2, Y(950), 470, 120);
  fillOutline(cr, kPorcelain, o);
  ellipsePath(cr, w / 2, Y(935), 410, 90);
  fillOutline(cr, hex(0xCFEAF5), o);
}

// The front of the basin over the paws: its rim at design y 185, the bowl down to the bottom.
void basinFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width();
  auto Y = [&](double y) { return up(c, y); };
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, 30, Y(908));
        cairo_curve_to(cr, w * 0.3, Y(860), w * 0.7, Y(860), w - 30, Y(908));
        cairo_curve_to(cr, w - 80, Y(500), w * 0.75, Y(300), w * 0.62, Y(200));
        cairo_line_to(cr, w * 0.62, Y(0) + 10);
        cairo_line_to(cr, w * 0.38, Y(0) + 10);
        cairo_line_to(cr, w * 0.38, Y(200));
        cairo_curve_to(cr, w * 0.25, Y(300), 80, Y(500), 30, Y(908));
        cairo_close_path(cr);
      },
      kPorcelain, o);
  cairo_move_to(cr, 90, Y(880));
  cairo_curve_to(cr, w * 0.3, Y(835), w * 0.7, Y(835), w - 90, Y(880));
  strokePath(cr, withAlpha(pal::Sky, 0.8), o * 1.5);
}

// The spout: a foot on the counter, a neck up and over to the mouth above the paws.
void spout(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline();
  auto Y = [&](double y) { return up(c, y); };
  softLine(
      cr,
      [&] {
        cairo_move_to(cr, 80, Y(30));
        cairo_line_to(cr, 80, Y(320));
        cairo_curve_to(cr, 80, Y(430), 330, Y(440), 360, Y(405));
      },
      44, hex(0xCBD5E8), o);
  roundedRectPath(cr, Box{40, Y(60), 80, 50}, 16);
  fillOutline(cr, pal::Slate, o);
  ellipsePath(cr, 360, Y(392), 24, 12);
  fillOutline(cr, pal::Slate, o * 0.8);
}

// The lever: a round base and a handle pointing up (turned a quarter when the water runs).
void lever(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  roundedRectPath(cr, Box{w / 2 - 26, h * 0.12, 52, h * 0.46}, 26);
  fillOutline(cr, pal::Rose, o);
  roundButton(cr, w / 2, h * 0.62, w * 0.26, hex(0xCBD5E8), o);
  circlePath(cr, w / 2, h * 0.62, 14);
  fillOutline(cr, pal::Sky, o * 0.6);
}

// ---- the tools -----------------------------------------------------------------------------

void bubbles(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double spots[4][3] = {{0.3, 0.55, 0.28}, {0.62, 0.45, 0.32}, {0.48, 0.28, 0.22}, {0.78, 0.7, 0.18}};
  for (const auto& s : spots) {
    circlePath(cr, w * s[0], h * s[1], std::min(w, h) * s[2]);
    fillOutline(cr, withAlpha(pal::White, 0.92), o, hex(0xA9C8E8));
    circlePath(cr, w * s[0] - 5, h * s[1] - 5, std::min(w, h) * s[2] * 0.25);
    setColour(cr, withAlpha(pal::Sky, 0.7));
    cairo_fill(cr);
  }
}

void soap(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box bar{o + 8, h * 0.22, w - 2 * o - 16, h * 0.7};
  softShape(
      cr, [&] { roundedRectPath(cr, bar, 36); }, pal::Pink, o);
  heart(cr, w / 2, h * 0.55, 40, pal::White, o * 0.5);
  for (int i = 0; i < 3; ++i) {
    circlePath(cr, w * (0.3 + 0.2 * i), h * 0.18 - (i % 2) * 6, 12 + i * 3);
    fillOutline(cr, withAlpha(pal::White, 0.9), o * 0.5);
  }
}

// The soap dish: 0 its inside (behind the soap), 1 its front lip.
void soapDish(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  if (p.number == 0) {
    ellipsePath(cr, w / 2, h * 0.55, w / 2 - o - 6, h * 0.3);
    fillOutline(cr, hex(0xBFE3DA), o);
    return;
  }
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, o + 6, h * 0.55);
        cairo_curve_to(cr, w * 0.2, h * 0.72, w * 0.8, h * 0.72, w - o - 6, h * 0.55);
        cairo_curve_to(cr, w * 0.9, h - o - 6, w * 0.1, h - o - 6, o + 6, h * 0.55);
        cairo_close_path(cr);
      },
      pal::Mint, o);
}

// A toothbrush lying flat (its head on the left, bristles up) or held (the head top left).
void toothbrush(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  CairoSave keep(cr);
  double len = w - 2 * o - 16;
  if (p.number == 1) {
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, kPi / 4);
    len = std::hypot(w, h) - 50;
    cairo_translate(cr, -len / 2, 0);
  } else {
    cairo_translate(cr, o + 8, h * 0.62);
  }
  roundedRectPath(cr, Box{len * 0.3, -14, len * 0.7, 28}, 14);
  fillOutline(cr, pal::Lilac, o);
  roundedRectPath(cr, Box{0, -18, len * 0.32, 36}, 16);
  fillOutline(cr, pal::Lavender, o);
  for (int i = 0; i < 6; ++i) {
    roundedRectPath(cr, Box{8 + i * len * 0.045, -52, len * 0.035, 38}, 5);
    fillOutline(cr, pal::White, o * 0.6);
  }
}

void paste(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, 6, h - 8);
        for (int i = 0; i < 5; ++i)
          cairo_curve_to(cr, w * (0.1 + 0.2 * i), 4, w * (0.2 + 0.2 * i), 4, w * (0.2 + 0.19 * i), h - 10);
        cairo_close_path(cr);
      },
      hex(0xBDF0E0), o * 0.6);
}

// The tube lying with its nozzle on the left (the anchor), the crimped end on the right.
void tube(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double mid = h * 0.55;
  roundedRectPath(cr, Box{o + 2, mid - 20, 60, 40}, 10);
  fillOutline(cr, pal::Mint, o);
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, 60, mid - 40);
        cairo_line_to(cr, w - 50, mid - 70);
        cairo_line_to(cr, w - 50, mid + 70);
        cairo_line_to(cr, 60, mid + 40);
        cairo_close_path(cr);
      },
      pal::White, o);
  roundedRectPath(cr, Box{w - 60, mid - 76, 52, 152}, 8);
  fillOutline(cr, pal::Sky, o);
  cairo_rectangle(cr, w * 0.35, mid - 30, w * 0.3, 60);
  fillOutline(cr, pal::Sky, 0);
  star(cr, w * 0.5, mid, 22, pal::White, o * 0.5);
}

// A glass of water tilted by `value` degrees, water from `fill` of its height (0 empty).
void glassAt(cairo_t* cr, double cx, double bottom, double gw, double gh, double tilt, double fill,
             double o) {
  CairoSave keep(cr);
  cairo_translate(cr, cx, bottom);
  cairo_rotate(cr, -tilt * kPi / 180);
  auto cup = [&] {
    cairo_move_to(cr, -gw / 2, -gh);
    cairo_line_to(cr, gw / 2, -gh);
    cairo_line_to(cr, gw * 0.4, 0);
    cairo_line_to(cr, -gw * 0.4, 0);
    cairo_close_path(cr);
  };
  cup();
  setColour(cr, withAlpha(pal::White, 0.55));
  cairo_fill(cr);
  if (fill > 0) {
    CairoSave water(cr);
    cup();
    cairo_clip(cr);
    // The water keeps level while the glass tips.
    cairo_rotate(cr, tilt * kPi / 180);
    cairo_rectangle(cr, -gw * 2, -gh * fill, gw * 4, gh * 2);
    setColour(cr, withAlpha(kWater, 0.9));
    cairo_fill(cr);
  }
  cup();
  strokePath(cr, pal::Outline, o * 1.6);
  cairo_move_to(cr, -gw * 0.3, -gh * 0.85);
  cairo_line_to(cr, -gw * 0.26, -gh * 0.2);
  strokePath(cr, withAlpha(pal::White, 0.9), o * 1.4);
}

void glassThumb(Canvas& c, const Params& p) {
  const double o = p.outline(), w = c.width(), h = c.height();
  glassAt(c.cr(), w / 2, h - o - 6, w * 0.8, h * 0.85, 0, 0.75, o);
}

// Drinking frames 1 to 7: upright and full, tipping toward the mouth as it empties, then
// upright and empty.
void glassFrame(Canvas& c, const Params& p) {
  const double o = p.outline(), w = c.width(), h = c.height();
  const double tilt[7] = {0, 12, 24, 34, 40, 34, 0};
  const double fill[7] = {0.75, 0.68, 0.55, 0.42, 0.28, 0.15, 0};
  const int k = p.number - 1;
  glassAt(c.cr(), w * 0.55, h - o - 6, w * 0.52, h * 0.72, tilt[k], fill[k], o);
}

// The foam at the mouth, drawn upright: the scene turns it a quarter and squeezes it.
void mouthFoam(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  for (int i = 0; i < 5; ++i) {
    circlePath(cr, w * (0.5 + 0.12 * ((i % 2) ? 1 : -1)), h * (0.14 + 0.18 * i), w * 0.3);
    fillOutline(cr, pal::White, o, hex(0xA9C8E8));
  }
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"WSHBZV_WashbasinBg.png", kBackgroundWidth, kBackgroundHeight, wall, Params().shownAt(1),
       "scale 1 at (320, 568): tiles with the mirror behind the kitten's head"},
      {"WKP_Body.png", 620, 960, body, Params().shownAt(0.4),
       "the kitten's body seen from the front: paws hang from (112, 887) and (490, 887), the head on (346, "
       "904); "
       "shown at 0.5 at the basin and 0.3 in the tub"},
      {"WKP_LeftHand.png", 180, 460, paw, Params().n(0).shownAt(0.4),
       "anchored at (0.9, 0.9) on the shoulder, hanging to the paw; the basin turns it −30 degrees inward"},
      {"WKP_RightHand.png", 180, 460, paw, Params().n(1).shownAt(0.4),
       "the left arm mirrored, anchored at (0.1, 0.9)"},
      {"WKP_Tail.png", 300, 300, tail, Params().shownAt(0.2),
       "anchored at (0.9, 0.1) behind the body in the tub"},
      {"WKP_Face.png", 1040, 1000, face, Params().shownAt(0.4),
       "the head, anchored under the chin at (0.55, 0.05); clear eye holes at (362, 405) and (662, 405)"},
      {"WKP_WhitePart.png", 540, 260, eyePart, Params().text("white").v(512.65).n(405).shownAt(0.4),
       "the eye whites behind the holes, placed at (512, 405) of the head"},
      {"WKP_EyeBall.png", 540, 260, eyePart, Params().text("pupil").v(516.65).n(389).shownAt(0.4),
       "the pupils behind the holes, placed at (517, 389) of the head"},
      {"WKP_EyeBlink.png", 540, 260, eyePart, Params().text("lid").v(514.65).n(407).shownAt(0.4),
       "closed lids over the holes, placed at (515, 407) of the head"},
      {"WKP_MouthOpen.png", 220, 150, mouth, Params().n(0).shownAt(0.4), "at (525, 173) of the head"},
      {"WKP_MouthClose.png", 220, 150, mouth, Params().n(1).shownAt(0.4), "the same place"},
      {"WKP_MouthHappy.png", 220, 150, mouth, Params().n(2).shownAt(0.4), "the same place"},
      {"WKP_Nose.png", 120, 90, nose, Params().shownAt(0.4), "at (521, 263) of the head"},
      {"WKP_Shave.png", 760, 200, whiskers, Params().shownAt(0.4),
       "whiskers from the cheeks at (527, 139) of the head, clear over the mouth"},
      {"WKP_Gargling_1.png", 300, 220, gargle, Params().n(1).shownAt(0.4), "at (561, 215) of the head"},
      {"WKP_Gargling_2.png", 300, 220, gargle, Params().n(2).shownAt(0.4), "the second frame"},
      {"WKP_Water_Splash.png", 220, 150, splash, Params().shownAt(1),
       "scale 1 at the mouth (330, 489): 220 x 150 points of spat water"},
      {"WSHBSNZ_Washbasin_1.png", 1100, 1100, basinBack, Params(),
       "at Item_Scale at (320, −30): 660 points wide, the bowl's back up to design y 300"},
      {"WSHBSNZ_Washbasin_2.png", 1100, 1100, basinFront, Params(),
       "the same frame; the front's rim at design y 185, under the lather on the paws"},
      {"WSHBSNZ_Nozzole2.png", 400, 440, spout, Params(),
       "at Item_Scale at (114, 198): the mouth at (360, 395) of the image lies over the water at (210, 303)"},
      {"WSHBSNZ_Washbasin_OffOn.png", 240, 240, lever, Params(),
       "144 points at Item_Scale at (81, 123), holding the tap hint 60 right and 30 above in both turns; "
       "in the tub at 0.3, 72 points"},
      {"WSHBSN_Foam.png", 133, 200, mouthFoam, Params().shownAt(0.45),
       "turned 90 degrees and scaled (0.3, 0.6) at the mouth (329, 474): 120 x 40 points"},
      {"BTV_Shmpoo_Bubbls.png", 70, 60, bubbles, Params().shownAt(1), "lather on the paws at scale 1"},
      {"WSHBSN_HandFoam.png", 100, 80, bubbles, Params().shownAt(0.8),
       "the unseen marker the soap hint aims at"},
      {"WSHBSN_Soap.png", 200, 130, soap, Params(),
       "120 x 78 points on its dish at (521, 109) and in the paw"},
      {"WSHBSN_SoapStand_1.png", 320, 150, soapDish, Params().n(0),
       "the dish's inside at (507, 113): 192 x 90 points"},
      {"WSHBSN_SoapStand_2.png", 320, 150, soapDish, Params().n(1), "its front lip, over the soap"},
      {"WSHBSN_BrushThumb.png", 420, 120, toothbrush, Params().n(0),
       "252 x 72 points in the tray at (400, 80); the paste sits on the bristles at (25.6, 89.3)"},
      {"WSHBSN_BrushUse.png", 300, 300, toothbrush, Params().n(1),
       "held by its middle: the head fills the top-left 50-point square that brushes"},
      {"WSHBSN_Paste.png", 110, 46, paste, Params(), "anchored at its lower left on the bristles"},
      {"WSHBSN_ToothPaste.png", 500, 170, tube, Params(),
       "300 x 102 points anchored at its nozzle (0, 0.45), turned −30 degrees: its box holds the hint 75 "
       "right "
       "and 100 above"},
      {"WSHBSN_GlassThumb.png", 150, 210, glassThumb, Params(), "90 x 126 points in the tray at (400, 140)"},
  };
  for (int n = 1; n <= 7; ++n)
    r.push_back({"WSHBSN_GlassAnim_" + std::to_string(n) + ".png", 260, 360, glassFrame, Params().n(n),
                 "held by its bottom: 156 x 216 points from (333, 277) up to the mouth at 474"});
  return r;
}

const RecipeTable table("Washzoom_View", recipes());

}  // namespace
}  // namespace mew::art
