/*
 * Draws the kitten's clothes and offers them as slots, ten for each name prefix. Building a slot
 * only stores a box and a drawing function; the painting happens later, when the page images are
 * written. A drawing function looks up the item's colours, then typically fills a silhouette with
 * its outline, clips to that silhouette and lays pattern, trim and details over it. Cairo's fill,
 * stroke and clip use up the path, so silhouettes live in small functions that are called again
 * for each step. Coordinates are skeleton space, y up, and paint order decides what covers what.
 */
#include "assets/kitten/Wardrobe.h"

#include <cmath>
#include <functional>

#include "assets/common/Shapes.h"
#include "assets/kitten/KittenArt.h"
#include "assets/kitten/KittenShape.h"

namespace mew::kitten::wardrobe {

using mew::art::fillOutline;
using mew::art::hex;
using mew::art::mix;
using mew::art::setColour;
using mew::art::strokePath;
using mew::art::withAlpha;
using mew::kitten::parts::softFill;
namespace pal = mew::art::pal;
using namespace mew::kitten::shape;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double L = kLine;

// Ten looks per family. Item n of a family is entry n - 1.
const Look kTops[10] = {
    {pal::Pink, pal::White, pal::Rose, Pattern::Stripes},
    {pal::Sky, pal::White, pal::Blue, Pattern::Dots},
    {pal::Butter, pal::Orange, pal::Lemon, Pattern::Stars},
    {pal::Mint, pal::Leaf, pal::Green, Pattern::Plain},
    {pal::Lilac, pal::Rose, pal::Lavender, Pattern::Hearts},
    {pal::Coral, pal::White, hex(0xE9726B), Pattern::Checks},
    {pal::Aqua, pal::White, hex(0x5FC9C4), Pattern::Zigzag},
    {pal::Peach, pal::Rose, pal::Orange, Pattern::Flowers},
    {pal::White, pal::Rose, pal::Lavender, Pattern::Rainbow},
    {hex(0x7C8CE0), pal::White, hex(0x5E6CC4), Pattern::Fish},
};
// The order matters beyond the colours: drawBottom picks skirts, tutu, stitching and straps by
// item number, and KittenRig takes the overalls out of the slot list by index 7.
const Look kBottoms[10] = {
    {hex(0x8FB8EE), hex(0xD6E8FF), hex(0x6F98D8), Pattern::Plain},
    {pal::Pink, pal::White, pal::Rose, Pattern::Dots},
    {pal::Mint, pal::White, pal::Green, Pattern::Stripes},
    {pal::Lilac, pal::White, pal::Lavender, Pattern::Plain},
    {pal::Lemon, pal::White, pal::Orange, Pattern::Stars},
    {pal::Coral, pal::White, hex(0xE9726B), Pattern::Checks},
    {pal::Aqua, pal::White, hex(0x5FC9C4), Pattern::Zigzag},
    {pal::Orange, pal::Lemon, hex(0xF09A4A), Pattern::Hearts},
    {pal::Lavender, pal::Butter, hex(0x9A80DE), Pattern::Flowers},
    {pal::Green, pal::Butter, pal::Leaf, Pattern::Stripes},
};
// Items 3, 7 and 9 are drawn as boots and the details also go by item number, so moving a row
// gives its colours to another kind of shoe.
const Look kShoes[10] = {
    {pal::Rose, pal::White, pal::White, Pattern::Plain},
    {hex(0xE0475E), pal::White, hex(0xB83249), Pattern::Plain},
    {pal::Brown, pal::Cream, hex(0x8F6443), Pattern::Plain},
    {pal::Aqua, pal::White, pal::Cream, Pattern::Plain},
    {pal::Blue, pal::White, pal::White, Pattern::Stars},
    {pal::Pink, pal::White, pal::Cream, Pattern::Plain},
    {pal::Lemon, pal::Orange, hex(0xE9B840), Pattern::Dots},
    {pal::Lilac, pal::Rose, pal::Lavender, Pattern::Plain},
    {pal::Green, pal::White, pal::White, Pattern::Plain},
    {pal::Lavender, pal::Lemon, pal::White, Pattern::Stars},
};
// The lens colours carry an alpha between 0.3 and 0.75, so the eyes drawn beneath stay visible.
// drawSpecs reads the pattern only to find the rainbow pair; the heart and star lenses are chosen
// by item number.
const Look kSpecs[10] = {
    {hex(0xBFE9FF, 0.35), pal::White, hex(0xE0475E), Pattern::Plain},
    {hex(0xFFB7CF, 0.4), pal::White, pal::Rose, Pattern::Hearts},
    {hex(0xFFF0A8, 0.4), pal::White, pal::Orange, Pattern::Stars},
    {hex(0xD9F5FF, 0.3), pal::White, hex(0x5E6CC4), Pattern::Plain},
    {hex(0x3A2A48, 0.75), pal::White, pal::Outline, Pattern::Plain},
    {hex(0xE8DCFF, 0.35), pal::White, pal::Lavender, Pattern::Plain},
    {hex(0xC9F2D9, 0.35), pal::White, pal::Leaf, Pattern::Plain},
    {hex(0xFFE0C8, 0.35), pal::White, pal::Orange, Pattern::Plain},
    {hex(0xFFFFFF, 0.3), pal::White, pal::Rose, Pattern::Rainbow},
    {hex(0x9FE0FF, 0.5), pal::White, pal::Aqua, Pattern::Plain},
};
// Only items 1, 3, 8 and 10 have their pattern painted by drawCap. The beanie asks for stripes
// itself and the flower crown draws its own flowers.
const Look kCaps[10] = {
    {pal::Blue, pal::White, hex(0x5FA8DE), Pattern::Plain},
    {pal::Rose, pal::White, pal::White, Pattern::Stripes},
    {pal::Mint, pal::Lemon, pal::Pink, Pattern::Dots},
    {pal::Lemon, pal::Rose, pal::Orange, Pattern::Plain},
    {hex(0xE0475E), pal::White, hex(0xB83249), Pattern::Plain},
    {pal::Butter, pal::Rose, hex(0xE9C97A), Pattern::Plain},
    {hex(0x6F6AB8), pal::Pink, hex(0x55509A), Pattern::Plain},
    {pal::Pink, pal::White, pal::Rose, Pattern::Dots},
    {pal::Leaf, pal::Pink, pal::Green, Pattern::Flowers},
    {pal::Lemon, pal::White, pal::Orange, Pattern::Stars},
};
// drawNecklace paints the pattern on items 4, 7 and 10 only. The other items get their beads,
// flowers or pendants from code chosen by item number.
const Look kNecklaces[10] = {
    {pal::White, pal::Cream, pal::Lilac, Pattern::Plain},
    {hex(0xE0475E), pal::Lemon, hex(0xB83249), Pattern::Plain},
    {pal::Rose, pal::Pink, pal::Lemon, Pattern::Hearts},
    {hex(0x7C8CE0), pal::White, hex(0x5E6CC4), Pattern::Dots},
    {pal::Pink, pal::Lemon, pal::Green, Pattern::Flowers},
    {pal::Lemon, pal::White, pal::Orange, Pattern::Stars},
    {pal::Coral, pal::White, hex(0xE9726B), Pattern::Stripes},
    {pal::White, pal::Rose, pal::Lavender, Pattern::Rainbow},
    {pal::Aqua, pal::White, pal::Blue, Pattern::Fish},
    {pal::Mint, pal::White, pal::Leaf, Pattern::Dots},
};

// Wraps the item number round the table: 1 gives index 0, 10 gives 9, 11 gives 0 again and 0 gives
// 9. This holds for n from -9 upwards; below that the remainder turns negative.
const Look& entry(const Look (&table)[10], int n) { return table[(n - 1 + 10) % 10]; }

void upStar(cairo_t* cr, double x, double y, double r, Rgba c, double line) {
  mew::art::star(cr, x, y, r, c, line, 180);  // 180: a tip up in this y-up space
}

// Builds a path that was designed y-down (hearts) at (x, y) in the y-up space.
template <typename Fn>
void flipped(cairo_t* cr, double x, double y, Fn&& path) {
  // Restoring undoes the mirroring but not the path, since cairo fixes points when they are added
  // and does not save the path with the state. The caller can therefore fill or outline the shape
  // afterwards in the normal space.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, -1);
  path(cr);
  cairo_restore(cr);
}

// The fish faces right. With s = 20 its body reaches 20 units to the right of x and its tail 30 to
// the left, so (x, y) is the middle of the body and not of the whole fish.
void fish(cairo_t* cr, double x, double y, double s, Rgba c) {
  mew::art::ellipsePath(cr, x, y, s, s * 0.55);
  cairo_move_to(cr, x - s * 0.8, y);
  cairo_line_to(cr, x - s * 1.5, y + s * 0.55);
  cairo_line_to(cr, x - s * 1.5, y - s * 0.55);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

// Five petals 72 degrees apart, the first pointing up. Their centres lie 0.6 r out with radius
// 0.45 r, so the flower reaches slightly past r: 63 units for r = 60. They are filled as one path,
// so overlaps do not darken a translucent colour.
void flower(cairo_t* cr, double x, double y, double r, Rgba petal, Rgba centre) {
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * kPi / 5 + kPi / 2;
    mew::art::circlePath(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6, r * 0.45);
  }
  setColour(cr, petal);
  cairo_fill(cr);
  // Neighbouring petals meet about 0.21 r from the centre, so a middle of 0.32 r closes the gap
  // between them.
  mew::art::circlePath(cr, x, y, r * 0.32);
  setColour(cr, centre);
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------------
// Tops: the body silhouette above a hem, under the head; details by item.

void topPath(cairo_t* cr) {
  cairo_save(cr);
  // Grown by 5 so that the cloth lies just outside the fur. Outline, fill and clip all use this
  // same path and stay aligned.
  bodyPath(cr, 5);
  cairo_restore(cr);
}

// The hem is a curve around this height: its ends at x = ±260 lie at 318 and its middle dips to
// 294.
constexpr double kHem = 300;

void drawTop(cairo_t* cr, int n) {
  const Look& k = entry(kTops, n);
  const WorldBox area{-240, kHem - 20, 240, 640};
  // Clip the body silhouette to above the hem (a gentle smile curve).
  auto clipped = [&](const std::function<void()>& paint) {
    // Runs the given painting inside the area above the hem and then restores the state, so clips
    // or settings made by the painting do not leak out.
    cairo_save(cr);
    cairo_move_to(cr, -260, kHem + 18);
    cairo_curve_to(cr, -120, kHem - 14, 120, kHem - 14, 260, kHem + 18);
    cairo_line_to(cr, 260, 700);
    cairo_line_to(cr, -260, 700);
    cairo_close_path(cr);
    cairo_clip(cr);
    paint();
    cairo_restore(cr);
  };
  // Outline first (outside the silhouette), then the cloth.
  clipped([&] {
    cairo_save(cr);
    // Clips can only shrink, and the one just set ends at the hem. It is dropped here so that a
    // copy lowered by the outline's width can take its place, which leaves room for an outline
    // under the hem; the restore below brings the earlier clip back.
    cairo_reset_clip(cr);
    cairo_move_to(cr, -260, kHem + 18 - L);
    cairo_curve_to(cr, -120, kHem - 14 - L, 120, kHem - 14 - L, 260, kHem + 18 - L);
    cairo_line_to(cr, 260, 700);
    cairo_line_to(cr, -260, 700);
    cairo_close_path(cr);
    cairo_clip(cr);
    topPath(cr);
    setColour(cr, pal::Outline);
    // A stroke is centred on its path, so twice the width puts one full width outside. The fill
    // then darkens the inside too, and the cloth painted next covers everything but the rim and
    // the strip below the hem.
    cairo_set_line_width(cr, 2 * L);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  });
  clipped([&] {
    // Outline 0, because the dark shape beneath already provides it.
    softFill(
        cr, [&] { topPath(cr); }, k.base, 0);
    cairo_save(cr);
    topPath(cr);
    cairo_clip(cr);
    fillPattern(cr, k.pattern, k.accent, area);
    // Hem band.
    cairo_move_to(cr, -260, kHem + 18);
    cairo_curve_to(cr, -120, kHem - 14, 120, kHem - 14, 260, kHem + 18);
    // The band is centred on the hem curve and the clip removes the half below it, so about 17 of
    // the 34 units show.
    strokePath(cr, k.trim, 34);
    // Details on the chest.
    switch (n) {
      case 4:  // a hoodie's front pocket and drawstrings
        mew::art::roundedRectPath(cr, {-95, 330, 190, 90}, 30);
        fillOutline(cr, k.trim, 4);
        cairo_move_to(cr, -30, 590);
        cairo_line_to(cr, -36, 500);
        cairo_move_to(cr, 30, 590);
        cairo_line_to(cr, 36, 500);
        strokePath(cr, pal::White, 8);
        break;
      case 5:  // a big heart
        flipped(cr, 0, 450, [](cairo_t* c) { mew::art::heartPath(c, 0, 0, 110); });
        fillOutline(cr, k.accent, 4);
        break;
      case 10:  // a sailor's bow
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, 0, 560);
          cairo_line_to(cr, s * 50, 590);
          cairo_line_to(cr, s * 50, 530);
          cairo_close_path(cr);
        }
        fillOutline(cr, hex(0xE0475E), 4);
        mew::art::circlePath(cr, 0, 560, 13);
        fillOutline(cr, hex(0xE0475E), 4);
        break;
      default:  // three buttons
        // Of the items that get here, 1, 3, 7 and 9 have buttons, at y = 540, 470 and 400; items
        // 2, 6 and 8 stay bare.
        if (n % 2 == 1)
          for (int b = 0; b < 3; ++b) {
            mew::art::circlePath(cr, 0, 540 - b * 70, 11);
            fillOutline(cr, k.trim, 3.5);
          }
        break;
    }
    cairo_restore(cr);
  });
}

