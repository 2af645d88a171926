// The bath-tub close-up (level 1): the bathroom wall, the tub in two parts (its back and inside
// behind the kitten, its front wall over the kitten's lower body), the water in two parts, the
// wall spout and its stream, the floating flowers, the plate they come on, the shampoo bottle
// and its drops, the lather, the drops on the fur, the shower with its long hose and the towel.
// The kitten's own parts are the wash-basin close-up's.
//
// Sizes follow the scene's coordinates. Tub 1000 x 880 at Item_Scale at (303, 339): design x 3
// to 603, y 75 to 603; its front rim runs from design y 341 to 375, under the lowest petal. Water 960 x 470
// anchored at its lower left at (15, 320): design y 320 to 602, under the petals (y 392 to 580) and the
// flowers' area (397 to 497, 436 to 536). The shower's image is 300 x 2400, held at (0.3, 0.85) just below
// its head, its spray at (73, 2162) of the image; the rest of it is the hose.
#include <cmath>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kTile = hex(0xFFE4EE);
// The tub, water and shampoo colours are each shared by several images: kTub by the rims of both
// tub parts, kWater by the surface, the stream and the water drop, kShampoo by the bottle and its
// drop. Changed here, the pieces still match on screen. The pink of the tub's body is written out
// in both tubBack and tubFront and has to be changed in both.
const Rgba kTub = hex(0xFBFDFF);
const Rgba kWater = hex(0x9ED8F5);
const Rgba kShampoo = hex(0xFF9EC4);

// Turns a height above the image's bottom edge into cairo's y, which grows downwards: in the
// 880-high tub, 800 becomes 80.
double up(const Canvas& c, double y) { return c.height() - y; }

// Paints from back to front: the floor covers the lower ends of the tile joints, and the skirting
// then covers the seam between wall and floor.
void wall(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  DesignFrame f{w, h};
  setColour(cr, kTile);
  cairo_paint(cr);
  for (double x = 0; x <= w; x += 90) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, f.y(200));
  }
  // Counted upwards from the floor line, so a full row of tiles stands on the floor and any cut
  // row ends up at the top edge.
  for (double y = f.y(200); y >= 0; y -= 90) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  strokePath(cr, withAlpha(pal::White, 0.9), o);
  setColour(cr, hex(0xE6DDF6));
  cairo_rectangle(cr, 0, f.y(200), w, h - f.y(200));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, f.y(210), w, 20);
  fillOutline(cr, pal::Lilac, o);
  // A shelf with a rubber duck high on the right.
  roundedRectPath(cr, Box{f.x(440), f.y(930), 180, 20}, 10);
  fillOutline(cr, pal::Wood, o);
  drawThing(cr, Thing::Duck, f.x(530), f.y(988), 104, o);
}

void tubBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width();
  auto Y = [&](double y) { return up(c, y); };
  softShape(
      cr,
      [&] {
        // The body closes with a straight edge at height 800. That edge needs the rim ellipse
        // painted after it, which spans heights 720 to 860 and turns the flat top into an opening.
        cairo_move_to(cr, 20, Y(800));
        cairo_curve_to(cr, 20, Y(200), 140, Y(20), w / 2, Y(20));
        cairo_curve_to(cr, w - 140, Y(20), w - 20, Y(200), w - 20, Y(800));
        cairo_close_path(cr);
      },
      hex(0xFFD6E6), o);
  ellipsePath(cr, w / 2, Y(790), w / 2 - 24, 70);
  fillOutline(cr, kTub, o);
  // The inside is smaller and 10 lower than the rim, so the ring left visible is 32 thick at the
  // back (860 to 828) and 12 at the front (732 to 720), which gives the view from slightly above.
  ellipsePath(cr, w / 2, Y(780), w / 2 - 70, 48);
  fillOutline(cr, hex(0xE9F3FA), o);
}

