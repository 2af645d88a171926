/*
 * Paints a catalogue of small objects as layered vector shapes. drawThing fits an object's design
 * box into the requested box, sets up the transform and passes the outline width, converted to
 * design units, to drawDesign, which picks the painter. Painters work in fixed design coordinates
 * and build the picture from back to front with part for shaded pieces and flat for plain details,
 * so the order of their calls decides what hides what. The shared flag gUpright, set by drawThing
 * around each painting, tells contact whether to draw a ground shadow.
 */
#include "assets/common/Objects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/common/Shading.h"

namespace mew::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
using PathFn = std::function<void()>;

// The kitten's own fur colours, so that every drawn cat face matches the kitten.
constexpr Rgba kFur = hex(0xFFD3A3);
constexpr Rgba kFurDark = hex(0xF0A96F);
constexpr Rgba kSkin = hex(0xFFD9BE);

// One shaded part: its own small drop shadow, a gradient from top to bottom, a highlight band
// and the outline.
void part(cairo_t* cr, const PathFn& path, Rgba base, double o, double sheen = 0.35) {
  // The path function runs more than once: first here, only to measure the top and bottom that the
  // gradient runs between, then again for the painting. It must therefore build the same path each
  // time and do nothing else. Subpaths added by one function are measured together, so they share
  // one gradient.
  cairo_new_path(cr);
  path();
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  shadedShape(cr, path, base, o, y1, y2, o * 0.7, sheen);
}

// A flat detail (eyes, spots): filled, outlined when o > 0.
void flat(cairo_t* cr, const PathFn& path, Rgba c, double o = 0) {
  cairo_new_path(cr);
  path();
  fillOutline(cr, c, o);
}

// Whether the object being drawn stands upright; a turned object gets no ground shadow.
bool gUpright = true;

// The soft shadow on the ground under an object.
void contact(cairo_t* cr, double cx, double y, double rx, double ry = 4) {
  // Painters call this first, so the object then covers whatever part of the shadow it overlaps.
  // It returns early for turned objects because the ellipse is drawn in the turned coordinates and
  // would tilt with them.
  if (!gUpright) return;
  cairo_new_path(cr);
  ellipsePath(cr, cx, y, rx, ry);
  setColour(cr, withAlpha(pal::Outline, 0.18));
  cairo_fill(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgba c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  strokePath(cr, c, width);
}

// A capsule (a rounded bar) from (x1, y1) to (x2, y2), `width` across.
void capsulePath(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
  // The points are the centres of the round ends, so the bar reaches half a width past each. From
  // (50, 28) to (50, 80) with width 11, the length is 52, the rectangle is 63 long, and it covers
  // y 22.5 to 85.5. Equal points give a plain circle.
  double len = std::hypot(x2 - x1, y2 - y1);
  cairo_save(cr);
  cairo_translate(cr, x1, y1);
  cairo_rotate(cr, std::atan2(y2 - y1, x2 - x1));
  roundedRectPath(cr, Box{-width / 2, -width / 2, len + width, width}, width / 2);
  // The restore undoes the turn but keeps the path, since Cairo stores points already transformed
  // and does not save the path with the state. Several capsules can therefore be gathered into one
  // path.
  cairo_restore(cr);
}

// Positive degrees turn clockwise on screen because y grows downwards. The turn applies only while
// the points are added, so a later stroke still has an even width all round.
void tiltedEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double deg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, deg * kPi / 180);
  ellipsePath(cr, 0, 0, rx, ry);
  cairo_restore(cr);
}

// Takes a flat list of x, y pairs and needs at least the first pair, which is read without a
// check. Each call starts its own subpath, so one path function can add several polygons.
void polygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  // Starts at the second pair: {12, 50, 18, 6, 46, 28} moves to (12, 50), draws to (18, 6) and
  // (46, 28), then closes. The i + 1 test keeps the read within the list.
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// A round eye with a white glint.
void eye(cairo_t* cr, double x, double y, double rx, double ry) {
  flat(
      cr, [&] { ellipsePath(cr, x, y, rx, ry); }, pal::Outline);
  // The glint sits up and to the left in proportion to the eye: for an eye at (34, 53) with radii
  // 6.5 and 8 it is centred near (31.7, 49.8) with radius 2.7.
  flat(
      cr, [&] { circlePath(cr, x - rx * 0.35, y - ry * 0.4, rx * 0.42); }, pal::White);
}

void blush(cairo_t* cr, double x, double y, double r) {
  flat(
      cr, [&] { ellipsePath(cr, x, y, r, r * 0.6); }, withAlpha(pal::Rose, 0.45));
}

// ---- the kitten's face --------------------------------------------------------------------

enum class Mood { Happy, Sad, Love, Calm };

