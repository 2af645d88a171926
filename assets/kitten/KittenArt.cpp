/*
 * Builds the parts of the cat as Slots: a name, a bone, a setup attachment, and attachments that
 * pair a world box with a function that paints the part later. Nothing is painted while a slot is
 * built, so the functions capture the values they need. Limbs come as two slots, a dark silhouette
 * from a "Line" function and a fill without an outline, and the silhouettes have to be drawn
 * before the fills for the joints to look seamless. Coordinates are world units with y upwards.
 * Slot, bone and attachment names are the link to the timelines in KittenAnimations.
 */
#include "assets/kitten/KittenArt.h"

#include <cmath>
#include <string>

#include "assets/common/Shapes.h"
#include "assets/kitten/KittenShape.h"

namespace mew::kitten::parts {

using mew::art::fillOutline;
using mew::art::hex;
using mew::art::mix;
using mew::art::setColour;
using mew::art::strokePath;
using mew::art::withAlpha;
namespace pal = mew::art::pal;
using namespace mew::kitten::shape;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Index 0 is left, at negative x, and 1 is right throughout. The prefix goes into slot and bone
// names alike, and the animations address the same strings, for example "L_Forearm".
const char* kSide[2] = {"L_", "R_"};
double mirror(int side) { return side == 0 ? 1.0 : -1.0; }  // x factor that maps the left part onto `side`

// Wraps one attachment as a slot that shows it in the setup pose. The name is copied into the slot
// first, because `a` is moved from afterwards.
Slot single(const std::string& slot, const std::string& bone, Attachment a) {
  Slot s{slot, bone, {}, a.name};
  s.attachments.push_back(std::move(a));
  return s;
}

// Three little toe lines on a paw or foot, fanning out around `c` toward `dir` (radians).
void toes(cairo_t* cr, Vec c, double r, double dir) {
  for (int i = -1; i <= 1; i += 2) {
    const double a = dir + i * 0.32;
    cairo_move_to(cr, c.x + std::cos(a) * r * 0.55, c.y + std::sin(a) * r * 0.55);
    cairo_line_to(cr, c.x + std::cos(a) * r * 0.95, c.y + std::sin(a) * r * 0.95);
  }
  strokePath(cr, pal::Outline, 4.5);
}

// The silhouette of a limb, in outline colour and a line-width larger than its fill: drawn
// behind every fill of the limb so that its parts join without a seam at any angle.
void lineOf(cairo_t* cr, const std::function<void()>& path) {
  path();
  fillOutline(cr, pal::Outline, kLine, pal::Outline);
}

// Bounds of a capsule: the box around both end points, grown by half the width plus `extra`. For a
// = (0, 0), b = (100, 0), width 40 and extra 2 the margin is 22, giving -22..122 by -22..22.
WorldBox capsuleBox(Vec a, Vec b, double width, double extra) {
  const double r = width / 2 + extra;
  return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
}

// A smudge of dirt: overlapping soft blobs with a few darker specks.
void smudge(cairo_t* cr, Vec c, double w, double h, Rgba colour, unsigned seed) {
  // A small number generator with its state in `s`, each result between 0 and 1. Unsigned
  // arithmetic wraps round, so overflow is harmless, and a fixed seed repeats the same sequence
  // each time the part is painted.
  unsigned s = seed;
  auto next = [&s]() {
    s = s * 1103515245u + 12345u;
    return ((s >> 16) & 0x7FFF) / 32767.0;
  };
  // A blob's centre strays up to 0.35 w from c and its radius goes up to 0.28 w, so it can reach
  // 0.63 w sideways: w and h set a spread, not a hard edge.
  for (int i = 0; i < 7; ++i) {
    const double x = c.x + (next() - 0.5) * w * 0.7, y = c.y + (next() - 0.5) * h * 0.6;
    mew::art::ellipsePath(cr, x, y, w * (0.16 + 0.12 * next()), h * (0.2 + 0.15 * next()));
    setColour(cr, withAlpha(colour, 0.55));
    cairo_fill(cr);
  }
  // The specks carry on the same number sequence and lie on top of the blobs. Changing the number
  // of blobs therefore moves every speck as well.
  for (int i = 0; i < 9; ++i) {
    mew::art::circlePath(cr, c.x + (next() - 0.5) * w * 0.9, c.y + (next() - 0.5) * h * 0.8, 3 + 5 * next());
    setColour(cr, withAlpha(mix(colour, pal::Outline, 0.4), 0.8));
    cairo_fill(cr);
  }
}

// Soft shading along a limb segment from a to b (a capsule of `width`): a shade down one long
// side and a highlight along the other, both fading out toward the ends that are joints
// (`fadeA`, `fadeB`), so that the flat fur colour of the rounded ends matches the next part's at
// any angle and the limb reads as one piece. `shadeSide` (+1 or -1) picks the side in shade.
void limbShade(cairo_t* cr, Vec a, Vec b, double width, bool fadeA, bool fadeB, double shadeSide) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  // Ends closer than 1 unit give no usable direction and would make the divisions by len below
  // blow up, so such a limb stays unshaded.
  if (len < 1) return;
  const double r = width / 2;
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  // For a limb pointing straight down, u = (0, -1) and the normal is (shadeSide, 0): +1 shades the
  // side toward positive x, -1 the side toward negative x.
  const double nx = -uy * shadeSide, ny = ux * shadeSide;  // toward the shaded side
  cairo_save(cr);
  capsulePath(cr, a, b, width);
  cairo_clip(cr);
  // The strokes are collected in a group so that one mask can fade them all together at the end.
  // The clip set before it trims the parts of the wide strokes that fall outside the limb.
  cairo_push_group(cr);
  const Rgba shade = mew::art::shadeOf(kFur), light = mew::art::lightOf(kFur);
  // Three widening passes give the shade a soft inner edge.
  for (int k = 0; k < 3; ++k) {
    // The centre line moves in from r to 0.88 r and 0.76 r while the width grows from 0.5 r to 1.2
    // r. All three overlap from 0.75 r to the edge, about 0.53 opacity together; farther in only
    // the wider ones are left, down to 0.16 r.
    const double off = r * (1.0 - 0.12 * k);
    cairo_move_to(cr, a.x + nx * off, a.y + ny * off);
    cairo_line_to(cr, b.x + nx * off, b.y + ny * off);
    strokePath(cr, withAlpha(shade, 0.22), r * (0.5 + 0.35 * k));
  }
  // The highlight lies on the opposite side, centred at 0.52 r and 0.26 r wide, so it keeps clear
  // of both the shade and the edge.
  cairo_move_to(cr, a.x - nx * r * 0.52, a.y - ny * r * 0.52);
  cairo_line_to(cr, b.x - nx * r * 0.52, b.y - ny * r * 0.52);
  strokePath(cr, withAlpha(light, 0.45), r * 0.26);
  cairo_pop_group_to_source(cr);
  // Only the alpha of this gradient matters to cairo_mask. Past a and b it holds its end values,
  // so at a faded joint the whole rounded cap stays free of shading.
  cairo_pattern_t* m = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
  // The fade is 1.1 r long, as a share of the length: r = 20 and len = 100 give 0.22. The cap of
  // 0.45 keeps the two middle stops in order on short limbs; with len = 40 the share would be 0.55
  // and they would cross.
  const double edge = std::min(0.45, r * 1.1 / len);
  cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, fadeA ? 0 : 1);
  cairo_pattern_add_color_stop_rgba(m, edge, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(m, 1 - edge, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, fadeB ? 0 : 1);
  cairo_mask(cr, m);
  cairo_pattern_destroy(m);
  cairo_restore(cr);
}

}  // namespace