// The front wall, over the kitten below its belly.
void tubFront(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width();
  auto Y = [&](double y) { return up(c, y); };
  for (double x : {w * 0.18, w * 0.82}) {
    ellipsePath(cr, x, Y(44), 50, 32);
    fillOutline(cr, pal::Lemon, o);
  }
  softShape(
      cr,
      [&] {
        cairo_move_to(cr, 24, Y(470));
        cairo_curve_to(cr, w * 0.3, Y(430), w * 0.7, Y(430), w - 24, Y(470));
        cairo_curve_to(cr, w - 30, Y(200), w - 140, Y(60), w / 2, Y(60));
        cairo_curve_to(cr, 140, Y(60), 30, Y(200), 24, Y(470));
        cairo_close_path(cr);
      },
      hex(0xFFD6E6), o);
  // A box starts at its top edge, so the rim covers heights 444 to 500, and a radius of half its
  // 56 gives round ends. On screen the image's middle, 440, lies at design y 339, and the rim's
  // top at 339 + 60 * 0.6 = 375. Raising the rim brings it closer to the petals at 392.
  roundedRectPath(cr, Box{14, Y(500), w - 28, 56}, 28);
  fillOutline(cr, kTub, o);
  // The hearts are centred at 0.22, 0.36, 0.5, 0.64 and 0.78 of the width, evenly about the
  // middle; another count needs a new start or step to stay centred.
  for (int i = 0; i < 5; ++i) heart(cr, w * (0.22 + 0.14 * i), Y(280), 44, pal::White, o * 0.5);
}

// The water: 0 the whole surface behind the kitten, 1 its near half over the kitten.
void water(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  CairoSave keep(cr);
  // The clip starts at the centre line of the ellipse below, so the front image holds exactly its
  // lower half. Both images draw the same ellipse in the same size of frame, which is why their
  // edges meet when the two are placed alike.
  if (p.number == 1) {
    cairo_rectangle(cr, 0, h * 0.45, w, h);
    cairo_clip(cr);
  }
  ellipsePath(cr, w / 2, h * 0.45, w / 2 - o - 4, h * 0.4);
  // The front half is more transparent, so the kitten's body still shows through it, while the
  // surface behind is nearly solid.
  fillOutline(cr, withAlpha(kWater, p.number == 1 ? 0.55 : 0.85), o * 0.8, withAlpha(pal::Blue, 0.8));
  for (int i = 0; i < 3; ++i) {
    // Ripples lie at 0.3 and 0.42 of the height, above the clip line at 0.45. The front image
    // moves them down by 0.3, to 0.6 and 0.72, or they would be cut away entirely.
    ellipsePath(cr, w * (0.3 + 0.2 * i), h * (0.3 + 0.12 * (i % 2)) + (p.number == 1 ? h * 0.3 : 0), 60, 10);
    strokePath(cr, withAlpha(pal::White, 0.8), o * 0.8);
  }
}

void flower(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // All sizes follow from r, so the flower fits a square image. At 120 x 120 r is 26.4, and a
  // petal reaches 26.4 + 22.4 = 48.8 from the centre, which leaves about 11 for the outline.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.22;
  for (int i = 0; i < 5; ++i) {
    // The quarter turn back puts the first petal straight up, because y grows downwards.
    const double a = 2 * kPi * i / 5 - kPi / 2;
    circlePath(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.85);
    fillOutline(cr, p.colour, o);
  }
  circlePath(cr, cx, cy, r * 0.6);
  fillOutline(cr, pal::Lemon, o);
}

// The plate of flowers (1, full) and the plate once thrown (2, a few petals left).
void plate(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  ellipsePath(cr, w / 2, h * 0.68, w / 2 - o - 6, h * 0.24);
  fillOutline(cr, pal::White, o);
  ellipsePath(cr, w / 2, h * 0.66, w * 0.32, h * 0.13);
  fillOutline(cr, hex(0xEAF4FF), o * 0.6);
  // Any number other than 1 gives the thrown plate. Its two flowers are the first two of the full
  // row, so they stay where they were, at the left.
  const int count = p.number == 1 ? 6 : 2;
  const Rgba colours[3] = {pal::Pink, pal::Rose, pal::Lilac};
  for (int i = 0; i < count; ++i) {
    // On the 300-wide plate the flowers are 30 apart, and each reaches 16 + 14 = 30 from its
    // centre, so they overlap into a heap, later ones on top. Every second one sits 16 lower.
    const double x = w * (0.25 + 0.1 * i), y = h * (0.45 + 0.08 * (i % 2));
    for (int k = 0; k < 5; ++k) {
      const double a = 2 * kPi * k / 5;
      circlePath(cr, x + std::cos(a) * 16, y + std::sin(a) * 16, 14);
      fillOutline(cr, colours[i % 3], o * 0.5);
    }
    circlePath(cr, x, y, 9);
    fillOutline(cr, pal::Lemon, o * 0.4);
  }
}