// Sleeves: the upper part of the upper arm, with a cuff.
void drawSleeve(cairo_t* cr, int side, int n) {
  // Sleeves use the same table as tops, so sleeve n matches top n.
  const Look& k = entry(kTops, n);
  const Vec a = kShoulder[side], e = kElbow[side];
  // The sleeve ends 62% of the way from shoulder to elbow and starts 12% behind the shoulder. On
  // the left side that runs from about (-125, 509) to (-189, 453.5).
  const Vec b{a.x + (e.x - a.x) * 0.62, a.y + (e.y - a.y) * 0.62};
  const Vec top{a.x - (e.x - a.x) * 0.12, a.y - (e.y - a.y) * 0.12};
  // 16 wider than the arm, so the cloth stands out 8 units on each side.
  auto path = [&] { capsulePath(cr, top, b, kArmWidth + 16); };
  // Cut the round end off at the cuff so the sleeve ends in a straight edge.
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  // (nx, ny) is the unit vector from shoulder to elbow. Turning it by 90 degrees gives (px, py),
  // the direction across the arm, which the clip and both cuff lines are built on.
  const double nx = std::cos(ang), ny = std::sin(ang);
  auto clipToCuff = [&] {
    const double px = -ny, py = nx;
    cairo_move_to(cr, b.x + px * 200, b.y + py * 200);
    cairo_line_to(cr, b.x - px * 200, b.y - py * 200);
    // The clip area reaches 400 units back from the cuff and 200 to each side, far more than the
    // sleeve needs, so the cuff is the only edge that cuts.
    cairo_line_to(cr, b.x - px * 200 - nx * 400, b.y - py * 200 - ny * 400);
    cairo_line_to(cr, b.x + px * 200 - nx * 400, b.y + py * 200 - ny * 400);
    cairo_close_path(cr);
    cairo_clip(cr);
  };
  cairo_save(cr);
  clipToCuff();
  // The outline runs round the whole capsule, but the clip removes it along with the round end,
  // which is why the cuff needs a line of its own at the end.
  softFill(cr, path, k.base, L);
  path();
  cairo_clip(cr);
  fillPattern(cr, k.pattern, k.accent, {a.x - 120, b.y - 120, a.x + 120, a.y + 120});
  // Cuff band.
  const double px = -ny, py = nx;
  cairo_move_to(cr, b.x + px * 80 - nx * 10, b.y + py * 80 - ny * 10);
  cairo_line_to(cr, b.x - px * 80 - nx * 10, b.y - py * 80 - ny * 10);
  // Centred 10 units before the cut and 22 wide, the band covers the last 21 units of the sleeve;
  // the clip trims the one unit that would stick out.
  strokePath(cr, k.trim, 22);
  // The clip has to go first, because half of the next line's width lies beyond the cut.
  cairo_restore(cr);
  // The cuff's outline.
  cairo_move_to(cr, b.x + px * (kArmWidth / 2 + 8 + L), b.y + py * (kArmWidth / 2 + 8 + L));
  cairo_line_to(cr, b.x - px * (kArmWidth / 2 + 8 + L), b.y - py * (kArmWidth / 2 + 8 + L));
  strokePath(cr, pal::Outline, L);
}