// Fills a shape, outlines it and lays a top light and bottom shade over it. `path` is called
// twice, since the first path is used up by the fill and the second becomes the clip, so it must
// build the same path each time.
void softFill(cairo_t* cr, const std::function<void()>& path, Rgba base, double outline) {
  path();
  double x1, y1, x2, y2;
  // Measured before the fill, while the path still exists. The gradient spans exactly this height,
  // so the shading scales with the shape.
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  fillOutline(cr, base, outline);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  // y grows upwards here: y2 is the top of the shape.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y2, 0, y1);
  const Rgba light = mew::art::lightOf(base), shade = mew::art::shadeOf(base);
  // On a shape 100 units tall the light fades out 30 below the top, the base colour is left alone
  // from 30 to 62, and the shade then grows to 0.38 at the bottom.
  cairo_pattern_add_color_stop_rgba(g, 0.0, light.r, light.g, light.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.3, light.r, light.g, light.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.62, shade.r, shade.g, shade.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1.0, shade.r, shade.g, shade.b, 0.38);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// ---- Tail: three segments curling up beside the right foot, the tip cream.

Slot tailLine(int i) {
  // i runs from 0 to 2 and point i + 1 is read as well, so kTail needs one point more than there
  // are segments. Neighbouring segments share a point, which is where their rounded ends overlap.
  const Vec a = kTail[i], b = kTail[i + 1];
  // Each segment is 4 units thinner than the one before. tailFill() uses the same formula; if the
  // two differ, the dark rim around the fill becomes uneven.
  const double w = kTailWidth - 4 * i;
  return single("Tail_" + std::to_string(i + 1) + "_Line", "tail" + std::to_string(i + 1),
                {"Tail_" + std::to_string(i + 1) + "_Line", capsuleBox(a, b, w, kLine + 2),
                 [=](cairo_t* cr) { lineOf(cr, [&] { capsulePath(cr, a, b, w); }); }});
}

// The coloured part of a segment, on the same bone as its silhouette so that both turn together.
// It has no outline, hence a margin of 2 where the silhouette's box needs kLine + 2.
Slot tailFill(int i) {
  const Vec a = kTail[i], b = kTail[i + 1];
  const double w = kTailWidth - 4 * i;
  return single("Tail_" + std::to_string(i + 1), "tail" + std::to_string(i + 1),
                {"Tail_" + std::to_string(i + 1), capsuleBox(a, b, w, 2), [=](cairo_t* cr) {
                   capsulePath(cr, a, b, w);
                   setColour(cr, kFur);
                   cairo_fill(cr);
                   // Shading fades only where segments meet: segment 0 keeps it at the root and
                   // segment 2 at the tip, as no other segment follows there.
                   limbShade(cr, a, b, w, i > 0, i < 2, -1);
                   if (i == 2) {
                     // Cream tip.
                     cairo_save(cr);
                     capsulePath(cr, a, b, w);
                     cairo_clip(cr);
                     // The circle is almost twice as wide as the segment, so inside the clip it
                     // colours the rounded end and nearly one width of tail behind it.
                     mew::art::circlePath(cr, b.x, b.y, w * 0.95);
                     setColour(cr, kCream);
                     cairo_fill(cr);
                     cairo_restore(cr);
                   } else {
                     // A soft tabby stripe across the middle of the segment.
                     cairo_save(cr);
                     capsulePath(cr, a, b, w);
                     cairo_clip(cr);
                     const Vec m{(a.x + b.x) / 2, (a.y + b.y) / 2};
                     // The segment's direction turned by 90 degrees, so the stripe crosses it
                     // squarely. It extends w to each side, twice what is needed, and the clip
                     // cuts it off at the silhouette.
                     const double ang = std::atan2(b.y - a.y, b.x - a.x) + kPi / 2;
                     cairo_move_to(cr, m.x - std::cos(ang) * w, m.y - std::sin(ang) * w);
                     cairo_line_to(cr, m.x + std::cos(ang) * w, m.y + std::sin(ang) * w);
                     strokePath(cr, kFurDark, 14);
                     cairo_restore(cr);
                   }
                 }});
}

// ---- Legs and feet.

Slot innerDiaper() {
  // The back of the diaper, seen between the legs under the tummy.
  return single("Inner_Diaper", "hip", {"Inner_Diaper", around(0, 196, 130, 62), [](cairo_t* cr) {
                                          mew::art::ellipsePath(cr, 0, 196, 115, 48);
                                          softFill(
                                              cr, [&] { mew::art::ellipsePath(cr, 0, 196, 115, 48); },
                                              hex(0xEAF4FF), kLine);
                                        }});
}

Slot legLine(int s) {
  // The lower end is derived from the foot: 6% nearer the middle line and 26 above the foot's
  // centre, within its half height of 48. legFill() repeats these numbers, and the two must agree
  // for the rim to stay even.
  const Vec a = kLegTop[s], b{kFoot[s].x * 0.94, kFoot[s].y + 26};
  return single(std::string(kSide[s]) + "Leg_Line", std::string(kSide[s]) + "Leg",
                {std::string(kSide[s]) + "Leg_Line", capsuleBox(a, b, kLegWidth, kLine + 2),
                 [=](cairo_t* cr) { lineOf(cr, [&] { capsulePath(cr, a, b, kLegWidth); }); }});
}

// The ellipse has the same 80 by 48 radii as the one in footFill(). Its box leaves 10 and 12 units
// around them for the outline, against 4 there.
Slot footLine(int s) {
  const Vec f = kFoot[s];
  return single(std::string(kSide[s]) + "Foot_Line", std::string(kSide[s]) + "Foot",
                {std::string(kSide[s]) + "Foot_Line", around(f.x, f.y, 90, 60),
                 [=](cairo_t* cr) { lineOf(cr, [&] { mew::art::ellipsePath(cr, f.x, f.y, 80, 48); }); }});
}

Slot legFill(int s) {
  const Vec a = kLegTop[s], b{kFoot[s].x * 0.94, kFoot[s].y + 26};
  return single(std::string(kSide[s]) + "Leg", std::string(kSide[s]) + "Leg",
                {std::string(kSide[s]) + "Leg", capsuleBox(a, b, kLegWidth, 2), [=](cairo_t* cr) {
                   capsulePath(cr, a, b, kLegWidth);
                   setColour(cr, kFur);
                   cairo_fill(cr);
                   // Both ends fade because both meet other parts. The sign flips with the side,
                   // so on legs running downwards the shade falls on the inner side of each,
                   // toward the other leg.
                   limbShade(cr, a, b, kLegWidth, true, true, s == 0 ? 1 : -1);
                 }});
}

Slot footFill(int s) {
  const Vec f = kFoot[s];
  return single(std::string(kSide[s]) + "Foot", std::string(kSide[s]) + "Foot",
                {std::string(kSide[s]) + "Foot", around(f.x, f.y, 84, 52), [=](cairo_t* cr) {
                   // Outline 0 because footLine() already supplies the rim; a line here would draw
                   // a seam across the ankle.
                   softFill(
                       cr, [&] { mew::art::ellipsePath(cr, f.x, f.y, 80, 48); }, kFur, 0);
                   // Toe beans on the front of the foot.
                   mew::art::ellipsePath(cr, f.x, f.y - 8, 26, 18);
                   setColour(cr, kInnerEar);
                   cairo_fill(cr);
                   for (int k = -1; k <= 1; ++k) {
                     // The middle bean sits 22 above the foot's centre and the outer two 16, which
                     // makes a shallow arc. They reuse the colour set for the pad, as cairo_fill
                     // leaves the source in place.
                     mew::art::circlePath(cr, f.x + k * 26, f.y + 22 - std::abs(k) * 6, 9);
                     cairo_fill(cr);
                   }
                 }});
}

// ---- Body and what is worn on the hips.

Slot body() {
  return single("Body", "body", {"Body", around(0, 394, 232, 236), [](cairo_t* cr) {
                                   // The shaded silhouette goes first, so the flat cream and the
                                   // stripes that follow are not tinted by its light and shade.
                                   softFill(
                                       cr, [&] { bodyPath(cr); }, kFur, kLine);
                                   // Cream tummy.
                                   mew::art::ellipsePath(cr, 0, 372, 128, 150);
                                   setColour(cr, kCream);
                                   cairo_fill(cr);
                                   // Two tabby stripes on each flank.
                                   for (int side = -1; side <= 1; side += 2) {
                                     for (int k = 0; k < 2; ++k) {
                                       // Stripes at 470 and 400, running inwards from x = 206 to
                                       // 158 and mirrored by `side`. All four curves gather in one
                                       // path, which the single stroke after the loops paints.
                                       const double y = 470 - k * 70;
                                       cairo_move_to(cr, side * 206, y);
                                       cairo_curve_to(cr, side * 185, y + 6, side * 170, y + 4, side * 158,
                                                      y - 6);
                                     }
                                   }
                                   strokePath(cr, kFurDark, 12);
                                 }});
}

namespace {

// The shape worn on the hips: the lower part of the body silhouette below a waistband curve,
// pushed out a little, dipping between the legs.
void briefPath(cairo_t* cr, double waist) {
  // Only the top edge and the ends of the side curves depend on `waist`; the lower edge stays put.
  // The top bulges upwards by three quarters of 14, so a waist of 330 peaks at 340.5 in the
  // middle, while the bottom passes x = 0 at 147.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -212, waist);
  cairo_curve_to(cr, -120, waist + 14, 120, waist + 14, 212, waist);
  cairo_curve_to(cr, 224, 260, 170, 166, 60, 150);
  cairo_curve_to(cr, 20, 146, -20, 146, -60, 150);
  cairo_curve_to(cr, -170, 166, -224, 260, -212, waist);
  cairo_close_path(cr);
}

// Paints a garment in layers: shaded shape, decoration, waistband, then the outline once more.
// `decorate` paints inside the clip, so it may run past the edge, and it may be empty. The
// waistband comes after it and covers what lies beneath.
void drawBrief(cairo_t* cr, double waist, Rgba base, Rgba band, const std::function<void()>& decorate) {
  softFill(
      cr, [&] { briefPath(cr, waist); }, base, kLine);
  cairo_save(cr);
  briefPath(cr, waist);
  cairo_clip(cr);
  if (decorate) decorate();
  // Waistband.
  cairo_move_to(cr, -230, waist - 14);
  // In the middle the band's centre runs 14 below the top edge. With waist 330 the edge is at
  // 340.5 and the band at 326.5, and a width of 26 fills 313.5 to 339.5.
  cairo_curve_to(cr, -120, waist, 120, waist, 230, waist - 14);
  strokePath(cr, band, 26);
  cairo_restore(cr);
  // Decoration and band have painted over the inner part of the outline, so it is drawn again
  // after the clip is lifted.
  briefPath(cr, waist);
  strokePath(cr, pal::Outline, kLine);
}

}  // namespace

Slot defaultBottom() {
  return single("Default_Bottom", "hip", {"Default_Bottom", around(0, 250, 236, 120), [](cairo_t* cr) {
                                            drawBrief(cr, 330, hex(0xBFE6FF), hex(0x8FCBF2), [cr] {
                                              // A tiny bow at the front.
                                              for (int i = -1; i <= 1; i += 2) {
                                                // Each pass adds a triangle with its point at (0,
                                                // 300), one to the left and one to the right. They
                                                // are filled together, and the knot then covers the
                                                // point where they touch.
                                                cairo_move_to(cr, 0, 300);
                                                cairo_line_to(cr, i * 30, 316);
                                                cairo_line_to(cr, i * 30, 284);
                                                cairo_close_path(cr);
                                              }
                                              fillOutline(cr, pal::Rose, 3);
                                              mew::art::circlePath(cr, 0, 300, 8);
                                              fillOutline(cr, pal::Rose, 3);
                                            });
                                          }});
}

namespace {

// One drawing for both diapers: the flag changes colours and decoration only, so swapping one slot
// for the other keeps the silhouette in place.
void diaper(cairo_t* cr, bool dirty) {
  const Rgba base = dirty ? hex(0xF4EBD0) : pal::White;
  drawBrief(cr, 372, base, dirty ? hex(0xE3D5AE) : hex(0xD7EEFF), [cr, dirty] {
    if (dirty) {
      // Different seeds keep the two stains from having the same pattern. Being constants, they
      // also keep each stain the same from one painting to the next.
      smudge(cr, {-40, 230}, 160, 90, hex(0xB08850), 7);
      smudge(cr, {70, 270}, 110, 70, hex(0xC7A24E), 11);
    } else {
      // Little blue stars and a tab on each side.
      for (int i = 0; i < 6; ++i) {
        // Six stars from x = -140 to 140 in steps of 56, alternating between heights 250 and 300.
        const double x = -140 + 56 * i, y = 250 + (i % 2) * 50;
        mew::art::star(cr, x, y, 16, hex(0xA9DDF7), 2.5, 180);
      }
    }
    // The side tabs come last, so a stain or star that reaches them passes behind.
    for (int s = -1; s <= 1; s += 2) {
      mew::art::roundedRectPath(cr, {s * 175 - 24.0, 318, 48, 34}, 10);
      fillOutline(cr, dirty ? hex(0xE8D9A8) : hex(0xFFD1E0), 3);
    }
  });
}

}  // namespace

// The box covers heights 135 to 395. That takes in the waist of 372, whose curve peaks at 382.5,
// and the lower edge near 147. newDiaper() uses the same box.
Slot dirtyDiaper() {
  return single("Dirty_Diaper", "hip",
                {"Dirty_Diaper", around(0, 265, 236, 130), [](cairo_t* cr) { diaper(cr, true); }});
}

Slot newDiaper() {
  return single("New_Diaper", "hip",
                {"New_Diaper", around(0, 265, 236, 130), [](cairo_t* cr) { diaper(cr, false); }});
}

Slot injury(int n) {
  // Scratches where the care scene's cream spots are: 1 on the chest, 2 on the left arm, 3 on the left leg.
  const Vec at = n == 1 ? Vec{72, 555} : n == 2 ? Vec{-190, 423} : Vec{-85, 177};
  // The bone decides what the scratch moves with, while its place is still given in world units.
  // Any n other than 1 or 2 gets the leg, both here and for the position.
  const std::string bone = n == 1 ? "body" : n == 2 ? "L_Arm" : "L_Leg";
  return single("Injury_" + std::to_string(n), bone,
                {"Injury_" + std::to_string(n), around(at.x, at.y, 40, 40), [at](cairo_t* cr) {
                   mew::art::ellipsePath(cr, at.x, at.y, 32, 26);
                   setColour(cr, hex(0xFF9A9A, 0.55));
                   cairo_fill(cr);
                   for (int k = -1; k <= 1; ++k) {
                     // Each scratch falls 16 units over a length of 40. Successive ones are
                     // shifted 4 to the right and 12 up, so the three stay parallel.
                     cairo_move_to(cr, at.x - 20 + k * 4, at.y + 14 + k * 12);
                     cairo_line_to(cr, at.x + 20 + k * 4, at.y - 2 + k * 12);
                   }
                   strokePath(cr, hex(0xE0475E), 7);
                 }});
}

// ---- Head and face.

Slot ear(int s) {
  // -1 for the left ear and +1 for the right. The outline is written once for positive x and
  // multiplied by this.
  const double m = -mirror(s);  // x sign of this side
  // Builds the ear outline, drawn in by `shrink`. At 0 the tip is at (236, 1168); at 34 it moves
  // to (225.8, 1113.6) and the start of the base from x = 95 to 139.2. The tip gives way most,
  // which leaves a wider fur border there.
  auto earPath = [m](cairo_t* cr, double shrink) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, m * (95 + shrink * 1.3), 1020 - shrink * 0.3);
    cairo_curve_to(cr, m * (150 + shrink * 0.6), 1110 - shrink, m * (198 + shrink * 0.2), 1160 - shrink * 1.2,
                   m * (236 - shrink * 0.3), 1168 - shrink * 1.6);
    cairo_curve_to(cr, m * (262 - shrink), 1150 - shrink * 1.2, m * (276 - shrink * 1.2), 1040,
                   m * (272 - shrink * 1.4), 930 + shrink * 0.6);
    cairo_close_path(cr);
  };
  // The box is chosen by side instead of being multiplied by m, because mirroring would swap its
  // left and right limits.
  return single(std::string(kSide[s]) + "Ear", std::string(kSide[s]) + "Ear",
                {std::string(kSide[s]) + "Ear",
                 {m < 0 ? -290.0 : 80.0, 910, m < 0 ? -80.0 : 290.0, 1182},
                 [=](cairo_t* cr) {
                   softFill(
                       cr, [&] { earPath(cr, 0); }, kFur, kLine);
                   // The inner ear is the same outline at shrink 34, filled flat and without a
                   // line.
                   earPath(cr, 34);
                   setColour(cr, kInnerEar);
                   cairo_fill(cr);
                 }});
}

