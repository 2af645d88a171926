// Particle lists of the dentist scene: the working effects of the tools (scraped tongue coating,
// drill grit, toothpaste foam, green flecks, cotton fluff, freshener mist) and the puff where a
// germ dies, whose colours the scene sets to the germ's own before each burst. Sizes are in the
// space of the node that carries them (most are scaled back to design size under the held tool).
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

// A short spray of small dots from the working end while it touches dirt.
Emitter workDust(const char* file, const char* reason, ParticleColour start, ParticleColour finish,
                 double angle, double angleVar, double speed) {
  Emitter e;
  e.file = file;
  e.texture = "Particle_Dot.png";
  e.reason = reason;
  e.maxParticles = 24;
  e.duration = -1;
  e.life = 0.45;
  e.lifeVar = 0.15;
  e.angle = angle;
  e.angleVar = angleVar;
  e.speed = speed;
  e.speedVar = speed * 0.4;
  e.gravityY = -220;
  e.sourceVarX = 10;
  e.sourceVarY = 10;
  e.startSize = 14;
  e.startSizeVar = 5;
  e.finishSize = 4;
  e.startColour = start;
  e.finishColour = finish;
  return e;
}

Emitter tongue() {
  return workDust(
      "Tounge_Clean_Particle.plist",
      "creamy flecks scraped off the tongue, at the scraper's loop (130, 520) of the laid cleaner",
      {1, 0.96, 0.8, 1}, {1, 0.9, 0.7, 0}, 90, 60, 120);
}

Emitter spots() {
  return workDust("Black_Spot_Removal_Particle.plist",
                  "dark grit flying from the drill's burr at the upper left (7.8, 471.5) of the spot remover",
                  {0.35, 0.3, 0.35, 1}, {0.6, 0.55, 0.6, 0}, 120, 50, 140);
}

Emitter brush() {
  Emitter e = workDust("Tooth_Brush_Particle.plist",
                       "toothpaste foam bubbles around the brush head at (114, 233) of the brush in hand",
                       {1, 1, 1, 0.95}, {0.75, 0.95, 1, 0}, 90, 180, 70);
  e.texture = "Particle_Sparkle.png";
  e.gravityY = 30;
  e.startSize = 20;
  e.finishSize = 30;
  return e;
}

Emitter green() {
  return workDust("GreenDirt_Removal_Particle.plist",
                  "green flecks pulled out by the floss at (71.6, 506.9) of the flosser in hand",
                  {0.45, 0.8, 0.35, 1}, {0.7, 0.95, 0.6, 0}, 100, 50, 130);
}

Emitter red() {
  Emitter e = workDust(
      "redspot_remove_particls.plist",
      "pink cotton fluff at the swab's bud (37.8, 358.4) of the cotton in hand; not scaled, so half size",
      {1, 0.75, 0.8, 1}, {1, 1, 1, 0}, 90, 90, 90);
  e.startSize = 22;
  e.finishSize = 10;
  return e;
}

Emitter freshener() {
  Emitter e;
  e.file = "MouthFreshner_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "one puff of minty mist to the left, from the nozzle at (147.2, 433.3) of the freshener, into the "
      "mouth";
  e.maxParticles = 30;
  e.duration = 0.2;
  e.life = 0.6;
  e.lifeVar = 0.2;
  e.angle = 180;
  e.angleVar = 14;
  e.speed = 320;
  e.speedVar = 80;
  e.startSize = 26;
  e.startSizeVar = 8;
  e.finishSize = 70;
  e.startColour = {0.75, 1, 0.9, 0.9};
  e.finishColour = {0.85, 1, 1, 0};
  return e;
}

Emitter insect() {
  Emitter e;
  e.file = "Insect_Kill_Particle.plist";
  e.texture = "Particle_Star.png";
  e.reason =
      "a puff of stars where a germ dies, in the germs popup's space; the scene tints it with the germ's "
      "colour";
  e.maxParticles = 26;
  e.duration = 0.15;
  e.life = 0.7;
  e.lifeVar = 0.2;
  e.angle = 90;
  e.angleVar = 180;
  e.speed = 260;
  e.speedVar = 80;
  e.startSize = 40;
  e.startSizeVar = 12;
  e.finishSize = 8;
  e.rotationEnd = 180;
  e.startColour = {1, 1, 1, 1};
  e.finishColour = {1, 1, 1, 0};
  return e;
}

const ParticleTable table("CatDentist_View",
                          {tongue(), spots(), brush(), green(), red(), freshener(), insect()});

}  // namespace
}  // namespace mew::art