// ---------------------------------------------------------------------------------------------
// Bottoms: shorts or skirts over the hips.

void shortsPath(cairo_t* cr, double waist) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -214, waist);
  cairo_curve_to(cr, -120, waist + 14, 120, waist + 14, 214, waist);
  cairo_curve_to(cr, 232, 250, 200, 150, 170, 128);
  // The legs end at y = 128 and part at a notch that rises to 178 in the middle.
  cairo_line_to(cr, 30, 128);
  cairo_line_to(cr, 0, 178);
  cairo_line_to(cr, -30, 128);
  cairo_line_to(cr, -170, 128);
  cairo_curve_to(cr, -200, 150, -232, 250, -214, waist);
  cairo_close_path(cr);
}

// Flares from 212 units either side at the waist to 268 at y = 150, with a hem that sags to 126 in
// the middle.
void skirtPath(cairo_t* cr, double waist) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -212, waist);
  cairo_curve_to(cr, -120, waist + 14, 120, waist + 14, 212, waist);
  cairo_curve_to(cr, 236, 260, 262, 190, 268, 150);
  cairo_curve_to(cr, 130, 118, -130, 118, -268, 150);
  cairo_curve_to(cr, -262, 190, -236, 260, -212, waist);
  cairo_close_path(cr);
}