Slot head() {
  return single("Head", "head", {"Head", {-320, 570, 320, 1070}, [](cairo_t* cr) {
                                   // Cheek fluff on each side, behind the face.
                                   for (int s = -1; s <= 1; s += 2) {
                                     // Drawn before the head so that the head's fill covers the
                                     // inner part of each tuft, including the straight edge that
                                     // closes it. Only the zigzag tips are meant to show.
                                     cairo_move_to(cr, s * 280, 770);
                                     cairo_line_to(cr, s * 318, 736);
                                     cairo_line_to(cr, s * 286, 720);
                                     cairo_line_to(cr, s * 308, 694);
                                     cairo_line_to(cr, s * 250, 670);
                                     cairo_close_path(cr);
                                     fillOutline(cr, kFur, kLine);
                                   }
                                   softFill(
                                       cr, [&] { headPath(cr); }, kFur, kLine);
                                   // Forehead stripes.
                                   cairo_move_to(cr, 0, 1042);
                                   cairo_line_to(cr, 0, 990);
                                   cairo_move_to(cr, -48, 1036);
                                   cairo_line_to(cr, -40, 996);
                                   cairo_move_to(cr, 48, 1036);
                                   cairo_line_to(cr, 40, 996);
                                   strokePath(cr, kFurDark, 14);
                                   // Muzzle: two cream pads around the mouth.
                                   for (int s = -1; s <= 1; s += 2) {
                                     // Each pad is 66 wide to either side of its centre at 40 or
                                     // -40, so the two overlap from -26 to 26 and leave no gap of
                                     // fur under the nose.
                                     mew::art::ellipsePath(cr, s * 40, 742, 66, 48);
                                     setColour(cr, kCream);
                                     cairo_fill(cr);
                                   }
                                   // Blush.
                                   for (int s = -1; s <= 1; s += 2) {
                                     mew::art::ellipsePath(cr, s * 188, 762, 46, 26);
                                     setColour(cr, kBlush);
                                     cairo_fill(cr);
                                   }
                                 }});
}