void flyingFlowers(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // The seed is a constant, not taken from the clock; a different number scatters the flowers
  // differently.
  Rng rng(4);
  const Rgba colours[3] = {pal::Pink, pal::Rose, pal::Lilac};
  for (int i = 0; i < 7; ++i) {
    // The margin of 40 exceeds a flower's reach of 18 + 15 = 33, so a flower at the limit still
    // has 7 left for its outline.
    const double x = rng.uniform(40, w - 40), y = rng.uniform(40, h - 40);
    for (int k = 0; k < 5; ++k) {
      const double a = 2 * kPi * k / 5;
      circlePath(cr, x + std::cos(a) * 18, y + std::sin(a) * 18, 15);
      fillOutline(cr, colours[i % 3], o * 0.6);
    }
    circlePath(cr, x, y, 10);
    fillOutline(cr, pal::Lemon, o * 0.5);
  }
}

// A drop: shampoo (pink) or water (blue); the point on top.
void drop(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  softShape(
      cr,
      [&] {
        // Four curves run clockwise from the tip. At the widest points and at the bottom the
        // neighbouring control points lie on one line, which makes those joins smooth; at the tip
        // they spread to 0.6 and 0.4 of the width, which leaves a point. Moving a control point on
        // one side needs the same change on the other.
        cairo_move_to(cr, w / 2, o + 4);
        cairo_curve_to(cr, w * 0.6, h * 0.3, w - o - 4, h * 0.5, w - o - 4, h * 0.68);
        cairo_curve_to(cr, w - o - 4, h * 0.9, w * 0.75, h - o - 4, w / 2, h - o - 4);
        cairo_curve_to(cr, w * 0.25, h - o - 4, o + 4, h * 0.9, o + 4, h * 0.68);
        cairo_curve_to(cr, o + 4, h * 0.5, w * 0.4, h * 0.3, w / 2, o + 4);
        cairo_close_path(cr);
      },
      p.colour, o);
}

void lather(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  const double spots[3][3] = {{0.32, 0.55, 0.3}, {0.64, 0.5, 0.34}, {0.5, 0.3, 0.24}};
  for (const auto& s : spots) {
    // The radius follows the smaller side, so the bubbles stay round in a frame that is not
    // square: at 60 x 50 they are 15, 17 and 12.
    circlePath(cr, w * s[0], h * s[1], std::min(w, h) * s[2]);
    fillOutline(cr, withAlpha(pal::White, 0.95), o, hex(0xD6A8D8));
  }
}

void foamCap(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // The inset of o + 6 on every side keeps the outline from being cut at the image's edge.
  cloudPath(cr, Box{o + 6, o + 6, w - 2 * o - 12, h - 2 * o - 12});
  fillOutline(cr, pal::White, o);
}

