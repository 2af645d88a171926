// Particle lists of the kitten's meal: salt and black pepper falling from the shakers over the
// fish (children of the tilted shaker, drawn at 1 / Item_Scale, so sizes are in design points),
// and the cat food falling from the tipped tin into the bowl.
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

// A puff of seasoning falling from the shaker's cap; restarted on each of fifteen shakes.
Emitter seasoning(const char* file, const char* what, double r, double g, double b) {
  Emitter e;
  e.file = file;
  e.texture = "Particle_Dot.png";
  e.reason =
      std::string(what) + " falling from the shaker's holes onto a piece about 90 points below; scale 1";
  e.maxParticles = 40;
  e.duration = 0.25;
  e.life = 0.7;
  e.lifeVar = 0.2;
  e.angle = 270;
  e.angleVar = 20;
  e.speed = 90;
  e.speedVar = 40;
  e.gravityY = -300;
  e.sourceVarX = 14;
  e.sourceVarY = 6;
  e.startSize = 9;
  e.startSizeVar = 4;
  e.finishSize = 6;
  e.startColour = {r, g, b, 1};
  e.finishColour = {r, g, b, 0.2};
  return e;
}

Emitter catFood() {
  Emitter e;
  e.file = "CatFood_Particls.plist";
  e.texture = "Particle_Dot.png";
  e.reason = "kibble falling from the tipped tin at (301, 345) into the bowl about 150 points below; scale 1";
  e.maxParticles = 50;
  e.duration = 1.1;
  e.life = 0.45;
  e.lifeVar = 0.05;
  e.angle = 270;
  e.angleVar = 10;
  e.speed = 160;
  e.speedVar = 40;
  e.gravityY = -600;
  e.sourceVarX = 14;
  e.sourceVarY = 4;
  e.startSize = 16;
  e.startSizeVar = 4;
  e.finishSize = 14;
  e.startColour = {0.79, 0.54, 0.35, 1};
  e.startColourVar = {0.08, 0.06, 0.04, 0};
  e.finishColour = {0.79, 0.54, 0.35, 0.9};
  return e;
}

const ParticleTable table("Meal",
                          {seasoning("ETV_Salt_particle.plist", "salt", 1, 1, 1),
                           seasoning("ETV_Blackpaper_particle.plist", "black pepper", 0.3, 0.26, 0.28),
                           catFood()});

}  // namespace
}  // namespace mew::art