namespace {

void eyeWhite(cairo_t* cr, Vec c) {
  mew::art::ellipsePath(cr, c.x, c.y, 60, 68);
  fillOutline(cr, pal::White, kLine);
}

// Paints the coloured part of an eye with its sparkles. `dy` shifts everything together, so a
// lowered gaze keeps its highlights in place on the iris.
void iris(cairo_t* cr, Vec c, double dy) {
  mew::art::ellipsePath(cr, c.x, c.y + dy, 45, 53);
  // The gradient runs from the top of the iris to its bottom: dark for the first 55%, then
  // blending into kIris at the lower rim.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y + dy + 53, 0, c.y + dy - 53);
  cairo_pattern_add_color_stop_rgb(g, 0.0, kEyeDark.r, kEyeDark.g, kEyeDark.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, kEyeDark.r, kEyeDark.g, kEyeDark.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, kIris.r, kIris.g, kIris.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Sparkles: a big one up and out, a small one down and in.
  mew::art::circlePath(cr, c.x + 16, c.y + dy + 20, 16);
  // The sparkle offsets are not mirrored, so both eyes catch the light on the same side. The white
  // stays set for the second sparkle.
  setColour(cr, pal::White);
  cairo_fill(cr);
  mew::art::circlePath(cr, c.x - 15, c.y + dy - 20, 7);
  cairo_fill(cr);
}

}  // namespace

// Holds four forms of one eye under the names that eyes() in KittenAnimations puts together from
// form and side. The open form is only the white: its iris comes from the pupil() slot, which the
// animations hide for the other forms. The sad form therefore paints an iris of its own.
Slot eye(int s) {
  const Vec c = kEye[s];
  const std::string side = s == 0 ? "L" : "R";
  const double out = s == 0 ? -1 : 1;  // toward the outer corner
  Slot slot{std::string(kSide[s]) + "Eye", std::string(kSide[s]) + "Eye", {}, "Eye_Open_" + side};
  slot.attachments.push_back(
      {"Eye_Open_" + side, around(c.x, c.y, 70, 78), [c](cairo_t* cr) { eyeWhite(cr, c); }});
  slot.attachments.push_back({"Eye_Closed_" + side, around(c.x, c.y, 72, 50), [c, out](cairo_t* cr) {
                                // A resting eye: a downward curve with two lashes at the outer end.
                                cairo_move_to(cr, c.x - 52, c.y + 6);
                                // A curve with both handles level goes three quarters of the way
                                // to them: the middle lies at c.y - 19.5, well below the ends at
                                // c.y + 6, which gives a lid at rest.
                                cairo_curve_to(cr, c.x - 26, c.y - 28, c.x + 26, c.y - 28, c.x + 52, c.y + 6);
                                cairo_move_to(cr, c.x + out * 44, c.y - 6);
                                cairo_line_to(cr, c.x + out * 62, c.y - 22);
                                strokePath(cr, kEyeDark, 11);
                              }});
  slot.attachments.push_back({"Eye_Happy_" + side, around(c.x, c.y, 72, 50), [c](cairo_t* cr) {
                                // A smiling eye: an upward arch.
                                cairo_move_to(cr, c.x - 50, c.y - 16);
                                // The handles are above the ends this time, so the middle rises to
                                // c.y + 21.5, 37.5 higher than the corners.
                                cairo_curve_to(cr, c.x - 28, c.y + 34, c.x + 28, c.y + 34, c.x + 50,
                                               c.y - 16);
                                strokePath(cr, kEyeDark, 13);
                              }});
  slot.attachments.push_back({"Eye_Sad_" + side, around(c.x, c.y, 72, 80), [c, out](cairo_t* cr) {
                                eyeWhite(cr, c);
                                cairo_save(cr);
                                mew::art::ellipsePath(cr, c.x, c.y, 60, 68);
                                cairo_clip(cr);
                                // Looks down by 14 and inwards by 4. The clip to the eye white
                                // trims whatever the shifted iris would push over the rim.
                                iris(cr, {c.x - out * 4, c.y}, -14);
                                // A watery rim along the bottom.
                                mew::art::ellipsePath(cr, c.x, c.y - 58, 52, 16);
                                setColour(cr, hex(0xBFE9FF, 0.85));
                                cairo_fill(cr);
                                // The upper lid droops toward the outer corner.
                                cairo_move_to(cr, c.x - 80, c.y + 90);
                                cairo_line_to(cr, c.x + 80, c.y + 90);
                                // The lid's edge is 10 above the eye's centre at the outer corner
                                // and 40 at the inner one, for either eye. Everything above that
                                // slope is covered in fur colour, up to the clip.
                                cairo_line_to(cr, c.x + 80, c.y + (out > 0 ? 10 : 40));
                                cairo_line_to(cr, c.x - 80, c.y + (out > 0 ? 40 : 10));
                                cairo_close_path(cr);
                                setColour(cr, kFur);
                                cairo_fill_preserve(cr);
                                cairo_restore(cr);
                                cairo_save(cr);
                                mew::art::ellipsePath(cr, c.x, c.y, 60 + kLine, 68 + kLine);
                                cairo_clip(cr);
                                // Traces the slope of the lid again as a dark line. The heights 10
                                // and 40 must match those of the fill, or fur shows on the wrong
                                // side of the line.
                                cairo_move_to(cr, c.x + 80, c.y + (out > 0 ? 10 : 40));
                                cairo_line_to(cr, c.x - 80, c.y + (out > 0 ? 40 : 10));
                                strokePath(cr, pal::Outline, kLine);
                                cairo_restore(cr);
                              }});
  return slot;
}

// The iris has a slot and bone of its own so that the gaze can slide over a still eye white;
// Eyes_Moving shifts it by up to 14. The box leaves 3 units around the iris radii of 45 and 53.
Slot pupil(int s) {
  const Vec c = kEye[s];
  const std::string side = s == 0 ? "L" : "R";
  return single(std::string(kSide[s]) + "Pupil", std::string(kSide[s]) + "Pupil",
                {"Pupil_" + side, around(c.x, c.y, 48, 56), [c](cairo_t* cr) { iris(cr, c, 0); }});
}

Slot brow(int s) {
  const Vec c = kEye[s];
  const double out = s == 0 ? -1 : 1;
  const std::string side = s == 0 ? "L" : "R";
  // An empty setup attachment means that no brow shows until an animation asks for it, as idle_Sad
  // does. The brow hangs on the head bone and has no movement of its own.
  Slot slot{std::string(kSide[s]) + "Brow", "head", {}, ""};
  slot.attachments.push_back({"Brow_Sad_" + side, around(c.x, c.y + 100, 60, 40), [c, out](cairo_t* cr) {
                                // Worried brows: the inner ends raised.
                                cairo_move_to(cr, c.x + out * 46, c.y + 84);
                                cairo_line_to(cr, c.x - out * 40, c.y + 116);
                                strokePath(cr, kFurDark, 16);
                              }});
  return slot;
}

Slot tear(int s) {
  const Vec c = kTear[s];
  const std::string side = s == 0 ? "L" : "R";
  // Hidden in the setup pose like the brows, but on its own bone, because idle_Sad moves each tear
  // down the cheek.
  Slot slot{std::string(kSide[s]) + "Tear", std::string(kSide[s]) + "Tear", {}, ""};
  slot.attachments.push_back({"Tear_" + side, around(c.x, c.y, 22, 32), [c](cairo_t* cr) {
                                cairo_move_to(cr, c.x, c.y + 26);
                                cairo_curve_to(cr, c.x + 6, c.y + 10, c.x + 17, c.y - 2, c.x + 17, c.y - 12);
                                // The negative direction takes the arc from the right side through
                                // the bottom to the left, down to c.y - 29. A plain cairo_arc
                                // between the same angles would go over the top and cut through
                                // the drop.
                                cairo_arc_negative(cr, c.x, c.y - 12, 17, 0, kPi);
                                cairo_curve_to(cr, c.x - 17, c.y - 2, c.x - 6, c.y + 10, c.x, c.y + 26);
                                cairo_close_path(cr);
                                fillOutline(cr, hex(0x9FDcFF), 3.5);
                                mew::art::circlePath(cr, c.x - 5, c.y - 8, 5);
                                setColour(cr, pal::White);
                                cairo_fill(cr);
                              }});
  return slot;
}

Slot nose() {
  const Vec n = kNose;
  // The nose uses the head bone directly, so it cannot move on its own. The broad edge is at the
  // top and the point is 16 below the centre, where the line from philtrum() takes over.
  return single("Nose", "head",
                {"Nose", around(n.x, n.y, 36, 28), [n](cairo_t* cr) {
                   cairo_move_to(cr, n.x - 26, n.y + 12);
                   cairo_curve_to(cr, n.x - 26, n.y + 20, n.x + 26, n.y + 20, n.x + 26, n.y + 12);
                   cairo_curve_to(cr, n.x + 24, n.y + 2, n.x + 6, n.y - 16, n.x, n.y - 16);
                   cairo_curve_to(cr, n.x - 6, n.y - 16, n.x - 24, n.y + 2, n.x - 26, n.y + 12);
                   cairo_close_path(cr);
                   fillOutline(cr, kNoseColour, 4.5);
                   mew::art::ellipsePath(cr, n.x - 8, n.y + 8, 8, 4);
                   setColour(cr, withAlpha(pal::White, 0.8));
                   cairo_fill(cr);
                 }});
}

// No kitten animation keys this slot, so playing one neither shows nor hides the dirt. single()
// makes it visible in the setup pose.
Slot noseDirt() {
  return single("Nose_Dirt", "head", {"Nose_Dirt", around(kNose.x + 4, kNose.y, 70, 46), [](cairo_t* cr) {
                                        smudge(cr, {kNose.x + 4, kNose.y}, 120, 70, hex(0x9C7348), 3);
                                      }});
}

namespace {

// The little line from the nose down to the mouth, then the two arcs of a cat's mouth.
void philtrum(cairo_t* cr) {
  // Only adds to the path and leaves the stroke to the caller, so it can share one with
  // catMouth(). It starts 2 above the nose's point and ends exactly where the two mouth arcs meet.
  cairo_move_to(cr, kMouth.x, kNose.y - 14);
  cairo_line_to(cr, kMouth.x, kMouth.y + 4);
}

// Adds two hanging arcs that meet at the middle; the caller strokes them. `width` is the reach to
// each side and `drop` the depth of the handles: 40 and 22 make each arc sag about 16 below the
// meeting point.
void catMouth(cairo_t* cr, double width, double drop) {
  const double x = kMouth.x, y = kMouth.y + 4;
  cairo_move_to(cr, x - width, y + 4);
  cairo_curve_to(cr, x - width * 0.8, y - drop, x - width * 0.1, y - drop, x, y);
  cairo_curve_to(cr, x + width * 0.1, y - drop, x + width * 0.8, y - drop, x + width, y + 4);
}

// Paints a whole oval mouth with its tongue, and so unlike philtrum() and catMouth() it leaves no
// path behind. A line meant to be stroked must be finished before this is called.
void openMouth(cairo_t* cr, double rx, double ry, double cy) {
  mew::art::ellipsePath(cr, kMouth.x, cy, rx, ry);
  fillOutline(cr, kMouthDark, 5);
  cairo_save(cr);
  mew::art::ellipsePath(cr, kMouth.x, cy, rx, ry);
  cairo_clip(cr);
  // The tongue's centre is 0.75 ry below the mouth's, so much of it hangs out and is clipped. Its
  // top ends at cy - 0.2 ry; with ry = 32 that is 6.4 below the middle.
  mew::art::ellipsePath(cr, kMouth.x, cy - ry * 0.75, rx * 0.8, ry * 0.55);
  setColour(cr, kTongue);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// All mouth forms share one box and one bone, so switching between them needs no shift, and the
// scale keys on "mouth" in the eating animations apply to whichever form is showing.
Slot mouth() {
  const WorldBox box = around(kMouth.x, kMouth.y - 12, 70, 64);
  Slot slot{"Mouth", "mouth", {}, "Mouth_Smile"};
  slot.attachments.push_back({"Mouth_Smile", box, [](cairo_t* cr) {
                                // An open, happy mouth under the cat's curls.
                                cairo_move_to(cr, kMouth.x - 34, kMouth.y - 6);
                                cairo_curve_to(cr, kMouth.x - 30, kMouth.y - 58, kMouth.x + 30, kMouth.y - 58,
                                               kMouth.x + 34, kMouth.y - 6);
                                cairo_close_path(cr);
                                fillOutline(cr, kMouthDark, 5);
                                cairo_save(cr);
                                // The same outline is built again because the fill has used up the
                                // first one; now it clips the tongue. Change both copies together
                                // or the tongue will stray from the mouth.
                                cairo_move_to(cr, kMouth.x - 34, kMouth.y - 6);
                                cairo_curve_to(cr, kMouth.x - 30, kMouth.y - 58, kMouth.x + 30, kMouth.y - 58,
                                               kMouth.x + 34, kMouth.y - 6);
                                cairo_close_path(cr);
                                cairo_clip(cr);
                                mew::art::ellipsePath(cr, kMouth.x, kMouth.y - 48, 26, 18);
                                setColour(cr, kTongue);
                                cairo_fill(cr);
                                cairo_restore(cr);
                                philtrum(cr);
                                catMouth(cr, 40, 22);
                                strokePath(cr, pal::Outline, 6);
                              }});
  slot.attachments.push_back({"Mouth_Neutral", box, [](cairo_t* cr) {
                                philtrum(cr);
                                catMouth(cr, 36, 20);
                                strokePath(cr, pal::Outline, 6);
                              }});
  slot.attachments.push_back({"Mouth_Sad", box, [](cairo_t* cr) {
                                philtrum(cr);
                                strokePath(cr, pal::Outline, 6);
                                cairo_move_to(cr, kMouth.x - 30, kMouth.y - 30);
                                // The handles lie above the ends, so the line arches up from
                                // kMouth.y - 30 to kMouth.y - 12 in the middle. The philtrum was
                                // stroked separately because this line is thicker.
                                cairo_curve_to(cr, kMouth.x - 16, kMouth.y - 6, kMouth.x + 16, kMouth.y - 6,
                                               kMouth.x + 30, kMouth.y - 30);
                                strokePath(cr, pal::Outline, 7);
                              }});
  slot.attachments.push_back({"Mouth_Open", box, [](cairo_t* cr) {
                                openMouth(cr, 30, 32, kMouth.y - 26);
                                // Drawn after the mouth this time: the oval's top is at kMouth.y +
                                // 6 and the line ends at kMouth.y + 4, so it just crosses the
                                // upper rim.
                                philtrum(cr);
                                strokePath(cr, pal::Outline, 6);
                              }});
  slot.attachments.push_back({"Mouth_Chew", box, [](cairo_t* cr) {
                                philtrum(cr);
                                // Wider and flatter than the smile's arcs, as if the cheeks were
                                // full. Eating_3 alternates this form with Mouth_Open.
                                catMouth(cr, 48, 12);
                                strokePath(cr, pal::Outline, 7);
                              }});
  slot.attachments.push_back({"Mouth_Sip", box, [](cairo_t* cr) {
                                philtrum(cr);
                                // The line is stroked before openMouth() starts the oval, so that
                                // it is painted in its own width and does not become part of the
                                // filled shape.
                                strokePath(cr, pal::Outline, 6);
                                openMouth(cr, 14, 12, kMouth.y - 12);
                              }});
  slot.attachments.push_back({"Mouth_Sleep", box, [](cairo_t* cr) {
                                philtrum(cr);
                                catMouth(cr, 26, 14);
                                strokePath(cr, pal::Outline, 5.5);
                                openMouth(cr, 10, 9, kMouth.y - 26);
                              }});
  return slot;
}

Slot mouthDirt() {
  return single("Mouth_Dirt", "head",
                {"Mouth_Dirt", around(kMouth.x, kMouth.y - 14, 110, 64), [](cairo_t* cr) {
                   smudge(cr, {kMouth.x - 30, kMouth.y - 8}, 110, 60, hex(0xD08A3A), 5);
                   // Two overlapping stains with different tints and seeds, one to each side of
                   // the mouth, so that the mess looks uneven.
                   smudge(cr, {kMouth.x + 40, kMouth.y - 22}, 90, 50, hex(0xC9783A), 9);
                 }});
}

Slot whiskers() {
  return single("Whiskers", "head", {"Whiskers", {-350, 690, 350, 800}, [](cairo_t* cr) {
                                       for (int s = -1; s <= 1; s += 2) {
                                         for (int k = 0; k < 3; ++k) {
                                           // Roots are 20 apart, and the ends spread further with
                                           // k: the first whisker finishes 10 above its root, the
                                           // second 16 below. That makes a fan instead of parallel
                                           // lines.
                                           const double y0 = 756 - k * 20;
                                           cairo_move_to(cr, s * 150, y0);
                                           cairo_curve_to(cr, s * 230, y0 + 14 - k * 10, s * 290,
                                                          y0 + 16 - k * 18, s * 338, y0 + 10 - k * 26);
                                         }
                                       }
                                       strokePath(cr, pal::Outline, 4.5);
                                     }});
}

Slot shampoo() {
  // A cloud of foam bubbles on the crown.
  return single("Shampoo_Liquid", "head",
                {"Shampoo_Liquid", {-260, 930, 260, 1130}, [](cairo_t* cr) {
                   // Each row is the centre x, centre y and radius of a bubble. All of them go
                   // into one path, so the cloud is filled and outlined in a single call.
                   const double b[][3] = {{-190, 990, 48}, {-120, 1040, 62}, {-30, 1062, 66},
                                          {60, 1058, 62},  {150, 1030, 56},  {205, 980, 44},
                                          {-70, 990, 50},  {90, 990, 50},    {0, 1000, 54}};
                   for (const auto& c : b) mew::art::circlePath(cr, c[0], c[1], c[2]);
                   fillOutline(cr, hex(0xF4FBFF), kLine);
                   for (const auto& c : b) {
                     // The glint sits up and to the left and scales with its bubble: for radius 50
                     // it is offset by 17.5 each way and has a radius of 11.
                     mew::art::circlePath(cr, c[0] - c[2] * 0.35, c[1] + c[2] * 0.35, c[2] * 0.22);
                     setColour(cr, hex(0xC9ECFF));
                     cairo_fill(cr);
                   }
                 }});
}

// ---- Arms: upper arm and forearm with its paw.

Slot armLine(int s) {
  // The arm ends at the very point where forearmPath() begins, so the rounded ends of both cover
  // the elbow. armFill() must use the same points and width.
  const Vec a = kShoulder[s], b = kElbow[s];
  return single(std::string(kSide[s]) + "Arm_Line", std::string(kSide[s]) + "Arm",
                {std::string(kSide[s]) + "Arm_Line", capsuleBox(a, b, kArmWidth, kLine + 2),
                 [=](cairo_t* cr) { lineOf(cr, [&] { capsulePath(cr, a, b, kArmWidth); }); }});
}

namespace {
// Adds the forearm and the round paw to one path, used by both silhouette and fill so that they
// cannot drift apart. The capsule stops 14 above the paw's centre and 3% nearer the middle line,
// and the circle covers its end.
void forearmPath(cairo_t* cr, int s) {
  capsulePath(cr, kElbow[s], {kPaw[s].x * 0.97, kPaw[s].y + 14}, kForearmWidth);
  mew::art::circlePath(cr, kPaw[s].x, kPaw[s].y, kPawRadius);
}
WorldBox forearmBox(int s, double extra) {
  WorldBox b = capsuleBox(kElbow[s], kPaw[s], kForearmWidth, extra);
  // The paw is measured apart from the forearm, so the capsule's box is extended to the paw's full
  // radius at the left, right and bottom. The top is left to the capsule, which relies on the paw
  // hanging below the elbow.
  b.x0 = std::min(b.x0, kPaw[s].x - kPawRadius - extra);
  b.x1 = std::max(b.x1, kPaw[s].x + kPawRadius + extra);
  b.y0 = std::min(b.y0, kPaw[s].y - kPawRadius - extra);
  return b;
}
}  // namespace

Slot forearmLine(int s) {
  return single(std::string(kSide[s]) + "Forearm_Line", std::string(kSide[s]) + "Forearm",
                {std::string(kSide[s]) + "Forearm_Line", forearmBox(s, kLine + 2),
                 [=](cairo_t* cr) { lineOf(cr, [&] { forearmPath(cr, s); }); }});
}

Slot armFill(int s) {
  const Vec a = kShoulder[s], b = kElbow[s];
  return single(std::string(kSide[s]) + "Arm", std::string(kSide[s]) + "Arm",
                {std::string(kSide[s]) + "Arm", capsuleBox(a, b, kArmWidth, 2), [=](cairo_t* cr) {
                   capsulePath(cr, a, b, kArmWidth);
                   setColour(cr, kFur);
                   cairo_fill(cr);
                   // Shaded like the legs: faded at shoulder and elbow, with the side chosen so
                   // that a hanging arm is darker toward the body.
                   limbShade(cr, a, b, kArmWidth, true, true, s == 0 ? 1 : -1);
                 }});
}

Slot forearmFill(int s) {
  return single(std::string(kSide[s]) + "Forearm", std::string(kSide[s]) + "Forearm",
                {std::string(kSide[s]) + "Forearm", forearmBox(s, 2), [=](cairo_t* cr) {
                   forearmPath(cr, s);
                   setColour(cr, kFur);
                   cairo_fill(cr);
                   // These end points repeat the capsule from forearmPath(); if one changes, the
                   // shade no longer follows the limb. The paw's circle lies outside this shading
                   // except where the two overlap.
                   limbShade(cr, kElbow[s], {kPaw[s].x * 0.97, kPaw[s].y + 14}, kForearmWidth, true, true,
                             s == 0 ? 1 : -1);
                   // Cream paw with toe lines.
                   mew::art::circlePath(cr, kPaw[s].x, kPaw[s].y - 4, kPawRadius * 0.78);
                   setColour(cr, kCream);
                   cairo_fill(cr);
                   // The toes point downwards, turned 0.35 rad (20 degrees) outwards: about -110
                   // degrees for the left paw and -70 for the right.
                   toes(cr, {kPaw[s].x, kPaw[s].y}, kPawRadius, -kPi / 2 + (s == 0 ? -0.35 : 0.35));
                 }});
}

}  // namespace mew::kitten::parts