// The stream from the wall spout, two frames with the ripples shifted.
void stream(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  softShape(
      cr,
      [&] {
        // The shape runs from the very top to the very bottom of the image with no margin, so the
        // water does not stop short of either edge.
        cairo_move_to(cr, w * 0.55, 0);
        cairo_curve_to(cr, w * 0.75, h * 0.2, w * 0.65, h * 0.6, w * 0.62, h);
        cairo_line_to(cr, w * 0.38, h);
        cairo_curve_to(cr, w * 0.42, h * 0.6, w * 0.45, h * 0.25, w * 0.3, 0);
        cairo_close_path(cr);
      },
      withAlpha(kWater, 0.85), o);
  for (int i = 0; i < 4; ++i) {
    // Ripples are 0.22 of the height apart, 88 in the 400-high image. The second frame moves them
    // down by 40, close to half of that, so swapping the frames reads as running water. Its last
    // ripple ends at 364 + 30 = 394, still inside the image.
    const double y = h * (0.15 + 0.22 * i + (p.number == 2 ? 0.1 : 0));
    cairo_move_to(cr, w * 0.47, y);
    cairo_line_to(cr, w * 0.52, y + 30);
  }
  strokePath(cr, withAlpha(pal::White, 0.9), o);
}

// The wall spout, its mouth on the right.
void wallSpout(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  roundedRectPath(cr, Box{o + 6, h * 0.2, 70, h * 0.6}, 20);
  fillOutline(cr, pal::Slate, o);
  softShape(
      cr,
      [&] {
        // Drawn over the wall plate, so the pipe's left end at x 50 appears to come out of it. In
        // the 300 x 200 image the pipe spans y 70 to 134.
        roundedRectPath(cr, Box{50, h * 0.35, w - 70, h * 0.32}, h * 0.16);
      },
      hex(0xCBD5E8), o);
  // The mouth reaches down to y 140, 6 below the pipe, so that it is seen as an opening
  // underneath.
  ellipsePath(cr, w - 34, h * 0.62, 26, 16);
  fillOutline(cr, pal::Slate, o);
}

// The shampoo bottle: upright in the tray and in the hand, or tipped to pour (the nozzle top
// left, over the head).
void bottle(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  CairoSave keep(cr);
  // From here on the origin is the middle of the image, so the tipped bottle turns about the point
  // it is held by.
  cairo_translate(cr, w / 2, h / 2);
  // A negative angle turns anticlockwise on screen, here by 36 degrees, which swings the top to
  // the left. In the 220 x 300 image the nozzle's top goes from 27 left and 117 above the middle
  // to about 91 left and 79 above. Another angle or nozzle size moves the place where the shampoo
  // seems to come out.
  if (p.number == 2) cairo_rotate(cr, -kPi / 5);
  const double bw = std::min(w, h) * 0.62, bh = std::max(w, h) * 0.62;
  softShape(
      cr,
      [&] {
        roundedRectPath(cr, Box{-bw / 2, -bh / 2 + 40, bw, bh}, 30);
      },
      kShampoo, o);
  // The cap starts 40 above the body and is 46 high, so it overlaps the body by 6 and leaves no
  // gap.
  roundedRectPath(cr, Box{-bw * 0.25, -bh / 2, bw * 0.5, 46}, 10);
  fillOutline(cr, pal::Lilac, o);
  roundedRectPath(cr, Box{-bw * 0.32, -bh / 2 - 24, bw * 0.24, 32}, 8);
  fillOutline(cr, pal::Lilac, o);
  roundedRectPath(cr, Box{-bw * 0.35, -bh * 0.05, bw * 0.7, bh * 0.35}, 18);
  fillOutline(cr, pal::White, o * 0.6);
  heart(cr, 0, bh * 0.12, 40, kShampoo, o * 0.4);
}

// Shared by the tray picture and the held shower. Everything scales with r: the holes reach 0.42 +
// 0.08 = 0.5 of it, well inside the face at 0.72. Callers draw it last, since it has to cover the
// end of the hose or grip.
void showerHead(cairo_t* cr, double x, double y, double r, double o) {
  circlePath(cr, x, y, r);
  fillOutline(cr, hex(0xCBD5E8), o);
  circlePath(cr, x, y, r * 0.72);
  fillOutline(cr, pal::Sky, o * 0.6);
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * kPi * i / 7;
    circlePath(cr, x + std::cos(a) * r * 0.42, y + std::sin(a) * r * 0.42, r * 0.08);
    setColour(cr, pal::Outline);
    cairo_fill(cr);
  }
}