// All moods share the ears, head, nose and whiskers; the mood only selects the eyes, the mouth
// and, for Sad, the brows and a tear. The ears come before the head so that the head hides their
// lower edges.
void catFace(cairo_t* cr, Mood mood, double o) {
  contact(cr, 50, 94, 32);
  part(
      cr,
      [&] {
        polygon(cr, {12, 50, 18, 6, 46, 28});
        polygon(cr, {88, 50, 82, 6, 54, 28});
      },
      kFur, o);
  flat(
      cr,
      [&] {
        polygon(cr, {22, 38, 23, 17, 38, 30});
        polygon(cr, {78, 38, 77, 17, 62, 30});
      },
      withAlpha(pal::Pink, 0.9));
  part(
      cr, [&] { ellipsePath(cr, 50, 58, 41, 34); }, kFur, o);
  // A darker stripe on the brow, like the kitten's.
  flat(
      cr,
      [&] {
        polygon(cr, {44, 25, 56, 25, 50, 36});
      },
      withAlpha(kFurDark, 0.8));
  flat(
      cr, [&] { ellipsePath(cr, 50, 74, 17, 11); }, withAlpha(pal::Cream, 0.9));
  blush(cr, 24, 68, 7);
  blush(cr, 76, 68, 7);
  switch (mood) {
    case Mood::Happy:
    case Mood::Sad:
      eye(cr, 34, 53, 6.5, 8);
      eye(cr, 66, 53, 6.5, 8);
      break;
    case Mood::Love:
      for (double x : {34.0, 66.0}) {
        cairo_new_path(cr);
        heartPath(cr, x, 53, 19);
        fillOutline(cr, pal::Rose, o * 0.6);
      }
      break;
    case Mood::Calm:
      for (double x : {34.0, 66.0}) {
        cairo_new_path(cr);
        // The range 1.1 to 1.9 pi is the upper part of the circle when y grows downwards, so each
        // closed eye is an arch: its top is at y 49 and its ends near y 53.8.
        cairo_arc(cr, x, 56, 7, kPi * 1.1, kPi * 1.9);
        strokePath(cr, pal::Outline, o * 0.9);
      }
      break;
  }
  if (mood == Mood::Sad) {
    // The inner ends, at y 39, are higher than the outer ends at y 44, which gives the worried
    // slant. Swapping them would make the face look angry.
    line(cr, 26, 44, 40, 39, o * 0.7, pal::Outline);
    line(cr, 74, 44, 60, 39, o * 0.7, pal::Outline);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 60);
    cairo_curve_to(cr, 22, 70, 24, 76, 28, 76);
    cairo_curve_to(cr, 32, 76, 34, 70, 28, 60);
    fillOutline(cr, pal::Sky, o * 0.5);
  }
  // Nose, mouth, whiskers.
  flat(
      cr,
      [&] {
        polygon(cr, {45, 65, 55, 65, 50, 70});
      },
      pal::Rose, o * 0.5);
  if (mood == Mood::Happy || mood == Mood::Love) {
    cairo_new_path(cr);
    cairo_move_to(cr, 42, 73);
    cairo_curve_to(cr, 44, 86, 56, 86, 58, 73);
    cairo_close_path(cr);
    fillOutline(cr, pal::Coral, o * 0.6);
  } else if (mood == Mood::Sad) {
    cairo_new_path(cr);
    cairo_arc(cr, 50, 81, 6, kPi * 1.15, kPi * 1.85);
    strokePath(cr, pal::Outline, o * 0.6);
  } else {
    cairo_new_path(cr);
    // Going backwards from pi to 0 passes through the bottom of the circle; cairo_arc with the
    // same angles would go over the top. The first arc ends at (50, 72), where the second starts,
    // so they form one continuous line with two dips.
    cairo_arc_negative(cr, 46, 72, 4, kPi, 0);
    cairo_arc_negative(cr, 54, 72, 4, kPi, 0);
    strokePath(cr, pal::Outline, o * 0.6);
  }
  for (int s = -1; s <= 1; s += 2) {
    // The sign mirrors the whiskers about x = 50: the right ones run from x 72 to 94, the left
    // ones from 28 to 6. The head spans x 9 to 91, so the tips stick out past it.
    line(cr, 50 + s * 22, 66, 50 + s * 44, 61, o * 0.45, pal::Outline);
    line(cr, 50 + s * 22, 71, 50 + s * 44, 73, o * 0.45, pal::Outline);
  }
}

// A kitten running to the right, in a 120 x 90 design box.
void catRunning(cairo_t* cr, double o) {
  contact(cr, 60, 85, 46);
  // Tail up behind, legs stretched out (far legs first, a shade darker).
  cairo_new_path(cr);
  cairo_move_to(cr, 26, 46);
  cairo_curve_to(cr, 10, 40, 8, 24, 16, 12);
  // The tail is an open curve, so its outline comes from stroking twice: 11 plus an outline on
  // each side in dark, then 11 in fur colour. The save confines the round cap and the line widths
  // to the tail.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, 11 + 2 * o);
  cairo_stroke_preserve(cr);
  setColour(cr, kFurDark);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
  cairo_restore(cr);
  part(
      cr,
      [&] {
        capsulePath(cr, 38, 56, 22, 72, 11);
        capsulePath(cr, 76, 58, 94, 74, 11);
      },
      shadeOf(kFur), o);
  // The body goes between the two pairs of legs: it hides the tops of the darker far legs painted
  // above, while the near legs are painted later, over it.
  part(
      cr, [&] { ellipsePath(cr, 58, 50, 36, 19); }, kFur, o);
  flat(
      cr, [&] { ellipsePath(cr, 60, 60, 22, 7); }, withAlpha(pal::Cream, 0.9));
  for (double x : {46.0, 58.0, 70.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 32);
    cairo_line_to(cr, x + 3, 42);
    strokePath(cr, kFurDark, 4);
  }
  part(
      cr,
      [&] {
        capsulePath(cr, 34, 58, 14, 68, 11);
        capsulePath(cr, 80, 58, 102, 66, 11);
      },
      kFur, o);
  part(
      cr,
      [&] {
        polygon(cr, {80, 28, 82, 6, 96, 20});
        polygon(cr, {98, 20, 110, 6, 110, 28});
      },
      kFur, o);
  part(
      cr, [&] { ellipsePath(cr, 96, 36, 20, 17); }, kFur, o);
  eye(cr, 102, 33, 3.5, 4.5);
  blush(cr, 104, 42, 4);
  flat(
      cr,
      [&] {
        polygon(cr, {112, 37, 117, 37, 114.5, 40});
      },
      pal::Rose, o * 0.4);
  // The face is seen from the side, so it has one eye, and the nose at x 112 to 117 sits on the
  // edge of the head, which ends at x 116. The mouth arc runs through the lower half of its circle
  // and so curves upwards at its ends.
  cairo_new_path(cr);
  cairo_arc(cr, 110, 42, 3, 0, kPi * 0.8);
  strokePath(cr, pal::Outline, o * 0.5);
}

// ---- toys, food and things ----------------------------------------------------------------

void fish(cairo_t* cr, double o) {
  contact(cr, 50, 82, 34);
  // The tail and the back fin come before the body so that the body ellipse, which spans x 10 to
  // 78, covers where they join it.
  part(
      cr,
      [&] {
        polygon(cr, {70, 50, 94, 30, 90, 50, 94, 70});
      },
      pal::Blue, o);
  part(
      cr,
      [&] {
        polygon(cr, {34, 34, 52, 20, 58, 36});
      },
      pal::Blue, o);
  part(
      cr, [&] { ellipsePath(cr, 44, 50, 34, 23); }, pal::Sky, o);
  cairo_new_path(cr);
  // Angles from -60 to 60 degrees give the right-hand side of a circle. The gill therefore bulges
  // towards the tail, reaching x 48, and the fainter scale marks behind it reach x 60 and 70.
  cairo_arc(cr, 36, 50, 12, -kPi / 3, kPi / 3);
  strokePath(cr, shadeOf(pal::Blue), o * 0.6);
  for (double x : {52.0, 62.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, 50, 8, -kPi / 3, kPi / 3);
    strokePath(cr, withAlpha(pal::Blue, 0.7), o * 0.5);
  }
  flat(
      cr, [&] { circlePath(cr, 24, 45, 7); }, pal::White, o * 0.5);
  eye(cr, 24, 45, 3.5, 3.5);
}

