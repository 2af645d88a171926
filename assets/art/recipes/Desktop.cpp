// The desktop launcher icon: the ginger kitten's face on a rounded lilac tile, in the game's
// outlined style. Not one of the game's own images; the install puts it where desktops look.
#include "assets/common/Recipe.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

constexpr Rgba kFur = hex(0xFFB266);
constexpr Rgba kFurLight = hex(0xFFD9A8);
constexpr Rgba kInnerEar = hex(0xFF9EB5);

// Builds the outer ear as two curves meeting at the tip, then a smaller unoutlined one inside. For
// the left ear the inner base runs from about x 60 to 92 at y 104, low enough for the head to
// cover it.
void ear(cairo_t* cr, double tipX, double tipY, double baseL, double baseR, double baseY, double o) {
  cairo_move_to(cr, baseL, baseY);
  cairo_curve_to(cr, baseL, baseY - 40, tipX - 14, tipY + 8, tipX, tipY);
  cairo_curve_to(cr, tipX + 14, tipY + 8, baseR, baseY - 40, baseR, baseY);
  cairo_close_path(cr);
  fillOutline(cr, kFur, o);
  double mx = (baseL + baseR) / 2;
  cairo_move_to(cr, mx - (baseR - baseL) * 0.22, baseY - 8);
  cairo_curve_to(cr, mx - 14, baseY - 40, tipX - 6, tipY + 26, tipX, tipY + 22);
  cairo_curve_to(cr, tipX + 6, tipY + 26, mx + 14, baseY - 40, mx + (baseR - baseL) * 0.22, baseY - 8);
  cairo_close_path(cr);
  setColour(cr, kInnerEar);
  cairo_fill(cr);
}

// Both glints keep the same offsets in either eye rather than being mirrored, so the light seems
// to come from one side.
void eye(cairo_t* cr, double cx, double cy, double o) {
  ellipsePath(cr, cx, cy, 17, 22);
  fillOutline(cr, pal::Outline, 0);
  circlePath(cr, cx - 5, cy - 8, 6.5);
  setColour(cr, pal::White);
  cairo_fill(cr);
  circlePath(cr, cx + 6, cy + 7, 3);
  setColour(cr, withAlpha(pal::White, 0.8));
  cairo_fill(cr);
}

void icon(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  // Everything below is laid out on a 256-unit square. The scale also applies to line widths, so a
  // 512 px canvas gives s = 2 and a 10 px outline.
  const double s = c.width() / 256.0, o = 5;
  cairo_scale(cr, s, s);
  softPanel(cr, Box{10, 10, 236, 236}, 56, pal::Lilac, o, 14);
  // Contact shadow under the head.
  ellipsePath(cr, 128, 214, 82, 12);
  setColour(cr, withAlpha(pal::Outline, 0.2));
  cairo_fill(cr);
  // The ears mirror each other about x 128 and must come before the head, which hides their lower
  // parts.
  ear(cr, 62, 34, 40, 112, 112, o);
  ear(cr, 194, 34, 144, 216, 112, o);
  // Head: a soft gradient body, a highlight near the top and the outline.
  ellipsePath(cr, 128, 138, 92, 76);
  // The gradient spans the head ellipse exactly, 138 ± 76, so move both together.
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 62, 0, 214);
  cairo_pattern_add_color_stop_rgb(body, 0, kFurLight.r, kFurLight.g, kFurLight.b);
  cairo_pattern_add_color_stop_rgb(body, 1, kFur.r * 0.93, kFur.g * 0.86, kFur.b * 0.8);
  cairo_set_source(cr, body);
  // Preserving the path lets the outline stroke below reuse the same ellipse.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  setColour(cr, pal::Outline);
  cairo_set_line_width(cr, o);
  cairo_stroke(cr);
  ellipsePath(cr, 104, 88, 34, 13);
  setColour(cr, withAlpha(pal::White, 0.45));
  cairo_fill(cr);
  // Forehead stripes.
  for (double dx : {-18.0, 0.0, 18.0}) {
    // The outer stripes lean inwards and stop at y 79, the middle one at 84.
    cairo_move_to(cr, 128 + dx, 66);
    cairo_line_to(cr, 128 + dx * 0.8, 84 - (dx == 0 ? 0 : 5));
    strokePath(cr, hex(0xE58A3C), 6);
  }
  // Muzzle, cheeks, eyes, nose and mouth.
  ellipsePath(cr, 128, 170, 40, 26);
  setColour(cr, pal::Cream);
  cairo_fill(cr);
  for (double cx : {76.0, 180.0}) {
    ellipsePath(cr, cx, 164, 14, 9);
    setColour(cr, withAlpha(pal::Rose, 0.5));
    cairo_fill(cr);
  }
  eye(cr, 92, 134, o);
  eye(cr, 164, 134, o);
  cairo_move_to(cr, 118, 156);
  cairo_line_to(cr, 138, 156);
  cairo_line_to(cr, 128, 167);
  cairo_close_path(cr);
  fillOutline(cr, pal::Rose, 3);
  // Two subpaths from the nose tip, stroked together as one mouth.
  cairo_move_to(cr, 128, 167);
  cairo_curve_to(cr, 126, 178, 112, 180, 108, 172);
  cairo_move_to(cr, 128, 167);
  cairo_curve_to(cr, 130, 178, 144, 180, 148, 172);
  strokePath(cr, pal::Outline, 4);
  // Whiskers.
  for (int side : {-1, 1}) {
    for (int k = 0; k < 2; ++k) {
      double y = 166 + k * 10;
      cairo_move_to(cr, 128 + side * 48, y);
      // The pair fans out: the upper whisker rises from y 166 to 160, the lower drops from 176 to
      // 180.
      cairo_line_to(cr, 128 + side * 86, y - 6 + k * 10);
      strokePath(cr, pal::Outline, 3);
    }
  }
  (void)p;
}

// Keep the size square, since the drawing scales by width alone and a shorter canvas would cut off
// the chin.
const RecipeTable table("Desktop", {
                                       {"Mewlington_Icon.png", 256, 256, icon, Params().shownAt(1),
                                        "the launcher icon, drawn at the freedesktop 256x256 size"},
                                   });

}  // namespace
}  // namespace mew::art