void showerThumb(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  cairo_move_to(cr, w * 0.4, h * 0.42);
  cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.9, h * 0.7, w * 0.85, h - o - 10);
  // The hose is the same curve stroked twice, first dark at 40 and then grey at 28, which leaves a
  // dark edge of 6 on each side. Both copies of the curve must stay identical, or the edge becomes
  // uneven.
  strokePath(cr, pal::Outline, 40);
  cairo_move_to(cr, w * 0.4, h * 0.42);
  cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.9, h * 0.7, w * 0.85, h - o - 10);
  strokePath(cr, pal::Slate, 28);
  showerHead(cr, w * 0.3, h * 0.35, h * 0.3, o);
}

// Held: the head near the top (the spray at (73, 2162) of the image, y up), the grip under
// it where the finger holds, the hose down to the bottom.
void showerHeld(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), h = c.height();
  // Heights here count from the bottom, as in the spray and holding points, so those numbers can
  // be compared directly with the shapes below.
  auto Y = [&](double y) { return h - y; };
  cairo_move_to(cr, 150, Y(1900));
  cairo_curve_to(cr, 260, Y(1400), 60, Y(900), 160, Y(0));
  strokePath(cr, pal::Outline, 44);
  cairo_move_to(cr, 150, Y(1900));
  cairo_curve_to(cr, 260, Y(1400), 60, Y(900), 160, Y(0));
  strokePath(cr, pal::Slate, 30);
  softShape(
      cr,
      [&] {
        // The grip covers heights 1880 to 2140. The hose starts inside it at 1900, and the holding
        // point, 0.85 * 2400 = 2040, falls within its length.
        roundedRectPath(cr, Box{100, Y(2140), 70, 260}, 35);
      },
      hex(0xCBD5E8), o);
  // The head spans 2120 to 2280 and overlaps the top of the grip by 20. The spray point (73, 2162)
  // is about 44 from its centre, inside the face's radius of 57.6; if the head moves, that point
  // has to move with it.
  showerHead(cr, 95, Y(2200), 80, o);
}

void towel(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  const double o = p.outline(), w = c.width(), h = c.height();
  // The towel ends o + 14 above the bottom edge but only o + 8 from the others. The shadow is
  // drawn first, so the towel covers all but its edge.
  Box t{o + 8, o + 8, w - 2 * o - 16, h - 2 * o - 22};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, t, 26); });
  softShape(
      cr, [&] { roundedRectPath(cr, t, 26); }, pal::Mint, o);
  for (double y : {0.3, 0.7}) {
    cairo_move_to(cr, t.x + 12, t.y + t.h * y);
    cairo_line_to(cr, t.x + t.w - 12, t.y + t.h * y);
  }
  strokePath(cr, withAlpha(pal::White, 0.85), o * 1.2);
  // Only the towel in use gets this fold, a shallow S across the middle. Its control heights, 0.35
  // and 0.65, keep it between the two bands at 0.3 and 0.7.
  if (p.number == 1) {
    cairo_move_to(cr, t.x + t.w * 0.2, t.y + t.h * 0.5);
    cairo_curve_to(cr, t.x + t.w * 0.4, t.y + t.h * 0.35, t.x + t.w * 0.6, t.y + t.h * 0.65, t.x + t.w * 0.8,
                   t.y + t.h * 0.5);
    strokePath(cr, withAlpha(shadeOf(pal::Mint), 0.8), o);
  }
}

void hand(Canvas& c, const Params& p) {
  const double o = p.outline();
  drawThing(c.cr(), Thing::OpenHand, Box{o + 4, o + 4, c.width() - 2 * o - 8, c.height() - 2 * o - 8}, o);
}