void yarn(cairo_t* cr, double o) {
  contact(cr, 50, 90, 34);
  cairo_new_path(cr);
  cairo_move_to(cr, 74, 74);
  cairo_curve_to(cr, 88, 86, 96, 80, 94, 92);
  strokePath(cr, pal::Rose, o);
  part(
      cr, [&] { circlePath(cr, 50, 52, 36); }, pal::Rose, o);
  cairo_save(cr);
  // The clip keeps the thread arcs, which are longer than the ball is wide, inside radius 34, just
  // within the ball's radius of 36. It stays in force until the restore, so the final outline has
  // to be stroked after that.
  circlePath(cr, 50, 52, 34);
  cairo_clip(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_new_path(cr);
    // Each arc is the upper right quarter of a large circle: for i = 0 it is centred on (20, 82)
    // and runs from (20, 28) to (74, 82). The next loop uses lower left quarters, so its threads
    // bend the other way.
    cairo_arc(cr, 50 + i * 14 - 30, 52 + 30, 54, -kPi / 2, 0);
    strokePath(cr, shadeOf(pal::Rose), o * 0.6);
  }
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 50 + 40, 52 + i * 16 - 36, 44, kPi * 0.5, kPi);
    strokePath(cr, withAlpha(pal::Pink, 0.9), o * 0.5);
  }
  cairo_restore(cr);
  circlePath(cr, 50, 52, 36);
  strokePath(cr, pal::Outline, o);
}

void mouse(cairo_t* cr, double o) {
  contact(cr, 50, 92, 32);
  part(
      cr,
      [&] {
        circlePath(cr, 22, 30, 19);
        circlePath(cr, 78, 30, 19);
      },
      pal::Grey, o);
  flat(
      cr,
      [&] {
        circlePath(cr, 22, 31, 11);
        circlePath(cr, 78, 31, 11);
      },
      pal::Pink);
  // Comes after the ears so that the head overlaps their inner edges; the face details then go on
  // top.
  part(
      cr, [&] { ellipsePath(cr, 50, 60, 34, 30); }, pal::Grey, o);
  eye(cr, 38, 55, 5, 6.5);
  eye(cr, 62, 55, 5, 6.5);
  blush(cr, 28, 68, 6);
  blush(cr, 72, 68, 6);
  flat(
      cr, [&] { circlePath(cr, 50, 68, 6); }, pal::Rose, o * 0.5);
  for (int s = -1; s <= 1; s += 2) {
    line(cr, 50 + s * 10, 70, 50 + s * 34, 66, o * 0.45, pal::Outline);
    line(cr, 50 + s * 10, 74, 50 + s * 32, 78, o * 0.45, pal::Outline);
  }
}

void milk(cairo_t* cr, double o) {
  contact(cr, 50, 93, 24);
  // One shape serves three purposes: the tint of the glass, the clip that holds the milk, and the
  // outline. Changing it here keeps all three in step.
  auto glass = [&] { polygon(cr, {28, 10, 72, 10, 66, 90, 34, 90}); };
  flat(cr, glass, withAlpha(pal::Sky, 0.45));
  cairo_save(cr);
  cairo_new_path(cr);
  glass();
  cairo_clip(cr);
  // The milk is drawn wider and deeper than the glass, x 20 to 80 and down to y 100, and the clip
  // trims it to the slanted sides. Its own outline is 0 because the glass outline, stroked last,
  // frames both.
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 20, 34);
        cairo_curve_to(cr, 36, 28, 60, 40, 80, 32);
        cairo_line_to(cr, 80, 100);
        cairo_line_to(cr, 20, 100);
        cairo_close_path(cr);
      },
      pal::White, 0, 0.2);
  cairo_restore(cr);
  flat(
      cr,
      [&] {
        polygon(cr, {34, 16, 40, 16, 40, 82, 37, 82});
      },
      withAlpha(pal::White, 0.7));
  cairo_new_path(cr);
  glass();
  strokePath(cr, pal::Outline, o);
}

void bow(cairo_t* cr, double o) {
  contact(cr, 50, 86, 30);
  part(
      cr,
      [&] {
        polygon(cr, {46, 52, 30, 84, 40, 80, 46, 88, 50, 56});
        polygon(cr, {54, 52, 70, 84, 60, 80, 54, 88, 50, 56});
      },
      shadeOf(pal::Rose), o);
  part(
      cr,
      [&] {
        tiltedEllipsePath(cr, 28, 42, 24, 16, -20);
        tiltedEllipsePath(cr, 72, 42, 24, 16, 20);
      },
      pal::Rose, o);
  flat(
      cr,
      [&] {
        tiltedEllipsePath(cr, 30, 42, 10, 5, -20);
        tiltedEllipsePath(cr, 70, 42, 10, 5, 20);
      },
      withAlpha(pal::Outline, 0.25));
  // The knot goes last because it hides the inner ends of both the loops and the tails.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{40, 32, 20, 24}, 8);
      },
      pal::Rose, o);
}

void butterfly(cairo_t* cr, double o) {
  contact(cr, 50, 92, 22);
  part(
      cr,
      [&] {
        tiltedEllipsePath(cr, 30, 34, 22, 18, -30);
        tiltedEllipsePath(cr, 70, 34, 22, 18, 30);
      },
      pal::Lavender, o);
  part(
      cr,
      [&] {
        tiltedEllipsePath(cr, 34, 66, 16, 13, 30);
        tiltedEllipsePath(cr, 66, 66, 16, 13, -30);
      },
      pal::Pink, o);
  flat(
      cr,
      [&] {
        circlePath(cr, 28, 34, 7);
        circlePath(cr, 72, 34, 7);
        circlePath(cr, 34, 67, 5);
        circlePath(cr, 66, 67, 5);
      },
      withAlpha(pal::White, 0.75));
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 26);
    cairo_curve_to(cr, 50 + s * 2, 14, 50 + s * 8, 8, 50 + s * 14, 8);
    strokePath(cr, pal::Outline, o * 0.6);
    flat(
        cr, [&] { circlePath(cr, 50 + s * 14, 8, 3.5); }, pal::Outline);
  }
  // The body is painted after the wings and feelers to cover the middle, where the wing pairs meet
  // and the feelers start.
  part(
      cr, [&] { capsulePath(cr, 50, 28, 50, 80, 11); }, pal::Slate, o);
}

