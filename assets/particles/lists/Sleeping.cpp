// Particle lists of the sleeping scene: the sleep symbols rising over the bed, the dust under the
// floor cleaner and the music notes from the radio, with their two textures (a letter Z and a
// note), white so that the particle colours tint them.
#include "assets/common/Recipe.h"
#include "assets/common/Shapes.h"
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

// Tinting scales the rim together with the white body, so the rim stays the darker of the two
// under any bright particle colour.
const Rgba kRim = hex(0xC9BEE0);

void zTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width(), m = s * 0.2;
  cairo_move_to(cr, m, m);
  cairo_line_to(cr, s - m, m);
  cairo_line_to(cr, m, s - m);
  cairo_line_to(cr, s - m, s - m);
  // The wide rim stroke goes down first and the same path is laid again for a narrower white one
  // on top. At 64 px the widths are 12.8 and 7.7, which leaves about 2.6 px of rim on each side.
  strokePath(cr, kRim, s * 0.2);
  cairo_move_to(cr, m, m);
  cairo_line_to(cr, s - m, m);
  cairo_line_to(cr, m, s - m);
  cairo_line_to(cr, s - m, s - m);
  strokePath(cr, pal::White, s * 0.12);
}

void noteTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  double s = c.width();
  ellipsePath(cr, s * 0.36, s * 0.74, s * 0.2, s * 0.15);
  fillOutline(cr, pal::White, s * 0.035, kRim);
  // The stem spans 0.50 to 0.58 of the width and the head reaches 0.56, so they overlap and read
  // as one shape. The stem ends at 0.74, the height of the head's centre.
  cairo_rectangle(cr, s * 0.5, s * 0.14, s * 0.08, s * 0.6);
  fillOutline(cr, pal::White, s * 0.03, kRim);
  // The flag starts on the stem's centre line and is drawn last, without a rim, so its white
  // covers the stem's outline where they join.
  cairo_move_to(cr, s * 0.54, s * 0.16);
  cairo_curve_to(cr, s * 0.7, s * 0.2, s * 0.86, s * 0.3, s * 0.8, s * 0.5);
  strokePath(cr, pal::White, s * 0.08);
}

// These file names must match the texture strings in sleepSymbols() and music(); renaming one side
// alone breaks the link. dust() uses the shared Particle_Dot.png instead.
const RecipeTable textures("Sleeping particle textures",
                           {
                               {"Particle_Z.png", 64, 64, zTexture, Params().shownAt(1),
                                "sleep symbol; tinted by the particle colour"},
                               {"Particle_Note.png", 64, 64, noteTexture, Params().shownAt(1),
                                "music note; tinted by the particle colour"},
                           });

Emitter sleepSymbols() {
  Emitter e;
  e.file = "sleeping_node.plist";
  e.texture = "Particle_Z.png";
  e.reason =
      "Z's drifting up and right from the sleeping kitten's head at (310, 760), for as long as it sleeps";
  e.maxParticles = 8;
  e.duration = -1;
  e.life = 2.4;
  e.lifeVar = 0.4;
  e.angle = 70;
  e.angleVar = 10;
  // With no gravity set, the path is straight: 50 points a second for 2.4 s at 70 degrees carries
  // a Z about 41 points right and 113 up.
  e.speed = 50;
  e.speedVar = 10;
  e.sourceVarX = 10;
  e.sourceVarY = 6;
  e.startSize = 26;
  e.startSizeVar = 6;
  e.finishSize = 56;
  e.rotationStart = -10;
  e.rotationEnd = 15;
  e.startColour = {1, 1, 0.85, 1};
  e.finishColour = {0.85, 0.8, 1, 0};
  return e;
}

Emitter dust() {
  Emitter e;
  e.file = "DIG_DUST_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "soap-and-dust puffs under the cleaner's pad while it mops; child of the held cleaner, scale (2, 1)";
  e.maxParticles = 30;
  e.duration = -1;
  e.life = 0.6;
  e.lifeVar = 0.2;
  e.angle = 90;
  e.angleVar = 70;
  e.speed = 60;
  e.speedVar = 30;
  // The parent's scale of (2, 1) stretches this to 100 points either side of the centre but leaves
  // the height alone, giving a wide, flat strip of puffs.
  e.sourceVarX = 50;
  e.sourceVarY = 8;
  e.startSize = 22;
  e.startSizeVar = 8;
  e.finishSize = 8;
  e.startColour = {0.9, 0.85, 0.8, 0.9};
  e.finishColour = {1, 1, 1, 0};
  return e;
}

Emitter music() {
  Emitter e;
  e.file = "BBV_music_node.plist";
  e.texture = "Particle_Note.png";
  e.reason = "notes rising from the radio's speaker at (215, 993) while the song plays";
  e.maxParticles = 12;
  // Finite, unlike the two endless emitters above: 12 / 2.0 s = 6 notes a second makes about 81.
  // The last ones live on for up to 2.4 s after emission stops.
  e.duration = 13.5;
  e.life = 2.0;
  e.lifeVar = 0.4;
  e.angle = 80;
  e.angleVar = 25;
  e.speed = 70;
  e.speedVar = 20;
  e.sourceVarX = 20;
  e.sourceVarY = 10;
  e.startSize = 34;
  e.startSizeVar = 8;
  e.finishSize = 44;
  e.rotationStart = -15;
  e.rotationStartVar = 10;
  e.rotationEnd = 15;
  e.startColour = {1, 0.5, 0.66, 1};
  e.startColourVar = {0, 0.3, 0.3, 0};
  e.finishColour = {0.7, 0.6, 1, 0};
  return e;
}

const ParticleTable lists("Sleeping", {sleepSymbols(), dust(), music()});

}  // namespace
}  // namespace mew::art