void drawBottom(cairo_t* cr, int n) {
  const Look& k = entry(kBottoms, n);
  // These four are skirts and the rest shorts, the overalls (item 8) among them. The choice also
  // decides between two leg cuffs and one hem band further down.
  const bool skirt = n == 2 || n == 4 || n == 6 || n == 9;
  // Higher than the hem of a top, which is at 294 in the middle, so a top drawn later covers the
  // waist and no fur shows between them.
  const double waist = 340;
  auto path = [&] { skirt ? skirtPath(cr, waist) : shortsPath(cr, waist); };
  softFill(cr, path, k.base, L);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  fillPattern(cr, k.pattern, k.accent, {-280, 100, 280, 380});
  if (n == 4) {
    // A tutu: layered scallops along the hem.
    for (int row = 0; row < 2; ++row)
      for (int i = -6; i <= 6; ++i) mew::art::circlePath(cr, i * 44.0, 150 + row * 50, 30);
    // Both rows are filled as one path. The circles are 44 apart with radius 30 and so overlap,
    // and separate fills would show the overlaps as brighter spots in the translucent white.
    setColour(cr, withAlpha(pal::White, 0.45));
    cairo_fill(cr);
  }
  if (!skirt) {
    // Cuffs at the legs.
    cairo_move_to(cr, -180, 140);
    cairo_line_to(cr, -26, 140);
    cairo_move_to(cr, 26, 140);
    cairo_line_to(cr, 180, 140);
    // Covers y from 127 to 153 and so meets the leg ends at 128; the clip keeps the bands from
    // spilling past the legs.
    strokePath(cr, k.trim, 26);
  } else {
    cairo_move_to(cr, -280, 150);
    cairo_curve_to(cr, -130, 118, 130, 118, 280, 150);
    strokePath(cr, k.trim, 28);
  }
  cairo_move_to(cr, -230, waist - 12);
  cairo_curve_to(cr, -120, waist + 2, 120, waist + 2, 230, waist - 12);
  // The band's centre line runs 12 units below the waist edge. At 28 wide it would pass the edge
  // by 2, which the clip cuts off.
  strokePath(cr, k.trim, 28);
  if (n == 8) {
    // Overall straps and buttons.
    for (int s = -1; s <= 1; s += 2) {
      mew::art::circlePath(cr, s * 95, waist - 30, 13);
      fillOutline(cr, pal::Lemon, 3.5);
    }
  }
  if (n == 1) {
    // Denim stitching.
    cairo_move_to(cr, 0, waist - 20);
    cairo_line_to(cr, 0, 190);
    // Dashes of 12 with gaps of 10, running down the middle from y = 320 to 190, just above the
    // notch between the legs.
    const double dash[] = {12, 10};
    cairo_set_dash(cr, dash, 2, 0);
    strokePath(cr, k.accent, 4);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_restore(cr);
  // The trims were painted right up to the edge, so the silhouette is stroked once more on top to
  // give them a clean border.
  path();
  strokePath(cr, pal::Outline, L);
  if (n == 8) {
    // The straps rise to y = 600, far above the waist, so they can only be drawn once the clip is
    // gone. Both are stroked in the dark colour first and then 2 L narrower in the cloth's colour,
    // which leaves an edge of L on each side. The taller box for item 8 in slots makes room for
    // them.
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, s * 95, waist - 30);
      cairo_line_to(cr, s * 120, 600);
    }
    strokePath(cr, pal::Outline, 30 + 2 * L);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, s * 95, waist - 30);
      cairo_line_to(cr, s * 120, 600);
    }
    strokePath(cr, k.base, 30);
    for (int s = -1; s <= 1; s += 2) {
      mew::art::circlePath(cr, s * 95, waist - 20, 13);
      fillOutline(cr, pal::Lemon, 3.5);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Shoes: over the foot.

void drawShoe(cairo_t* cr, int side, int n) {
  const Look& k = entry(kShoes, n);
  const Vec f = kFoot[side];
  // Points away from the kitten's middle, so one set of offsets serves both feet as mirror images:
  // the toe cap sits at x = -112 on the left and 112 on the right.
  const double out = side == 0 ? -1 : 1;
  const bool boot = n == 3 || n == 7 || n == 9;
  // The toe cap and, for boots, the shaft: two sub-paths wound the same way so that they fill
  // (and are outlined) as one shape.
  auto upper = [&] {
    cairo_new_sub_path(cr);
    // With the foot at y = 54 a boot's shaft ends at 164 and a low shoe at 94.
    const double topY = boot ? f.y + 110 : f.y + 40;
    cairo_move_to(cr, f.x + 74, f.y - 10);
    cairo_curve_to(cr, f.x + 88, f.y + 30, f.x + 70, topY, f.x + 54, topY);
    cairo_line_to(cr, f.x - 54, topY);
    cairo_curve_to(cr, f.x - 70, topY, f.x - 88, f.y + 30, f.x - 74, f.y - 10);
    cairo_close_path(cr);
    mew::art::ellipsePath(cr, f.x + out * 6, f.y - 4, 88, 44);
  };
  softFill(cr, upper, k.base, L);
  cairo_save(cr);
  upper();
  // From here to the restore, paint stays inside the shoe, so the sole and the details may be
  // drawn larger than it.
  cairo_clip(cr);
  fillPattern(cr, k.pattern, k.accent, {f.x - 100, f.y - 60, f.x + 100, f.y + 130});
  // Sole.
  mew::art::ellipsePath(cr, f.x + out * 6, f.y - 40, 96, 20);
  // The ellipse lies between 60 and 20 units below the foot's centre, while the shoe ends 48 below
  // it, so the clip gives the sole the shoe's own lower edge.
  setColour(cr, k.trim);
  cairo_fill(cr);
  cairo_move_to(cr, f.x - 96, f.y - 24);
  cairo_line_to(cr, f.x + 96, f.y - 24);
  strokePath(cr, pal::Outline, 3.5);
  switch (n) {
    case 1:
    case 5:
    case 9:  // laces
      // Three slanting laces, 16 apart and each 10 lower at the right end. Item 9 is the boot of
      // this group and has them 30 higher, on its shaft.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, f.x - 22, f.y + 22 + i * 16 + (boot ? 30 : 0));
        cairo_line_to(cr, f.x + 22, f.y + 12 + i * 16 + (boot ? 30 : 0));
      }
      strokePath(cr, k.accent, 6);
      mew::art::ellipsePath(cr, f.x + out * 40, f.y - 2, 32, 22);
      setColour(cr, pal::White);
      cairo_fill(cr);
      break;
    case 2:  // a strap with a button
      cairo_move_to(cr, f.x - 70, f.y + 24);
      cairo_line_to(cr, f.x + 70, f.y + 24);
      strokePath(cr, mix(k.base, pal::Outline, 0.25), 16);
      mew::art::circlePath(cr, f.x + out * 50, f.y + 24, 9);
      fillOutline(cr, pal::Lemon, 3);
      break;
    case 6:  // a pompom slipper
      mew::art::circlePath(cr, f.x + out * 10, f.y + 22, 28);
      fillOutline(cr, pal::White, 4);
      break;
    case 8:  // a ballet flat's bow
      flipped(cr, f.x + out * 8, f.y + 24, [](cairo_t* c) { mew::art::heartPath(c, 0, 0, 34); });
      fillOutline(cr, k.accent, 3);
      break;
    // Items 3, 4, 7 and 10 have no detail beyond pattern and sole.
    default:
      break;
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Glasses over both eyes.

void lensPath(cairo_t* cr, int n, Vec c) {
  // The size the lens shapes are scaled from. Eyes are 112 from the middle, so a round lens leaves
  // 32 units on each side for the bridge. Items 1, 5 and 9 take the round default.
  const double r = 80;
  switch (n) {
    case 2:
      flipped(cr, c.x, c.y - 4, [r](cairo_t* x) { mew::art::heartPath(x, 0, 0, r * 2.05); });
      break;
    case 3:
      mew::art::starPath(cr, c.x, c.y, r * 1.15, r * 0.7, 5, 180);
      break;
    case 4:
      mew::art::roundedRectPath(cr, {c.x - r, c.y - r * 0.82, 2 * r, 1.64 * r}, 22);
      break;
    case 6: {  // cat-eye: lifted outer corners
      // The eye's side of the middle tells which way is outward, so the two lenses mirror each
      // other.
      const double out = c.x < 0 ? -1 : 1;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, c.x - out * r, c.y + 20);
      cairo_curve_to(cr, c.x - out * r, c.y + r, c.x + out * r * 0.6, c.y + r * 0.95, c.x + out * r * 1.15,
                     c.y + r * 0.95);
      cairo_curve_to(cr, c.x + out * r, c.y - r * 0.4, c.x + out * r * 0.4, c.y - r * 0.9,
                     c.x - out * r * 0.2, c.y - r * 0.85);
      cairo_curve_to(cr, c.x - out * r * 0.8, c.y - r * 0.8, c.x - out * r, c.y - 20, c.x - out * r,
                     c.y + 20);
      cairo_close_path(cr);
      break;
    }
    case 7:
      mew::art::ellipsePath(cr, c.x, c.y, r * 1.1, r * 0.78);
      break;
    case 8: {
      cairo_new_sub_path(cr);
      for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        // After the new sub-path there is no current point, so cairo treats the first line_to as a
        // move_to and the loop needs no special first step.
        cairo_line_to(cr, c.x + std::cos(a) * r, c.y + std::sin(a) * r);
      }
      cairo_close_path(cr);
      break;
    }
    case 10:
      mew::art::roundedRectPath(cr, {c.x - r * 1.05, c.y - r * 0.75, 2.1 * r, 1.5 * r}, 50);
      break;
    default:
      mew::art::circlePath(cr, c.x, c.y, r);
      break;
  }
}