void teddy(cairo_t* cr, double o) {
  contact(cr, 50, 94, 34);
  part(
      cr,
      [&] {
        circlePath(cr, 26, 20, 11);
        circlePath(cr, 74, 20, 11);
      },
      pal::Brown, o);
  part(
      cr,
      [&] {
        capsulePath(cr, 30, 62, 18, 76, 13);
        capsulePath(cr, 70, 62, 82, 76, 13);
        ellipsePath(cr, 36, 86, 12, 9);
        ellipsePath(cr, 64, 86, 12, 9);
      },
      pal::Brown, o);
  part(
      cr, [&] { ellipsePath(cr, 50, 70, 24, 22); }, pal::Brown, o);
  flat(
      cr, [&] { ellipsePath(cr, 50, 73, 13, 12); }, withAlpha(pal::Wood, 0.9));
  // The head reaches down to y 61 and the torso starts at y 48, so painting the head later makes
  // it overlap the torso like a chin. The ears, painted first, end up behind it.
  part(
      cr, [&] { circlePath(cr, 50, 36, 25); }, pal::Brown, o);
  flat(
      cr, [&] { ellipsePath(cr, 50, 44, 11, 8); }, pal::Wood);
  eye(cr, 41, 32, 3.5, 4);
  eye(cr, 59, 32, 3.5, 4);
  flat(
      cr, [&] { ellipsePath(cr, 50, 41, 4, 3); }, pal::Outline);
}

void yoyo(cairo_t* cr, double o) {
  contact(cr, 50, 94, 26);
  // The string starts at the disc's centre, but the disc, painted later, hides it below y 24, so
  // it seems to come out of the top edge.
  line(cr, 50, 58, 50, 6, o * 0.6, pal::Outline);
  cairo_new_path(cr);
  circlePath(cr, 50, 8, 5);
  strokePath(cr, pal::Outline, o * 0.6);
  part(
      cr, [&] { circlePath(cr, 50, 58, 34); }, pal::Coral, o);
  part(
      cr, [&] { circlePath(cr, 50, 58, 15); }, pal::Lemon, o * 0.8);
  flat(
      cr, [&] { circlePath(cr, 50, 58, 4); }, pal::Outline);
}

void car(cairo_t* cr, double o) {
  contact(cr, 50, 88, 42);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 26, 46);
        cairo_curve_to(cr, 30, 22, 66, 22, 72, 46);
        cairo_close_path(cr);
      },
      pal::Coral, o);
  flat(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 34, 44);
        cairo_curve_to(cr, 36, 30, 48, 30, 48, 30);
        cairo_line_to(cr, 48, 44);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 53, 44);
        cairo_line_to(cr, 53, 30);
        cairo_curve_to(cr, 62, 31, 64, 38, 65, 44);
        cairo_close_path(cr);
      },
      pal::Sky, o * 0.6);
  // The body starts at y 44, just above the base of the cabin at y 46, and covers that seam. The
  // wheels follow so that they overlap the body's lower edge.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{8, 44, 84, 28}, 12);
      },
      pal::Coral, o);
  flat(
      cr, [&] { circlePath(cr, 86, 54, 4); }, pal::Butter, o * 0.4);
  for (double x : {30.0, 70.0}) {
    part(
        cr, [&] { circlePath(cr, x, 74, 12); }, pal::Slate, o);
    flat(
        cr, [&] { circlePath(cr, x, 74, 5); }, pal::Grey, o * 0.5);
  }
}

void die(cairo_t* cr, double o) {
  contact(cr, 50, 90, 34);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{16, 14, 68, 70}, 16);
      },
      pal::White, o);
  // Only the first entry names its type; the braces after it are converted to that type, so an
  // entry with a type must stay in front. Capturing x and y, which are structured bindings, in the
  // lambda needs C++20. The other lists of positions work the same way.
  for (auto [x, y] : {std::pair{34.0, 32.0}, {66.0, 32.0}, {50.0, 49.0}, {34.0, 66.0}, {66.0, 66.0}})
    flat(
        cr, [&] { circlePath(cr, x, y, 6); }, pal::Rose);
}

void tulip(cairo_t* cr, double o) {
  contact(cr, 50, 94, 20);
  part(
      cr, [&] { capsulePath(cr, 50, 46, 50, 90, 6); }, pal::Leaf, o * 0.8);
  part(
      cr,
      [&] {
        tiltedEllipsePath(cr, 36, 74, 14, 6, -40);
        tiltedEllipsePath(cr, 64, 70, 14, 6, 40);
      },
      pal::Green, o * 0.8);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 26, 16);
        cairo_line_to(cr, 38, 26);
        cairo_line_to(cr, 50, 10);
        cairo_line_to(cr, 62, 26);
        cairo_line_to(cr, 74, 16);
        cairo_curve_to(cr, 78, 40, 70, 54, 50, 54);
        cairo_curve_to(cr, 30, 54, 22, 40, 26, 16);
        cairo_close_path(cr);
      },
      pal::Rose, o);
}

void cheese(cairo_t* cr, double o) {
  contact(cr, 50, 84, 44);
  part(
      cr,
      [&] {
        polygon(cr, {8, 56, 82, 24, 92, 34, 92, 78, 8, 78});
      },
      pal::Lemon, o);
  // A pale layer over the upper band of the wedge makes it read as a top surface without a
  // separate shaded part. The holes come later so that the tint does not lighten them.
  flat(
      cr,
      [&] {
        polygon(cr, {8, 56, 82, 24, 92, 34, 18, 60});
      },
      withAlpha(pal::White, 0.35));
  for (auto [x, y, r] :
       {std::tuple{30.0, 68.0, 6.0}, {56.0, 58.0, 8.0}, {78.0, 68.0, 5.0}, {72.0, 44.0, 4.0}})
    flat(
        cr, [&] { circlePath(cr, x, y, r); }, shadeOf(pal::Orange), o * 0.4);
}

