// Particle textures: small white shapes that the particle colours tint. A faint lavender rim
// keeps their shape readable on the light pastel backgrounds.
#include <cmath>

#include "assets/common/Recipe.h"
#include "assets/common/Shapes.h"

namespace mew::art {
namespace {

const Rgba kRim = hex(0xC9BEE0);

void starTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width();
  // The centre is lowered by 0.04 of the size, so the outer radius can reach 0.54 + 0.44 = 0.98 of
  // the height. Little room is left for the rim before the canvas edge clips it.
  starPath(cr, s / 2, s / 2 + s * 0.04, s * 0.44, s * 0.22);
  fillOutline(cr, pal::White, s * 0.035, kRim);
}

void sparkleTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width(), m = s / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(m, m, 0, m, m, m);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.35);
  // The last stop has to be fully transparent: cairo extends it beyond the circle, so any alpha
  // here would show as a square in the corners.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  // The context holds its own reference to the source, so this releases only the local one;
  // without it each drawing would leak a pattern.
  cairo_pattern_destroy(glow);
  // A four-point twinkle with curved sides.
  double r = s * 0.48, w = s * 0.09;
  cairo_move_to(cr, m, m - r);
  // Both control points coincide near the centre, which pulls the side inward. At 64 px the tips
  // lie 30.7 px out but the middle of each side only about 11.5; a larger w fattens the twinkle.
  cairo_curve_to(cr, m + w, m - w, m + w, m - w, m + r, m);
  cairo_curve_to(cr, m + w, m + w, m + w, m + w, m, m + r);
  cairo_curve_to(cr, m - w, m + w, m - w, m + w, m - r, m);
  cairo_curve_to(cr, m - w, m - w, m - w, m - w, m, m - r);
  cairo_close_path(cr);
  setColour(cr, pal::White);
  cairo_fill(cr);
}

void dotTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width(), m = s / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  // Alpha is still 0.85 at 0.55 of the radius, so the dot keeps a dense core and softens only in
  // its outer part.
  cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void heartTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width();
  heartPath(cr, s / 2, s / 2 + s * 0.06, s * 0.84);
  fillOutline(cr, pal::White, s * 0.035, kRim);
}

// The drawing functions measure both axes by the width, so entries need square sizes.
const RecipeTable table("ParticleTextures",
                        {
                            {"Particle_Star.png", 64, 64, starTexture, Params(),
                             "drawn at 64 px; lists size it per particle"},
                            {"Particle_Sparkle.png", 64, 64, sparkleTexture, Params(), ""},
                            {"Particle_Dot.png", 32, 32, dotTexture, Params(), ""},
                            {"Particle_Heart.png", 64, 64, heartTexture, Params(), ""},
                        });

}  // namespace
}  // namespace mew::art
