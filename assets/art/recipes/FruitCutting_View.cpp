// Fruit cutting (level 3, first scene of the juice chain): the apple whole, halved and
// quartered, the cut line, and the banana lying, standing, peeled in stages, its peel and its
// two pieces.
//
// Sizes follow the scene's coordinates (all at Item_Scale unless said). The whole apple at
// (217, 277) is 220 × 230 px (132 points), so the standing knife behind it shows its handle
// above and its point below; the halves at 135 and 293 are 120 × 210 px and the quarters at
// 107, 179, 254 and 325 are 66 × 190 px, so that each lies apart from its neighbour. The cut
// line is shown at scale 1, 170 points tall through the apple's middle. The banana is 380 ×
// 170 px lying (the side plate shows it at 0.48, the board at 0.6) and 170 × 380 standing at
// (264, 330); the peeled one lying is 380 × 170 and its pieces at 166 and 313 are 180 × 170.
#include <cmath>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Shading.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kSkin = hex(0xFF6F7D);
const Rgba kFlesh = hex(0xFFF4D6);
const Rgba kBanana = hex(0xFFE066);
const Rgba kBananaFlesh = hex(0xFFF6D2);
const Rgba kSeed = hex(0x7A4B3A);

// ---- the apple -----------------------------------------------------------------------------

void applePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy - r * 0.72);
  cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.05, cx + r * 1.08, cy - r * 0.6, cx + r, cy + r * 0.05);
  cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.75, cx + r * 0.45, cy + r * 1.02, cx, cy + r * 0.86);
  cairo_curve_to(cr, cx - r * 0.45, cy + r * 1.02, cx - r * 0.95, cy + r * 0.75, cx - r, cy + r * 0.05);
  cairo_curve_to(cr, cx - r * 1.08, cy - r * 0.6, cx - r * 0.5, cy - r * 1.05, cx, cy - r * 0.72);
  cairo_close_path(cr);
}

void stemAndLeaf(cairo_t* cr, double cx, double top, double o) {
  cairo_move_to(cr, cx, top + 14);
  cairo_curve_to(cr, cx - 2, top, cx + 6, top - 16, cx + 12, top - 26);
  strokePath(cr, pal::Outline, 12 + o);
  cairo_move_to(cr, cx, top + 14);
  cairo_curve_to(cr, cx - 2, top, cx + 6, top - 16, cx + 12, top - 26);
  strokePath(cr, pal::Brown, 12);
  cairo_move_to(cr, cx + 10, top - 8);
  cairo_curve_to(cr, cx + 30, top - 40, cx + 70, top - 30, cx + 80, top - 16);
  cairo_curve_to(cr, cx + 60, top + 4, cx + 26, top + 6, cx + 10, top - 8);
  fillOutline(cr, pal::Leaf, o);
}

void wholeApple(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double r = w / 2 - o - 6, cx = w / 2, cy = h / 2 + 22;
  shadedShape(
      cr, [&] { applePath(cr, cx, cy, r); }, kSkin, o, cy - r, cy + r);
  stemAndLeaf(cr, cx, cy - r * 0.72, o);
}