void cookie(cairo_t* cr, double o) {
  contact(cr, 50, 90, 34);
  part(
      cr, [&] { circlePath(cr, 50, 52, 38); }, pal::Wood, o);
  // Deriving the tilt from x gives the chips different angles without another column of numbers: x
  // = 36 gives 108 degrees and x = 48 gives 144.
  for (auto [x, y] :
       {std::pair{36.0, 38.0}, {60.0, 34.0}, {48.0, 54.0}, {68.0, 58.0}, {34.0, 66.0}, {54.0, 74.0}})
    flat(
        cr, [&] { tiltedEllipsePath(cr, x, y, 5, 4, x * 3); }, pal::Brown, o * 0.4);
}

void strawberry(cairo_t* cr, double o) {
  contact(cr, 50, 94, 22);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 50, 92);
        cairo_curve_to(cr, 20, 80, 8, 44, 28, 30);
        cairo_curve_to(cr, 40, 22, 60, 22, 72, 30);
        cairo_curve_to(cr, 92, 44, 80, 80, 50, 92);
        cairo_close_path(cr);
      },
      pal::Coral, o);
  for (auto [x, y] : {std::pair{36.0, 44.0},
                      {52.0, 42.0},
                      {66.0, 46.0},
                      {42.0, 60.0},
                      {60.0, 60.0},
                      {50.0, 76.0},
                      {30.0, 60.0},
                      {70.0, 62.0}})
    flat(
        cr, [&] { ellipsePath(cr, x, y, 2.2, 3.2); }, pal::Butter);
  part(
      cr, [&] { starPath(cr, 50, 28, 20, 8, 5, 180); }, pal::Green, o * 0.8);
  part(
      cr, [&] { capsulePath(cr, 50, 20, 52, 8, 5); }, pal::Leaf, o * 0.6);
}

void duck(cairo_t* cr, double o) {
  contact(cr, 52, 90, 38);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 16, 62);
        cairo_curve_to(cr, 16, 92, 86, 94, 90, 60);
        cairo_curve_to(cr, 92, 50, 84, 44, 80, 54);
        cairo_curve_to(cr, 70, 60, 40, 56, 16, 62);
        cairo_close_path(cr);
      },
      pal::Lemon, o);
  // The duck faces left: the beak is painted after the head and reaches out beyond its left edge,
  // while the wing is just an arc on the body.
  part(
      cr, [&] { circlePath(cr, 38, 36, 20); }, pal::Lemon, o);
  part(
      cr, [&] { tiltedEllipsePath(cr, 14, 42, 11, 6, 10); }, pal::Orange, o);
  eye(cr, 34, 32, 3.5, 4.5);
  blush(cr, 44, 44, 5);
  cairo_new_path(cr);
  cairo_arc(cr, 56, 64, 14, 0, kPi * 0.8);
  strokePath(cr, shadeOf(pal::Lemon), o * 0.7);
}

void plant(cairo_t* cr, double o) {
  contact(cr, 50, 96, 24);
  // The tilts make the leaves fan out from the middle: the one at (34, 40) turned by -50 degrees
  // has its lower tip near (49, 53). The upright leaf alone gets the other green; comparing with 0
  // is exact because the angle is a literal.
  for (auto [x, y, a] : {std::tuple{34.0, 40.0, -50.0},
                         {66.0, 40.0, 50.0},
                         {42.0, 24.0, -20.0},
                         {58.0, 24.0, 20.0},
                         {50.0, 14.0, 0.0}})
    part(
        cr, [&] { tiltedEllipsePath(cr, x, y, 9, 20, a); }, a == 0 ? pal::Green : pal::Leaf, o * 0.8);
  part(
      cr,
      [&] {
        polygon(cr, {30, 64, 70, 64, 64, 94, 36, 94});
      },
      pal::Coral, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{26, 58, 48, 12}, 5);
      },
      pal::Coral, o);
}

// Clothes: flat-lay outlines, as on a rail or a shelf.
void dress(cairo_t* cr, double o) {
  contact(cr, 50, 94, 38);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 34, 8);
        cairo_line_to(cr, 42, 8);
        cairo_curve_to(cr, 44, 18, 56, 18, 58, 8);
        cairo_line_to(cr, 66, 8);
        cairo_line_to(cr, 62, 40);
        cairo_curve_to(cr, 76, 56, 86, 74, 88, 88);
        cairo_curve_to(cr, 64, 96, 36, 96, 12, 88);
        cairo_curve_to(cr, 14, 74, 24, 56, 38, 40);
        cairo_close_path(cr);
      },
      pal::Rose, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{37, 36, 26, 8}, 4);
      },
      pal::Lemon, o * 0.6);
  for (auto [x, y] : {std::pair{32.0, 70.0}, {50.0, 64.0}, {68.0, 72.0}, {42.0, 84.0}, {60.0, 84.0}})
    flat(
        cr, [&] { circlePath(cr, x, y, 3.5); }, withAlpha(pal::White, 0.8));
}

// Shared outline for shirt and blouse, so a change here alters both. It only adds a subpath,
// mirrored about x = 50, and leaves colour and details to the callers.
void shirtPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 32, 12);
  cairo_line_to(cr, 42, 12);
  cairo_curve_to(cr, 44, 22, 56, 22, 58, 12);
  cairo_line_to(cr, 68, 12);
  cairo_line_to(cr, 92, 32);
  cairo_line_to(cr, 82, 46);
  cairo_line_to(cr, 72, 40);
  cairo_line_to(cr, 72, 88);
  cairo_line_to(cr, 28, 88);
  cairo_line_to(cr, 28, 40);
  cairo_line_to(cr, 18, 46);
  cairo_line_to(cr, 8, 32);
  cairo_close_path(cr);
}

void shirt(cairo_t* cr, double o) {
  contact(cr, 50, 92, 30);
  part(
      cr, [&] { shirtPath(cr); }, pal::Blue, o);
  starPath(cr, 50, 52, 12, 5.5, 5);
  fillOutline(cr, pal::Butter, o * 0.5);
}

void blouse(cairo_t* cr, double o) {
  contact(cr, 50, 92, 30);
  part(
      cr, [&] { shirtPath(cr); }, pal::Lilac, o);
  part(
      cr,
      [&] {
        polygon(cr, {40, 12, 50, 28, 36, 26});
        polygon(cr, {60, 12, 50, 28, 64, 26});
      },
      pal::White, o * 0.6);
  for (double y : {40.0, 56.0, 72.0})
    flat(
        cr, [&] { circlePath(cr, 50, y, 3.5); }, pal::Rose, o * 0.4);
}