void drawSpecs(cairo_t* cr, int n) {
  const Look& k = entry(kSpecs, n);
  const double frame = n == 10 ? 20 : 13;
  // Temples to the sides of the head, then the bridge.
  cairo_move_to(cr, kEye[0].x - 78, kEye[0].y + 14);
  cairo_line_to(cr, -292, kEye[0].y + 34);
  cairo_move_to(cr, kEye[1].x + 78, kEye[1].y + 14);
  cairo_line_to(cr, 292, kEye[1].y + 34);
  // Each bar is stroked twice, dark and then narrower in the frame's colour, leaving an edge of
  // 0.7 L on both sides. Both temples are outlined before either is coloured. They start 78 units
  // from the eye's centre, inside a round lens's radius of 80, so the frame drawn later hides
  // their ends.
  strokePath(cr, pal::Outline, (n == 10 ? 16 : 10) + 2 * L * 0.7);
  cairo_move_to(cr, kEye[0].x - 78, kEye[0].y + 14);
  cairo_line_to(cr, -292, kEye[0].y + 34);
  cairo_move_to(cr, kEye[1].x + 78, kEye[1].y + 14);
  cairo_line_to(cr, 292, kEye[1].y + 34);
  strokePath(cr, k.trim, n == 10 ? 16 : 10);
  // The bridge ends 40 units from the middle, just past the inner edge of a round lens at about
  // 33, so that the frame covers the joint. It must therefore be drawn before the lenses.
  cairo_move_to(cr, -40, kEye[0].y + 12);
  cairo_curve_to(cr, -20, kEye[0].y + 30, 20, kEye[0].y + 30, 40, kEye[0].y + 12);
  strokePath(cr, pal::Outline, frame * 0.8 + 2 * L * 0.7);
  cairo_move_to(cr, -40, kEye[0].y + 12);
  cairo_curve_to(cr, -20, kEye[0].y + 30, 20, kEye[0].y + 30, 40, kEye[0].y + 12);
  strokePath(cr, k.trim, frame * 0.8);
  for (int s = 0; s < 2; ++s) {
    const Vec c = kEye[s];
    lensPath(cr, n, c);
    setColour(cr, k.base);
    cairo_fill(cr);
    // Glint.
    cairo_save(cr);
    lensPath(cr, n, c);
    cairo_clip(cr);
    // The same slant at the upper left of both lenses, not mirrored, so that the light seems to
    // come from one side.
    cairo_move_to(cr, c.x - 60, c.y + 10);
    cairo_line_to(cr, c.x - 10, c.y + 60);
    strokePath(cr, withAlpha(pal::White, 0.55), 14);
    cairo_restore(cr);
    // Frame: outline, colour, then (for the rainbow pair) bands of colour.
    lensPath(cr, n, c);
    // Round joins keep the corners of the star and hexagon lenses from growing long spikes under a
    // wide stroke.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, pal::Outline, frame + 2 * L * 0.7);
    lensPath(cr, n, c);
    if (k.pattern == Pattern::Rainbow) {
      // A gradient cannot go through strokePath, which takes one colour, so this pair is stroked
      // by hand. The six colours sit at 0, 0.2 and so on up to 1 across the 160 units around the
      // eye.
      cairo_pattern_t* g = cairo_pattern_create_linear(c.x - 80, 0, c.x + 80, 0);
      const Rgba cs[] = {pal::Rose, pal::Orange, pal::Lemon, pal::Green, pal::Blue, pal::Lavender};
      for (int i = 0; i < 6; ++i) cairo_pattern_add_color_stop_rgb(g, i / 5.0, cs[i].r, cs[i].g, cs[i].b);
      cairo_set_source(cr, g);
      cairo_set_line_width(cr, frame);
      cairo_stroke(cr);
      // Gives up this function's reference only; the context holds its own for as long as the
      // gradient is its source.
      cairo_pattern_destroy(g);
    } else {
      strokePath(cr, k.trim, frame);
    }
    if (n == 10) {
      // Swim goggles: a strap goes round the head, drawn as the wide temples above.
      lensPath(cr, n, c);
      strokePath(cr, withAlpha(pal::White, 0.5), 4);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Caps and hats on the crown.

void drawCap(cairo_t* cr, int n) {
  // Each hat is painted back to front. The colour lookup wraps round but the switch does not, so a
  // number outside 1 to 10 draws nothing.
  const Look& k = entry(kCaps, n);
  switch (n) {
    case 1:
    case 10: {  // baseball cap, brim to one side
      auto crown = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -190, 1000);
        cairo_curve_to(cr, -190, 1150, 190, 1150, 190, 1000);
        cairo_close_path(cr);
      };
      auto brim = [&] { mew::art::ellipsePath(cr, 150, 1004, 140, 30); };
      // The brim goes first, so that the crown covers the part of it above the cap's lower edge at
      // y = 1000.
      softFill(cr, brim, k.trim, L);
      softFill(cr, crown, k.base, L);
      cairo_save(cr);
      crown();
      cairo_clip(cr);
      fillPattern(cr, k.pattern, k.accent, {-200, 990, 200, 1150});
      cairo_move_to(cr, 0, 1112);
      cairo_line_to(cr, 0, 1000);
      strokePath(cr, withAlpha(pal::Outline, 0.5), 4);
      cairo_restore(cr);
      // The button sits on the peak: a curve from 1000 to 1000 with both controls at 1150 tops out
      // at 1112.5.
      mew::art::circlePath(cr, 0, 1112, 14);
      fillOutline(cr, k.trim, 4);
      if (n == 10) upStar(cr, -80, 1050, 34, pal::White, 4);
      break;
    }
    case 2: {  // beanie with a pompom
      auto hat = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -200, 1000);
        cairo_curve_to(cr, -200, 1170, 200, 1170, 200, 1000);
        cairo_close_path(cr);
      };
      softFill(cr, hat, k.base, L);
      cairo_save(cr);
      hat();
      cairo_clip(cr);
      fillPattern(cr, Pattern::Stripes, k.accent, {-210, 1030, 210, 1170});
      cairo_restore(cr);
      // The turned-up edge covers y from 978 to 1034 and hides the bottom of the hat and its
      // outline at 1000, so it has to come after them.
      mew::art::roundedRectPath(cr, {-212, 978, 424, 56}, 26);
      fillOutline(cr, k.trim, L);
      for (int i = -5; i <= 5; ++i) {
        cairo_move_to(cr, i * 36.0, 986);
        cairo_line_to(cr, i * 36.0, 1026);
      }
      strokePath(cr, withAlpha(pal::Outline, 0.25), 5);
      // The dome tops out at 1127.5 and the pompom reaches down to 1108, so the two overlap and no
      // gap shows.
      mew::art::circlePath(cr, 0, 1150, 42);
      fillOutline(cr, pal::White, L);
      break;
    }
    case 3: {  // party cone
      auto cone = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -130, 1010);
        cairo_line_to(cr, 10, 1260);
        cairo_line_to(cr, 130, 1010);
        cairo_close_path(cr);
      };
      softFill(cr, cone, k.base, L);
      cairo_save(cr);
      cone();
      cairo_clip(cr);
      fillPattern(cr, k.pattern, k.accent, {-140, 1000, 140, 1260});
      cairo_restore(cr);
      mew::art::roundedRectPath(cr, {-140, 992, 280, 34}, 16);
      fillOutline(cr, k.trim, L * 0.8);
      mew::art::circlePath(cr, 10, 1262, 26);
      fillOutline(cr, pal::Rose, L * 0.8);
      break;
    }
    case 4: {  // crown
      auto crownPath = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -150, 1000);
        cairo_line_to(cr, -170, 1150);
        cairo_line_to(cr, -85, 1080);
        cairo_line_to(cr, 0, 1175);
        cairo_line_to(cr, 85, 1080);
        cairo_line_to(cr, 170, 1150);
        cairo_line_to(cr, 150, 1000);
        cairo_close_path(cr);
      };
      // Set before the fill so that the outline is rounded at the sharp points.
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      softFill(cr, crownPath, k.base, L);
      for (int i = -1; i <= 1; ++i) {
        mew::art::circlePath(cr, i * 80.0, 1030, 18);
        fillOutline(cr, i == 0 ? k.accent : pal::Sky, 3.5);
      }
      for (double x : {-170.0, 0.0, 170.0}) {
        // Each pearl is centred 3 units above its point: 1178 over the middle one at 1175 and 1153
        // over the outer ones at 1150.
        mew::art::circlePath(cr, x, x == 0 ? 1178 : 1153, 14);
        fillOutline(cr, pal::White, 3.5);
      }
      break;
    }
    case 5: {  // beret
      auto beret = [&] { mew::art::ellipsePath(cr, -20, 1060, 220, 78); };
      softFill(cr, beret, k.base, L);
      // The stalk starts 2 units below the beret's top edge at 1138, so it looks attached.
      cairo_move_to(cr, -30, 1136);
      cairo_line_to(cr, -24, 1170);
      strokePath(cr, pal::Outline, 14 + 2 * L * 0.6);
      cairo_move_to(cr, -30, 1136);
      cairo_line_to(cr, -24, 1170);
      strokePath(cr, k.trim, 14);
      break;
    }
    case 6: {  // sun hat with a flower
      auto brim = [&] { mew::art::ellipsePath(cr, 0, 1010, 320, 56); };
      auto dome = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -160, 1010);
        cairo_curve_to(cr, -160, 1160, 160, 1160, 160, 1010);
        cairo_close_path(cr);
      };
      // The brim lies behind the dome, and the ribbon then runs across the dome just above where
      // the two meet.
      softFill(cr, brim, k.base, L);
      softFill(cr, dome, k.base, L);
      cairo_move_to(cr, -162, 1036);
      cairo_curve_to(cr, -80, 1050, 80, 1050, 162, 1036);
      strokePath(cr, k.accent, 26);
      flower(cr, 120, 1060, 60, pal::White, pal::Lemon);
      break;
    }
    case 7: {  // little top hat, tilted
      cairo_save(cr);
      cairo_translate(cr, 20, 1000);
      // Until the restore, coordinates are the hat's own, with the origin at (20, 1000). With y up
      // a negative angle turns clockwise, so the hat leans about 7 degrees to the right.
      cairo_rotate(cr, -0.12);
      auto brim = [&] { mew::art::ellipsePath(cr, 0, 10, 170, 30); };
      auto tube = [&] { mew::art::roundedRectPath(cr, {-110, 10, 220, 190}, 18); };
      softFill(cr, brim, k.base, L);
      softFill(cr, tube, k.base, L);
      mew::art::roundedRectPath(cr, {-110, 40, 220, 40}, 6);
      fillOutline(cr, k.accent, 3.5);
      flipped(cr, 60, 62, [](cairo_t* c) { mew::art::heartPath(c, 0, 0, 36); });
      fillOutline(cr, pal::Rose, 3);
      cairo_restore(cr);
      break;
    }
    case 8: {  // a big bow on top
      for (int s = -1; s <= 1; s += 2) {
        auto loop = [&] {
          cairo_new_sub_path(cr);
          cairo_move_to(cr, 0, 1060);
          cairo_curve_to(cr, s * 60, 1180, s * 200, 1170, s * 190, 1060);
          cairo_curve_to(cr, s * 180, 960, s * 60, 990, 0, 1060);
          cairo_close_path(cr);
        };
        softFill(cr, loop, k.base, L);
        cairo_save(cr);
        loop();
        cairo_clip(cr);
        // Each loop gets the pattern over its own half only, which matches its clip.
        fillPattern(cr, k.pattern, k.accent, {s < 0 ? -200.0 : 0.0, 960, s < 0 ? 0.0 : 200.0, 1180});
        cairo_restore(cr);
      }
      mew::art::circlePath(cr, 0, 1060, 40);
      softFill(
          cr, [&] { mew::art::circlePath(cr, 0, 1060, 40); }, k.trim, L);
      break;
    }
    case 9: {  // flower crown
      cairo_move_to(cr, -230, 1000);
      cairo_curve_to(cr, -120, 1070, 120, 1070, 230, 1000);
      strokePath(cr, pal::Outline, 20 + 2 * L * 0.6);
      cairo_move_to(cr, -230, 1000);
      cairo_curve_to(cr, -120, 1070, 120, 1070, 230, 1000);
      strokePath(cr, k.base, 20);
      const Rgba petals[] = {pal::Pink, pal::White, pal::Lemon, pal::Lilac, pal::Rose};
      for (int i = 0; i < 5; ++i) {
        const double x = -180 + 90 * i;
        // Follows the band's arch: the middle flower is at 1054, where the band peaks at 1052.5,
        // and the outer two are at about 1014.
        const double y = 1000 + 58 * std::sin(kPi * (i + 0.5) / 5.0) - 4;
        mew::art::circlePath(cr, x, y, 40);
        setColour(cr, pal::Outline);
        cairo_fill(cr);
        flower(cr, x, y, 52, petals[i], pal::Lemon);
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Necklaces: a band around the neck just under the chin, with a pendant.

double chinY(double x) { return 592 + 0.00088 * x * x; }

// Follows the chin's parabola in steps of 10, 8 units below it: at width 150 it goes from about
// 604 at the ends to 584 in the middle. The last point lands on the right end only when the width
// is a multiple of 5, as 150 and 155 are. The path is left open, for stroking.
void collarPath(cairo_t* cr, double width) {
  cairo_move_to(cr, -width, chinY(-width) - 8);
  for (double x = -width + 10; x <= width; x += 10) cairo_line_to(cr, x, chinY(x) - 8);
}

void drawNecklace(cairo_t* cr, int n) {
  const Look& k = entry(kNecklaces, n);
  const Vec p{0, 552};  // the pendant, on the chest under the chin
  switch (n) {
    case 1:
    case 8: {  // beads
      for (int i = -7; i <= 7; ++i) {
        const double x = i * 20.0;
        // Beads hang lower toward the middle: the centre one is at 592 - 14 - 28 = 550 and the
        // ones at x = ±140 at about 595. They are 20 apart with radius 13, so each overlaps the
        // one before.
        const double y = chinY(x) - 14 - (7 - std::abs(i)) * 4.0;
        mew::art::circlePath(cr, x, y, 13);
        Rgba c = k.base;
        if (n == 8) {
          const Rgba cs[] = {pal::Rose, pal::Orange, pal::Lemon, pal::Green, pal::Blue, pal::Lavender};
          // Adding 7 turns the range -7 to 7 into 0 to 14, so the index is never negative; the
          // colours start over after six beads.
          c = cs[(i + 7) % 6];
        }
        fillOutline(cr, c, 3.5);
        mew::art::circlePath(cr, x - 4, y + 4, 4);
        setColour(cr, withAlpha(pal::White, 0.8));
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // bow tie
      collarPath(cr, 150);
      strokePath(cr, pal::Outline, 16 + 2 * L * 0.6);
      collarPath(cr, 150);
      strokePath(cr, k.base, 16);
      for (int s = -1; s <= 1; s += 2) {
        auto wing = [&] {
          cairo_move_to(cr, 0, p.y + 22);
          cairo_line_to(cr, s * 70, p.y + 52);
          cairo_line_to(cr, s * 70, p.y - 8);
          cairo_close_path(cr);
        };
        softFill(cr, wing, k.base, 4);
        cairo_save(cr);
        wing();
        cairo_clip(cr);
        fillPattern(cr, k.pattern, k.accent, {-80, p.y - 20, 80, p.y + 60});
        cairo_restore(cr);
      }
      mew::art::circlePath(cr, 0, p.y + 22, 16);
      fillOutline(cr, k.trim, 4);
      break;
    }
    case 5: {  // flower lei
      const Rgba petals[] = {pal::Pink, pal::Lemon, pal::White, pal::Rose, pal::Lilac};
      for (int i = -6; i <= 6; ++i) {
        const double x = i * 26.0;
        // The same sag as the beads with other numbers: 542 in the middle and about 593 at x =
        // ±156.
        const double y = chinY(x) - 20 - (6 - std::abs(i)) * 5.0;
        mew::art::circlePath(cr, x, y, 22);
        setColour(cr, pal::Outline);
        cairo_fill(cr);
        flower(cr, x, y, 30, petals[(i + 6) % 5], pal::Orange);
      }
      break;
    }
    case 7:
    case 10: {  // scarf or bandana
      auto band = [&] {
        cairo_new_sub_path(cr);
        // The chin curve is symmetric, so its height at 170 serves for x = -170 too. The path runs
        // along the upper edge to the right and back along the lower one, 40 units beneath. For
        // item 10 the lower edge drops up to 59.5 further, to about 498 in the middle, which gives
        // the bandana its point.
        cairo_move_to(cr, -170, chinY(170) + 6);
        for (double x = -160; x <= 170; x += 10) cairo_line_to(cr, x, chinY(x) + 6);
        for (double x = 170; x >= -170; x -= 10)
          cairo_line_to(cr, x, chinY(x) - 34 - (n == 10 ? (170 - std::abs(x)) * 0.35 : 0));
        cairo_close_path(cr);
      };
      softFill(cr, band, k.base, L);
      cairo_save(cr);
      band();
      cairo_clip(cr);
      fillPattern(cr, k.pattern, k.accent, {-180, 480, 180, 640});
      cairo_restore(cr);
      if (n == 7) {
        // The hanging end reaches up to y = 580, past the band's lower edge of about 561 at x =
        // 60, and is drawn after the band so that it seems to come from it.
        auto tail = [&] { mew::art::roundedRectPath(cr, {60, 440, 60, 140}, 20); };
        softFill(cr, tail, k.base, L);
        cairo_save(cr);
        tail();
        cairo_clip(cr);
        fillPattern(cr, k.pattern, k.accent, {50, 430, 130, 590});
        cairo_restore(cr);
      }
      break;
    }
    // Items 2, 3, 6 and 9 share this collar and differ only in the pendant.
    default: {  // a collar with a pendant
      collarPath(cr, 155);
      strokePath(cr, pal::Outline, 20 + 2 * L * 0.6);
      collarPath(cr, 155);
      strokePath(cr, k.base, 20);
      if (n == 2) {  // a bell
        mew::art::circlePath(cr, p.x, p.y + 8, 34);
        softFill(
            cr, [&] { mew::art::circlePath(cr, p.x, p.y + 8, 34); }, k.accent, 4.5);
        cairo_move_to(cr, p.x - 30, p.y + 12);
        cairo_line_to(cr, p.x + 30, p.y + 12);
        strokePath(cr, pal::Outline, 4);
        mew::art::circlePath(cr, p.x, p.y - 6, 7);
        setColour(cr, pal::Outline);
        cairo_fill(cr);
      } else if (n == 3) {
        flipped(cr, p.x, p.y + 4, [](cairo_t* c) { mew::art::heartPath(c, 0, 0, 70); });
        fillOutline(cr, k.accent, 4.5);
      } else if (n == 6) {
        upStar(cr, p.x, p.y + 2, 44, k.base, 4.5);
        upStar(cr, p.x, p.y + 2, 20, pal::White, 0);
      } else if (n == 9) {
        mew::art::circlePath(cr, p.x, p.y + 2, 38);
        fillOutline(cr, pal::White, 4.5);
        // Shifted 6 to the right because the tail is longer than the head: the fish then spans -24
        // to 26 and looks centred on the disc.
        fish(cr, p.x + 6, p.y + 2, 20, k.trim);
      }
      break;
    }
  }
}

// Slot, attachment and set-up attachment share one name such as "Top_3". The item is therefore
// shown in the set-up pose, and the attachment name is unique as long as the prefixes differ,
// which the writer insists on.
Slot slotOf(const std::string& prefix, int n, const std::string& bone, WorldBox box, Drawer draw) {
  const std::string name = prefix + std::to_string(n);
  return Slot{name, bone, {Attachment{name, box, std::move(draw)}}, name};
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& prefixes() {
  static const std::vector<std::string> p = {"Top_",      "Bottom_",   "L_Shoes_",  "Specs_",  "Cap_",
                                             "Necklace_", "L_Sleeve_", "R_Sleeve_", "R_Shoes_"};
  return p;
}

// Sleeves answer with the top's look. A prefix that matches none of the tests is treated as a
// necklace, just as in slots.
Look look(const std::string& prefix, int n) {
  if (prefix == "Top_" || prefix == "L_Sleeve_" || prefix == "R_Sleeve_") return entry(kTops, n);
  if (prefix == "Bottom_") return entry(kBottoms, n);
  if (prefix == "L_Shoes_" || prefix == "R_Shoes_") return entry(kShoes, n);
  if (prefix == "Specs_") return entry(kSpecs, n);
  if (prefix == "Cap_") return entry(kCaps, n);
  return entry(kNecklaces, n);
}

// Shapes may start before the box and run past its end, so the caller has to clip to the garment
// first; the box only says how far to repeat.
void fillPattern(cairo_t* cr, Pattern p, Rgba c, const WorldBox& b) {
  switch (p) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      // Starting at a multiple of the spacing ties the stripes to skeleton space and not to the
      // box: with y0 = 280 the first begins at 264 and the next at 308. The other spaced patterns
      // place their rows the same way.
      for (double y = std::floor(b.y0 / 44) * 44; y < b.y1; y += 44) {
        cairo_rectangle(cr, b.x0, y, b.w(), 18);
      }
      setColour(cr, c);
      cairo_fill(cr);
      break;
    case Pattern::Dots:
      // The declaration makes row a double like y, hence the cast before the remainder. Odd rows
      // shift by half a step: with x0 = -240 the dots start at -260 and -234 in turn.
      for (double y = std::floor(b.y0 / 46) * 46, row = 0; y < b.y1 + 46; y += 46, ++row)
        for (double x = std::floor(b.x0 / 52) * 52 + (static_cast<int>(row) % 2) * 26; x < b.x1 + 52; x += 52)
          mew::art::circlePath(cr, x, y, 10);
      setColour(cr, c);
      cairo_fill(cr);
      break;
    case Pattern::Stars:
      for (double y = std::floor(b.y0 / 72) * 72, row = 0; y < b.y1 + 72; y += 72, ++row)
        for (double x = std::floor(b.x0 / 80) * 80 + (static_cast<int>(row) % 2) * 40; x < b.x1 + 80; x += 80)
          upStar(cr, x, y, 17, c, 0);
      break;
    case Pattern::Hearts:
      for (double y = std::floor(b.y0 / 70) * 70, row = 0; y < b.y1 + 70; y += 70, ++row)
        for (double x = std::floor(b.x0 / 76) * 76 + (static_cast<int>(row) % 2) * 38; x < b.x1 + 76; x += 76)
          flipped(cr, x, y, [](cairo_t* k) { mew::art::heartPath(k, 0, 0, 30); });
      setColour(cr, c);
      cairo_fill(cr);
      break;
    case Pattern::Checks:
      for (double x = std::floor(b.x0 / 60) * 60; x < b.x1; x += 60) cairo_rectangle(cr, x, b.y0, 30, b.h());
      // Columns and rows are filled separately on purpose: where they cross, two layers at 0.4 add
      // up to 0.64, which gives the darker squares of a check.
      setColour(cr, withAlpha(c, 0.4));
      cairo_fill(cr);
      for (double y = std::floor(b.y0 / 60) * 60; y < b.y1; y += 60) cairo_rectangle(cr, b.x0, y, b.w(), 30);
      setColour(cr, withAlpha(c, 0.4));
      cairo_fill(cr);
      break;
    case Pattern::Zigzag:
      for (double y = std::floor(b.y0 / 56) * 56; y < b.y1 + 56; y += 56) {
        cairo_move_to(cr, b.x0 - 30, y);
        int k = 0;
        // Even steps go 16 below the row's height and odd ones 16 above, 28 units apart.
        for (double x = b.x0 - 30; x < b.x1 + 30; x += 28, ++k) cairo_line_to(cr, x, y + (k % 2 ? 16 : -16));
      }
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      strokePath(cr, c, 9);
      break;
    case Pattern::Flowers:
      for (double y = std::floor(b.y0 / 84) * 84, row = 0; y < b.y1 + 84; y += 84, ++row)
        for (double x = std::floor(b.x0 / 90) * 90 + (static_cast<int>(row) % 2) * 45; x < b.x1 + 90; x += 90)
          flower(cr, x, y, 34, c, pal::Lemon);
      break;
    case Pattern::Rainbow: {
      const Rgba cs[] = {pal::Rose, pal::Orange, pal::Lemon, pal::Green, pal::Blue, pal::Lavender};
      int i = 0;
      // Bands are stacked from the top edge down, so the first colour is always uppermost; they
      // repeat after six bands, or 204 units. Each band needs its own fill because its colour
      // differs.
      for (double y = b.y1; y > b.y0; y -= 34, ++i) {
        cairo_rectangle(cr, b.x0, y - 34, b.w(), 34);
        setColour(cr, withAlpha(cs[i % 6], 0.85));
        cairo_fill(cr);
      }
      break;
    }
    case Pattern::Fish:
      for (double y = std::floor(b.y0 / 80) * 80, row = 0; y < b.y1 + 80; y += 80, ++row)
        for (double x = std::floor(b.x0 / 96) * 96 + (static_cast<int>(row) % 2) * 48; x < b.x1 + 96; x += 96)
          fish(cr, x, y, 18, c);
      break;
  }
}

// Makes items 1 to 10 of one prefix in order. The drawing functions run long after this loop has
// ended, so they capture the item number and side by value. The writer clips each picture to its
// box, so a box has to hold everything its item draws, outline included.
std::vector<Slot> slots(const std::string& prefix) {
  std::vector<Slot> out;
  for (int n = 1; n <= 10; ++n) {
    if (prefix == "Top_") {
      out.push_back(
          slotOf(prefix, n, "body", {-232, kHem - 30, 232, 630}, [n](cairo_t* cr) { drawTop(cr, n); }));
    } else if (prefix == "L_Sleeve_" || prefix == "R_Sleeve_") {
      const int side = prefix[0] == 'L' ? 0 : 1;
      const Vec a = kShoulder[side];
      // Shifted 30 outward and 40 down from the shoulder to follow the sleeve: the left box spans
      // x from -275 to -55 and y from 350 to 570.
      const WorldBox box = around(a.x + (side == 0 ? -30 : 30), a.y - 40, 110, 110);
      out.push_back(slotOf(prefix, n, side == 0 ? "L_Arm" : "R_Arm", box,
                           [n, side](cairo_t* cr) { drawSleeve(cr, side, n); }));
    } else if (prefix == "Bottom_") {
      // The overalls' straps reach up to the shoulders.
      const double top = n == 8 ? 640 : 380;
      out.push_back(slotOf(prefix, n, "hip", {-290, 100, 290, top}, [n](cairo_t* cr) { drawBottom(cr, n); }));
    } else if (prefix == "L_Shoes_" || prefix == "R_Shoes_") {
      const int side = prefix[0] == 'L' ? 0 : 1;
      const Vec f = kFoot[side];
      out.push_back(slotOf(prefix, n, side == 0 ? "L_Foot" : "R_Foot",
                           {f.x - 110, f.y - 70, f.x + 110, f.y + 130},
                           [n, side](cairo_t* cr) { drawShoe(cr, side, n); }));
    } else if (prefix == "Specs_") {
      out.push_back(slotOf(prefix, n, "head", {-310, 760, 310, 970}, [n](cairo_t* cr) { drawSpecs(cr, n); }));
    } else if (prefix == "Cap_") {
      // The height allows for the party cone, whose pompom reaches 1288 before its outline.
      out.push_back(slotOf(prefix, n, "head", {-340, 930, 340, 1300}, [n](cairo_t* cr) { drawCap(cr, n); }));
    } else {
      out.push_back(
          slotOf(prefix, n, "neck", {-200, 420, 200, 680}, [n](cairo_t* cr) { drawNecklace(cr, n); }));
    }
  }
  return out;
}

}  // namespace mew::kitten::wardrobe