// A half seen on its cut face: skin round the outside, flesh and seeds inside. `side` −1 is
// the left half (flat on the right), +1 the right half.
void halfApple(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int side = p.number;
  const double flatX = side < 0 ? w - o - 4 : o + 4;
  const double rx = w - 2 * o - 10, ry = h / 2 - o - 8, cy = h / 2 + 4;
  auto half = [&](double shrink) {
    cairo_save(cr);
    cairo_translate(cr, flatX, cy);
    cairo_scale(cr, rx - shrink, ry - shrink);
    if (side < 0) {
      cairo_arc(cr, 0, 0, 1, kPi / 2, 3 * kPi / 2);
    } else {
      cairo_arc(cr, 0, 0, 1, -kPi / 2, kPi / 2);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  shadedShape(
      cr, [&] { half(0); }, kSkin, o, cy - ry, cy + ry);
  shadedShape(
      cr, [&] { half(14); }, kFlesh, 0, cy - ry, cy + ry, 0, 0.2);
  for (int k = -1; k <= 1; k += 2) {
    ellipsePath(cr, flatX - side * 22, cy + k * 18, 7, 12);
    fillOutline(cr, kSeed, o * 0.5);
  }
}

// A quarter strip: flesh with the skin along its outer side (`side` −1 left, +1 right).
void quarterApple(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int side = p.number;
  Box b{o + 3, o + 6, w - 2 * o - 6, h - 2 * o - 12};
  auto path = [&] { roundedRectPath(cr, b, b.w / 2); };
  shadedShape(cr, path, kFlesh, o, b.y, b.y + b.h, o, 0.2);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  const double skinX = side < 0 ? b.x : b.x + b.w;
  ellipsePath(cr, skinX, b.cy(), 16, b.h / 2 + 4);
  setColour(cr, kSkin);
  cairo_fill(cr);
  cairo_restore(cr);
  path();
  strokePath(cr, pal::Outline, o);
  ellipsePath(cr, b.cx() - side * 6, b.cy() - 10, 6, 10);
  fillOutline(cr, kSeed, o * 0.5);
}

void cutLine(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  for (double y = 4; y < h - 8; y += 26) {
    roundedRectPath(cr, Box{w / 2 - 4, y, 8, 16}, 4);
    fillOutline(cr, pal::White, o * 0.6);
  }
}

// ---- the banana ----------------------------------------------------------------------------

// A banana crescent lying in the box (x along its length), its tips brown.
void bananaPath(cairo_t* cr, const Box& b) {
  cairo_move_to(cr, b.x, b.y + b.h * 0.3);
  cairo_curve_to(cr, b.x + b.w * 0.25, b.y + b.h * 1.32, b.x + b.w * 0.75, b.y + b.h * 1.32, b.x + b.w,
                 b.y + b.h * 0.15);
  cairo_curve_to(cr, b.x + b.w * 0.75, b.y + b.h * 0.34, b.x + b.w * 0.25, b.y + b.h * 0.34, b.x,
                 b.y + b.h * 0.3);
  cairo_close_path(cr);
}

void tips(cairo_t* cr, const Box& b, double o) {
  circlePath(cr, b.x + 6, b.y + b.h * 0.3, 10);
  fillOutline(cr, pal::Brown, o * 0.7);
  circlePath(cr, b.x + b.w - 4, b.y + b.h * 0.15, 8);
  fillOutline(cr, pal::Brown, o * 0.7);
}

void lyingBanana(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  Box b{o + 12, o + 4, w - 2 * o - 24, h - 2 * o - 10};
  const Rgba colour = p.number ? kBananaFlesh : kBanana;
  shadedShape(
      cr, [&] { bananaPath(cr, b); }, colour, o, b.y, b.y + b.h);
  if (!p.number) {
    tips(cr, b, o);
    cairo_move_to(cr, b.x + 30, b.y + b.h * 0.5);
    cairo_curve_to(cr, b.x + b.w * 0.3, b.y + b.h * 0.95, b.x + b.w * 0.7, b.y + b.h * 0.95, b.x + b.w - 30,
                   b.y + b.h * 0.35);
    strokePath(cr, withAlpha(shadeOf(kBanana), 0.8), 4);
  }
}

// A piece of the peeled banana: the crescent cut flat at its inner end (`side` −1 left piece).
void bananaPiece(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int side = p.number;
  // The whole banana spans twice this width; the piece shows its own half of it.
  Box whole{side < 0 ? o + 8 : -w + 2 * o + 8, o + 4, 2 * w - 4 * o - 16, h - 2 * o - 10};
  Box clip{side < 0 ? 0 : o + 6, 0, w - o - 6, h};
  cairo_save(cr);
  cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
  cairo_clip(cr);
  shadedShape(
      cr, [&] { bananaPath(cr, whole); }, kBananaFlesh, o, whole.y, whole.y + whole.h);
  cairo_restore(cr);
  const double cutX = side < 0 ? w - o - 6 : o + 6;
  ellipsePath(cr, cutX, h * 0.62, 12, h * 0.26);
  fillOutline(cr, hex(0xFFF0B8), o * 0.8);
}

// The standing banana: 0 whole, 1 to 3 peeled further each time, 5 peeled; 4 the peel alone.
void standingBanana(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const int stage = p.number;
  const double cx = w / 2;
  auto fruit = [&](double top) {
    cairo_move_to(cr, cx - 30, h - 40);
    cairo_curve_to(cr, cx - 60, h * 0.6, cx - 50, top + 60, cx - 8, top);
    cairo_curve_to(cr, cx + 36, top + 40, cx + 44, h * 0.6, cx + 30, h - 40);
    cairo_close_path(cr);
  };
  if (stage != 4) {
    const bool peeledAll = stage == 5;
    if (stage > 0)
      shadedShape(
          cr, [&] { fruit(o + 20); }, kBananaFlesh, o, o + 20, h - 40);
    if (!peeledAll) {
      // The peel still up to a height that drops with each tap.
      const double peelTop = stage == 0 ? o + 8 : o + 20 + stage * 70;
      cairo_save(cr);
      cairo_rectangle(cr, 0, peelTop, w, h);
      cairo_clip(cr);
      shadedShape(
          cr, [&] { fruit(o + 8); }, kBanana, o, o + 8, h - 40);
      cairo_restore(cr);
      if (stage == 0) {
        circlePath(cr, cx - 8, o + 14, 9);
        fillOutline(cr, pal::Brown, o * 0.7);
      }
    }
  }
  // Peel flaps hanging from where the peel was pulled down.
  if (stage >= 1) {
    const double at = stage >= 4 ? h * 0.72 : o + 20 + stage * 70;
    const int flaps = stage >= 4 ? 3 : std::min(stage, 3);
    for (int k = 0; k < flaps; ++k) {
      const double dir = k == 0 ? -1 : k == 1 ? 1 : 0.2;
      cairo_move_to(cr, cx - 18, at);
      cairo_curve_to(cr, cx + dir * 50, at - 10, cx + dir * 70, at + 60, cx + dir * 60, at + 110);
      cairo_curve_to(cr, cx + dir * 40, at + 90, cx + 10, at + 40, cx + 18, at);
      cairo_close_path(cr);
      fillOutline(cr, k % 2 ? lightOf(kBanana) : kBanana, o);
    }
  }
  // The stalk at the bottom.
  roundedRectPath(cr, Box{cx - 16, h - 50, 32, 44}, 10);
  fillOutline(cr, stage == 5 ? kBananaFlesh : pal::Brown, o * 0.8);
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"FCV_Fruit_Cut_Part_1_1.png", 220, 230, wholeApple, Params(),
       "the whole apple at (217, 277): 132 points, on the board and on the side plate"},
      {"FCV_Fruit_Cut_Part_1_2.png", 120, 210, halfApple, Params().n(-1),
       "left half at (135, 260): 72 points wide"},
      {"FCV_Fruit_Cut_Part_1_3.png", 120, 210, halfApple, Params().n(1), "right half at (293, 260)"},
      {"FCV_Fruit_Cut_Part_1_4.png", 66, 190, quarterApple, Params().n(-1),
       "quarters at 107 / 179 / 254 / 325: 40 points wide, apart from each other"},
      {"FCV_Fruit_Cut_Part_1_5.png", 66, 190, quarterApple, Params().n(1), "as quarter 4, skin on the right"},
      {"FCV_Fruit_Cut_Part_1_6.png", 66, 190, quarterApple, Params().n(-1), "as quarter 4"},
      {"FCV_Fruit_Cut_Part_1_7.png", 66, 190, quarterApple, Params().n(1), "as quarter 5"},
      {"FCV_Fruit_Cut_Line.png", 16, 170, cutLine, Params().shownAt(1),
       "scale 1 at y 282: through the apple from y 197 to 367"},
      {"FCV_Banana_Thumb.png", 380, 170, lyingBanana, Params().n(0),
       "lying banana: 182 points on the plate (0.48), 228 on the board"},
      {"FCV_Banana_Part_1.png", 380, 170, lyingBanana, Params().n(1),
       "the peeled banana lying at (224, 255)"},
      {"FCV_Banana_Part_2.png", 180, 170, bananaPiece, Params().n(-1), "left piece at (166, 252)"},
      {"FCV_Banana_Part_3.png", 180, 170, bananaPiece, Params().n(1), "right piece at (313, 253)"},
  };
  const char* stages[] = {"standing, whole", "peeled a little",           "peeled half way",
                          "peeled nearly",   "the peel alone, slid away", "peeled, lying down after"};
  for (int n = 0; n <= 5; ++n)
    r.push_back({"FCV_Banana_" + std::to_string(n) + ".png", 170, 380, standingBanana, Params().n(n),
                 std::string("upright at (264, 330), 228 points tall: ") + stages[n]});
  return r;
}

const RecipeTable table("FruitCutting_View", recipes());

}  // namespace
}  // namespace mew::art