void coat(cairo_t* cr, double o) {
  contact(cr, 50, 96, 34);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 32, 8);
        cairo_line_to(cr, 44, 8);
        cairo_line_to(cr, 50, 20);
        cairo_line_to(cr, 56, 8);
        cairo_line_to(cr, 68, 8);
        cairo_line_to(cr, 84, 22);
        cairo_line_to(cr, 92, 72);
        cairo_line_to(cr, 80, 74);
        cairo_line_to(cr, 74, 40);
        cairo_line_to(cr, 74, 92);
        cairo_line_to(cr, 26, 92);
        cairo_line_to(cr, 26, 40);
        cairo_line_to(cr, 20, 74);
        cairo_line_to(cr, 8, 72);
        cairo_line_to(cr, 16, 22);
        cairo_close_path(cr);
      },
      pal::Orange, o);
  // The front edge starts at y 22, just under the notch of the collar at y 20. The buttons sit at
  // x 57, to one side of it, so that the coat looks lapped over.
  line(cr, 50, 22, 50, 90, o * 0.6, shadeOf(pal::Orange));
  for (double y : {36.0, 54.0, 72.0})
    flat(
        cr, [&] { circlePath(cr, 57, y, 3.5); }, pal::Brown, o * 0.4);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{30, 62, 14, 12}, 3);
      },
      pal::Orange, o * 0.6);
}

void gift(cairo_t* cr, double o) {
  contact(cr, 50, 94, 40);
  part(
      cr,
      [&] {
        tiltedEllipsePath(cr, 38, 22, 12, 8, -25);
        tiltedEllipsePath(cr, 62, 22, 12, 8, 25);
      },
      pal::Lemon, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{16, 44, 68, 46}, 6);
      },
      pal::Rose, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{10, 30, 80, 18}, 6);
      },
      pal::Rose, o);
  // The ribbon spans y 30 to 90, over both the lid and the box, so it must follow them. The lid is
  // 6 wider than the box on each side.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{43, 30, 14, 60}, 3);
      },
      pal::Lemon, o * 0.7);
}

void sun(cairo_t* cr, double o) {
  for (int i = 0; i < 10; ++i) {
    double a = i * 2 * kPi / 10;
    // Each ray is a part of its own, 36 degrees from the next, and so gets its own gradient. With
    // round ends of 4.5 a ray covers radius 27.5 to 48.5: just clear of the disc's radius 27 and
    // inside the 100 wide design box.
    part(
        cr,
        [&] {
          capsulePath(cr, 50 + 32 * std::cos(a), 50 + 32 * std::sin(a), 50 + 44 * std::cos(a),
                      50 + 44 * std::sin(a), 9);
        },
        pal::Orange, o * 0.7);
  }
  part(
      cr, [&] { circlePath(cr, 50, 50, 27); }, pal::Lemon, o);
  blush(cr, 36, 56, 5);
  blush(cr, 64, 56, 5);
  eye(cr, 41, 46, 3, 4);
  eye(cr, 59, 46, 3, 4);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 54, 7, kPi * 0.2, kPi * 0.8);
  strokePath(cr, pal::Outline, o * 0.6);
}

void moon(cairo_t* cr, double o) {
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        // The disc (50, 50) r 40 less the disc (66, 38) r 32: the two meet at 15.5 and 270.7
        // degrees on the first, 45.2 and 241 degrees on the second.
        const double deg = kPi / 180;
        cairo_arc(cr, 50, 50, 40, 15.5 * deg, 270.7 * deg);
        // Runs backwards so that the path returns along the left side of the second disc, which
        // forms the hollow of the crescent. The first arc ends and this one starts near (50.5,
        // 10), and both tips meet again near (88.5, 60.7), so the joining lines have almost no
        // length.
        cairo_arc_negative(cr, 66, 38, 32, 241 * deg, 45.2 * deg);
        cairo_close_path(cr);
      },
      pal::Butter, o);
  eye(cr, 30, 48, 3, 3.5);
  blush(cr, 30, 60, 5);
}

void bandage(cairo_t* cr, double o) {
  cairo_save(cr);
  // Moves the origin to the middle and turns 36 degrees anticlockwise, so the strip, pad and holes
  // can be written as level shapes around (0, 0). The restore at the end must stay paired with the
  // save.
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -kPi / 5);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-44, -15, 88, 30}, 15);
      },
      pal::Peach, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-13, -11, 26, 22}, 5);
      },
      pal::Cream, o * 0.6);
  for (double x : {-30.0, -22.0, 22.0, 30.0})
    for (double y : {-5.0, 5.0})
      flat(
          cr, [&] { circlePath(cr, x, y, 1.8); }, shadeOf(pal::Peach));
  cairo_restore(cr);
}

void tooth(cairo_t* cr, double o) {
  contact(cr, 50, 95, 26);
  part(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 30, 14);
        cairo_curve_to(cr, 40, 8, 46, 14, 50, 16);
        cairo_curve_to(cr, 54, 14, 60, 8, 70, 14);
        cairo_curve_to(cr, 88, 22, 84, 44, 78, 56);
        cairo_curve_to(cr, 74, 70, 72, 92, 64, 92);
        cairo_curve_to(cr, 56, 92, 56, 70, 50, 68);
        cairo_curve_to(cr, 44, 70, 44, 92, 36, 92);
        cairo_curve_to(cr, 28, 92, 26, 70, 22, 56);
        cairo_curve_to(cr, 16, 44, 12, 22, 30, 14);
        cairo_close_path(cr);
      },
      pal::White, o);
  eye(cr, 40, 40, 3.5, 4.5);
  eye(cr, 60, 40, 3.5, 4.5);
  blush(cr, 32, 50, 5);
  blush(cr, 68, 50, 5);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 46, 6, kPi * 0.2, kPi * 0.8);
  strokePath(cr, pal::Outline, o * 0.6);
}

void toothbrush(cairo_t* cr, double o) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -kPi / 5);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-46, 0, 70, 13}, 6.5);
      },
      pal::Sky, o);
  // The head overlaps the handle from x 18 to 24, so the two join without a gap. The bristle block
  // then stands on the head's top edge at y -2, and its stripes are painted last.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{18, -2, 28, 14}, 6);
      },
      pal::Sky, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{20, -20, 24, 18}, 4);
      },
      pal::White, o * 0.8);
  for (double x : {26.0, 32.0, 38.0}) line(cr, x, -17, x, -5, 1.5, pal::Sky);
  cairo_restore(cr);
}