// The generator reaches these rows through RecipeTable::all(). Rows that share a function differ
// by n(), which the function tests as p.number, or by base(), its p.colour, so a new variant needs
// its number handled there: water and plate treat anything but 1 as their other form. Running the
// generator with --only BTHZV_ skips the Wkp_ and WSHBSNZ_ rows, because the prefix is compared
// with the file name.
const RecipeTable table(
    "Bathzoom_View",
    {
        {"BTHZV_BathroomBg.png", kBackgroundWidth, kBackgroundHeight, wall, Params().shownAt(1),
         "scale 1 at (320, 568): tiles down to the floor at y 200, a shelf with a duck top right"},
        {"BTHZV_TubBack.png", 1000, 880, tubBack, Params(),
         "at Item_Scale at (303, 339): design x 3 to 603, y 75 to 603, its back rim behind the kitten's "
         "chest"},
        {"BTHZV_TubUp.png", 1000, 880, tubFront, Params(),
         "the same frame; the front wall and rim up to design y 375, under the lowest petal at 392"},
        {"BTHZV_WaterBack.png", 960, 470, water, Params().n(0),
         "anchored at its lower left at (15, 320), full at Item_Scale: design y 320 to 602 under the petals"},
        {"BTHZV_WaterFront.png", 960, 470, water, Params().n(1), "its near half, over the kitten"},
        {"BTHZV_FlowerUse.png", 120, 120, flower, Params().base(pal::Pink).shownAt(0.45),
         "a petal flower floating on the water at 0.3 to 0.6"},
        {"BTHZV_FlowerPlate_1.png", 300, 200, plate, Params().n(1).shownAt(0.5),
         "150 x 100 points at 0.5 in the tray at (400, 150 − H)"},
        {"BTHZV_FlowerPlate_2.png", 300, 200, plate, Params().n(2).shownAt(0.5), "the plate once thrown"},
        {"BTHZV_FlowersMove.png", 200, 160, flyingFlowers, Params().shownAt(0.3),
         "the flowers in flight, from 0.3 to 0.45"},
        {"BTHZV_Drop.png", 120, 160, drop, Params().base(kShampoo).shownAt(0.4),
         "the shampoo drop: on the head at 0.42, poured from 0 to 0.4"},
        {"BTHZV_WaterDrop.png", 60, 80, drop, Params().base(kWater).shownAt(0.25),
         "15 x 20 points on the fur"},
        {"Wkp_Shmpoo_Bubbles.png", 60, 50, lather, Params().shownAt(0.9),
         "scale 3 on the head (0.9 on screen); the lather test uses its 60 x 50 content size"},
        {"BTHZV_ShampooMask.png", 500, 200, foamCap, Params(),
         "the unseen target on the head at (305, 775): 300 x 120 points over the crown"},
        {"BTHZV_Hand.png", 220, 220, hand, Params(), "the lathering hand, 132 points, held by its middle"},
        {"WSHBSNZ_WaterAnim_1.png", 240, 400, stream, Params().n(1).shownAt(0.3),
         "at 0.3 at (79, 383): 72 x 120 points from the spout down into the tub"},
        {"WSHBSNZ_WaterAnim_2.png", 240, 400, stream, Params().n(2).shownAt(0.3), "the second frame"},
        {"WSHBSNZ_Nozzole.png", 300, 200, wallSpout, Params().shownAt(0.3),
         "at 0.3 at (52, 425): 90 x 60 points"},
        {"BTHZV_Shampoo.png", 160, 280, bottle, Params().n(1),
         "96 x 168 points in the tray at (521, 164 − H)"},
        {"BTHZV_ShampooUse_1.png", 220, 300, bottle, Params().n(1), "held by its middle"},
        {"BTHZV_ShampooUse_2.png", 220, 300, bottle, Params().n(2),
         "tipped over the head: from (435, 730) the nozzle comes near the drop at (389, 796)"},
        {"BTHZV_Shower.png", 240, 200, showerThumb, Params(),
         "144 x 120 points in the tray at (350, 100 − H)"},
        {"BTHZV_ShowerUse.png", 300, 2400, showerHeld, Params(),
         "held at (0.3, 0.85) under the head; the spray at (73, 2162); the hose hangs below the screen"},
        {"BTHZV_TowelThumb.png", 200, 160, towel, Params().n(0),
         "120 x 96 points in the tray at (480, 100 − H)"},
        {"BTHZV_TowelUse.png", 240, 200, towel, Params().n(1), "held by its middle: 144 x 120 points"},
    });

}  // namespace
}  // namespace mew::art
