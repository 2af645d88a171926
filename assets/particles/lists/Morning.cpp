// Particle lists of the morning (level 1): the water running from the wash-basin's tap, the
// soap bubbles at the held soap, brush and hand, and the shower's spray, with a bubble texture
// (a white ring with a shine, tinted by the particle colour).
#include "assets/common/Recipe.h"
#include "assets/common/Shapes.h"
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

void bubbleTexture(Canvas& c, const Params&) {
  cairo_t* cr = c.cr();
  const double s = c.width(), m = s / 2;
  circlePath(cr, m, m, s * 0.42);
  setColour(cr, withAlpha(pal::White, 0.35));
  cairo_fill_preserve(cr);
  strokePath(cr, pal::White, s * 0.07);
  ellipsePath(cr, m - s * 0.15, m - s * 0.15, s * 0.1, s * 0.06);
  setColour(cr, pal::White);
  cairo_fill(cr);
}

const RecipeTable textures("Morning particle textures",
                           {
                               {"Particle_Bubble.png", 64, 64, bubbleTexture, Params().shownAt(1),
                                "soap bubble; tinted by the particle colour"},
                           });

// The tap's stream, mirrored by the scene (scale x −0.6): emitted at the spout's mouth, falling
// down and toward the middle of the basin onto the paws.
Emitter tapWater() {
  Emitter e;
  e.file = "WSHRM_Waterjug_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "water from the wash-basin's spout at (210, 303), arcing about 50 points right (mirrored) and 90 "
      "down onto the paws";
  e.maxParticles = 110;
  e.duration = -1;
  e.life = 0.6;
  e.lifeVar = 0.08;
  e.angle = 225;
  e.angleVar = 5;
  e.speed = 200;
  e.speedVar = 20;
  e.gravityY = -400;
  e.sourceVarX = 6;
  e.sourceVarY = 2;
  e.startSize = 30;
  e.startSizeVar = 8;
  e.finishSize = 18;
  e.startColour = {0.55, 0.82, 1, 0.9};
  e.finishColour = {0.8, 0.93, 1, 0.2};
  return e;
}

Emitter soapBubbles() {
  Emitter e;
  e.file = "WSHBSN_soapBubbles.plist";
  e.texture = "Particle_Bubble.png";
  e.reason = "bubbles rising from the held soap, brush or hand while it rubs (child of the tool, scale 2)";
  e.maxParticles = 24;
  e.duration = -1;
  e.life = 0.9;
  e.lifeVar = 0.3;
  e.angle = 90;
  e.angleVar = 60;
  e.speed = 30;
  e.speedVar = 12;
  e.sourceVarX = 14;
  e.sourceVarY = 8;
  e.startSize = 12;
  e.startSizeVar = 5;
  e.finishSize = 18;
  e.startColour = {0.85, 0.95, 1, 0.95};
  e.startColourVar = {0.1, 0.05, 0, 0};
  e.finishColour = {1, 0.9, 1, 0};
  return e;
}

Emitter showerSpray() {
  Emitter e;
  e.file = "SPV_Shower_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "the spray from the shower head (child of the held shower, scale 1 / Item_Scale), falling on the head";
  e.maxParticles = 120;
  e.duration = -1;
  e.life = 0.5;
  e.lifeVar = 0.15;
  e.angle = 250;
  e.angleVar = 18;
  e.speed = 260;
  e.speedVar = 60;
  e.gravityY = -200;
  e.sourceVarX = 20;
  e.sourceVarY = 6;
  e.startSize = 14;
  e.startSizeVar = 5;
  e.finishSize = 8;
  e.startColour = {0.6, 0.85, 1, 0.95};
  e.finishColour = {0.85, 0.95, 1, 0};
  return e;
}

const ParticleTable lists("Morning", {tapWater(), soapBubbles(), showerSpray()});

}  // namespace
}  // namespace mew::art