void soap(cairo_t* cr, double o) {
  contact(cr, 50, 88, 38);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{14, 46, 72, 38}, 16);
      },
      pal::Pink, o);
  flat(
      cr,
      [&] {
        roundedRectPath(cr, Box{28, 56, 44, 16}, 8);
      },
      withAlpha(pal::White, 0.35));
  for (auto [x, y, r] : {std::tuple{30.0, 30.0, 11.0}, {54.0, 20.0, 14.0}, {76.0, 34.0, 9.0}}) {
    flat(
        cr, [&] { circlePath(cr, x, y, r); }, withAlpha(pal::Sky, 0.55), o * 0.6);
    // The glint follows the bubble's size: for the bubble at (54, 20) with radius 14 it is centred
    // at (49.1, 15.1) with radius 3.5.
    flat(
        cr, [&] { circlePath(cr, x - r * 0.35, y - r * 0.35, r * 0.25); }, pal::White);
  }
}

void cardboardBox(cairo_t* cr, double o) {
  contact(cr, 50, 94, 42);
  // The open flaps use a darker shade and come first, so the front panel covers their lower edge
  // at y 38.
  part(
      cr,
      [&] {
        polygon(cr, {14, 38, 4, 22, 40, 22, 50, 38});
        polygon(cr, {86, 38, 96, 22, 60, 22, 50, 38});
      },
      shadeOf(pal::Wood), o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{14, 38, 72, 52}, 5);
      },
      pal::Wood, o);
  flat(
      cr,
      [&] {
        roundedRectPath(cr, Box{42, 38, 16, 20}, 2);
      },
      withAlpha(pal::Butter, 0.8), o * 0.5);
}

void mallet(cairo_t* cr, double o) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, kPi / 4);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-6, -10, 12, 54}, 6);
      },
      pal::Wood, o);
  // The handle starts at y -10 and the head ends at y -6, so painting the head second hides the
  // joint. The two end bands then cover its rounded ends.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-32, -36, 64, 30}, 12);
      },
      pal::Coral, o);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{-38, -38, 12, 34}, 5);
        roundedRectPath(cr, Box{26, -38, 12, 34}, 5);
      },
      pal::Lemon, o * 0.8);
  cairo_restore(cr);
}

void card(cairo_t* cr, double o) {
  contact(cr, 50, 94, 30);
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{20, 8, 60, 82}, 10);
      },
      pal::Lavender, o);
  cairo_new_path(cr);
  roundedRectPath(cr, Box{27, 15, 46, 68}, 6);
  strokePath(cr, withAlpha(pal::White, 0.8), o * 0.6);
  part(
      cr, [&] { heartPath(cr, 50, 50, 26); }, pal::Rose, o * 0.7);
}

void speaker(cairo_t* cr, double o) {
  part(
      cr,
      [&] {
        polygon(cr, {14, 36, 32, 36, 54, 16, 54, 84, 32, 64, 14, 64});
      },
      pal::Slate, o);
  for (double r : {14.0, 26.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, 56, 50, r, -kPi / 4, kPi / 4);
    strokePath(cr, pal::Outline, o * 1.1);
  }
}

void note(cairo_t* cr, double o) {
  part(
      cr,
      [&] {
        // Both note heads, the stems and the beam belong to one part, so a single gradient runs
        // across the whole symbol.
        tiltedEllipsePath(cr, 32, 74, 14, 10, -20);
        tiltedEllipsePath(cr, 72, 64, 14, 10, -20);
        polygon(cr, {40, 72, 40, 22, 84, 12, 84, 62, 80, 62, 80, 28, 44, 36, 44, 72});
      },
      pal::Lavender, o);
}

// A raised open hand, palm forward, fingers up, in a 90 x 100 design box.
void openHand(cairo_t* cr, double o) {
  part(
      cr,
      [&] {
        // Fingers, thumb and palm go into one path so that they are shaded as a single hand, not
        // as separate bars. The cuff, painted later from y 82, covers the bottom of the palm at y
        // 88.
        capsulePath(cr, 28, 50, 26, 16, 13);
        capsulePath(cr, 41, 46, 41, 8, 13);
        capsulePath(cr, 54, 46, 55, 10, 13);
        capsulePath(cr, 66, 50, 68, 22, 12);
        capsulePath(cr, 22, 68, 8, 46, 13);
        roundedRectPath(cr, Box{18, 40, 56, 48}, 20);
      },
      kSkin, o);
  flat(
      cr, [&] { ellipsePath(cr, 46, 66, 14, 10); }, withAlpha(pal::Rose, 0.2));
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{22, 82, 48, 16}, 6);
      },
      pal::Sky, o);
}

// Gives the coordinate frame each painter uses; drawThing and fittedBox both derive their scale
// from it, so it must match the painter's coordinates. The fish has a tighter box so that it fills
// more of the target, which leaves its ground shadow at y 82 below the box.
Box designBox(Thing t) {
  switch (t) {
    case Thing::CatRunning:
      return Box{0, 0, 120, 90};
    case Thing::OpenHand:
      return Box{0, 0, 80, 100};
    case Thing::Fish:
      return Box{4, 18, 94, 58};
    default:
      return Box{0, 0, 100, 100};
  }
}

// There is no default case, so a value without a case draws nothing. A new object needs its case
// here and, unless it is designed in a 100 by 100 box, an entry in designBox too.
void drawDesign(cairo_t* cr, Thing t, double o) {
  switch (t) {
    case Thing::CatHappy:
      catFace(cr, Mood::Happy, o);
      break;
    case Thing::CatSad:
      catFace(cr, Mood::Sad, o);
      break;
    case Thing::CatLove:
      catFace(cr, Mood::Love, o);
      break;
    case Thing::CatCalm:
      catFace(cr, Mood::Calm, o);
      break;
    case Thing::CatRunning:
      catRunning(cr, o);
      break;
    case Thing::Fish:
      fish(cr, o);
      break;
    case Thing::Yarn:
      yarn(cr, o);
      break;
    case Thing::Mouse:
      mouse(cr, o);
      break;
    case Thing::Milk:
      milk(cr, o);
      break;
    case Thing::Bow:
      bow(cr, o);
      break;
    case Thing::Butterfly:
      butterfly(cr, o);
      break;
    case Thing::Teddy:
      teddy(cr, o);
      break;
    case Thing::YoYo:
      yoyo(cr, o);
      break;
    case Thing::Car:
      car(cr, o);
      break;
    case Thing::Die:
      die(cr, o);
      break;
    case Thing::Tulip:
      tulip(cr, o);
      break;
    case Thing::Cheese:
      cheese(cr, o);
      break;
    case Thing::Cookie:
      cookie(cr, o);
      break;
    case Thing::Strawberry:
      strawberry(cr, o);
      break;
    case Thing::Duck:
      duck(cr, o);
      break;
    case Thing::Plant:
      plant(cr, o);
      break;
    case Thing::Dress:
      dress(cr, o);
      break;
    case Thing::Shirt:
      shirt(cr, o);
      break;
    case Thing::Coat:
      coat(cr, o);
      break;
    case Thing::Blouse:
      blouse(cr, o);
      break;
    case Thing::Gift:
      gift(cr, o);
      break;
    case Thing::Sun:
      sun(cr, o);
      break;
    case Thing::Moon:
      moon(cr, o);
      break;
    case Thing::Bandage:
      bandage(cr, o);
      break;
    case Thing::Tooth:
      tooth(cr, o);
      break;
    case Thing::Toothbrush:
      toothbrush(cr, o);
      break;
    case Thing::Soap:
      soap(cr, o);
      break;
    case Thing::Box:
      cardboardBox(cr, o);
      break;
    case Thing::Mallet:
      mallet(cr, o);
      break;
    case Thing::Card:
      card(cr, o);
      break;
    case Thing::Speaker:
      speaker(cr, o);
      break;
    case Thing::Note:
      note(cr, o);
      break;
    case Thing::Hand:
      // With the tip at (60, 2) and height 96, the hand covers about x 20 to 81 and y 2 to 98,
      // which roughly centres it in the default design box.
      drawPointingHand(cr, 60, 2, 96, o);
      break;
    case Thing::OpenHand:
      openHand(cr, o);
      break;
  }
}
}  // namespace

void drawThing(cairo_t* cr, Thing thing, const Box& box, double outline, double rotationDeg) {
  const Box d = designBox(thing);
  // The smaller ratio keeps the proportions: a 60 by 40 target and a 100 by 100 design give 0.4. A
  // scale of zero or less is rejected because the matrix could not be inverted and the outline is
  // divided by it below.
  const double s = std::min(box.w / d.w, box.h / d.h);
  if (s <= 0) return;
  cairo_save(cr);
  // Points pass through these calls from last to first: the design's centre moves to the origin,
  // then comes the scale, the turn, and the move to the target's centre. The fit ignores the turn,
  // so the corners of a turned object can reach outside the box.
  cairo_translate(cr, box.cx(), box.cy());
  cairo_rotate(cr, rotationDeg * kPi / 180);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -d.cx(), -d.cy());
  cairo_new_path(cr);
  // The angle is compared as given, without wrapping, so pass -10 and not 350 to keep the ground
  // shadow. Small tilts up to 30 degrees either way still count as standing.
  gUpright = std::abs(rotationDeg) <= 30;
  // Dividing by the scale cancels it: an outline of 3 at scale 0.5 becomes 6 design units and
  // shows as 3 again, so objects of different sizes get equal outlines.
  drawDesign(cr, thing, outline / s);
  gUpright = true;
  cairo_restore(cr);
}

// Repeats the scale computed in drawThing to tell where the unturned design box lands, so the two
// must change together. For the running cat in a 200 by 90 box at the origin the scale is 1, and
// the result is 120 by 90 starting at x 40.
Box fittedBox(Thing thing, const Box& box) {
  const Box d = designBox(thing);
  const double s = std::min(box.w / d.w, box.h / d.h);
  return Box{box.cx() - d.w * s / 2, box.cy() - d.h * s / 2, d.w * s, d.h * s};
}

// The size is the side of a square, so a design that is not square fills it only along its longer
// side: the running cat at size 60 comes out 60 by 45.
void drawThing(cairo_t* cr, Thing thing, double cx, double cy, double size, double outline,
               double rotationDeg) {
  drawThing(cr, thing, Box{cx - size / 2, cy - size / 2, size, size}, outline, rotationDeg);
}

// Places the fingertip, not the centre, at (tipX, tipY), so a caller can aim it at a target. The
// height must be above zero because o is divided by the scale, which keeps the outline at its
// requested width.
void drawPointingHand(cairo_t* cr, double tipX, double tipY, double height, double o) {
  // Designed 100 tall from x 10 to 74 with the tip at (52, 0), then scaled to `height`.
  const double s = height / 100;
  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -52, 0);
  o /= s;
  const double fw = 18;  // finger width
  // A fist whose three curled fingers show as knuckles left of the raised index finger, the
  // thumb folded across its front, and the index finger pointing up at the right of the fist.
  part(
      cr,
      [&] {
        roundedRectPath(cr, Box{10, 44, 64, 44}, 18);
      },
      kSkin, o, 0.2);
  for (double x : {19.0, 30.0})
    part(
        cr,
        [&] {
          roundedRectPath(cr, Box{x - 8, 40, 16, 26}, 8);
        },
        kSkin, o, 0.2);
  // The capsule's upper centre is half a finger width down, at y 9, so its round end touches y 0
  // exactly and the tip lands on the requested point.
  part(
      cr, [&] { capsulePath(cr, 52, fw / 2, 52, 60, fw); }, kSkin, o);
  flat(
      cr,
      [&] {
        roundedRectPath(cr, Box{52 - fw * 0.28, 3, fw * 0.56, 9}, 4);
      },
      withAlpha(pal::White, 0.7));
  // Painted after the fist and the index finger so that the thumb lies across both.
  part(
      cr, [&] { capsulePath(cr, 18, 70, 50, 64, 15); }, kSkin, o, 0.2);
  // A sleeve cuff in the game's sky blue.
  part(
      cr,
      [&] {
        // The cuff stops half an outline short of y 100 to leave room for its border. At height 50
        // with o = 2 the scale is 0.5 and o becomes 4, so the cuff is 16 high and ends at y 98.
        roundedRectPath(cr, Box{22, 82, 52, 18 - o / 2}, 6);
      },
      pal::Sky, o);
  cairo_restore(cr);
}

}  // namespace mew::art
