// Particle list of the washing machine: the detergent powder pouring from the tilted pack into
// the drawer.
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

Emitter powder() {
  Emitter e;
  e.file = "Powder_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "white powder falling from the pack's spout into the drawer below it while the pack shakes "
      "(2 s); scale 2 inside the pack at 0.45, so sizes here are about 1 / 0.9 of the screen";
  e.maxParticles = 80;
  e.duration = 2.0;  // the five shakes
  e.life = 0.5;
  e.lifeVar = 0.15;
  e.angle = 270;
  e.angleVar = 12;
  e.speed = 60;
  e.speedVar = 25;
  e.gravityY = -220;
  e.sourceVarX = 6;
  e.sourceVarY = 4;
  e.startSize = 12;
  e.startSizeVar = 5;
  e.finishSize = 6;
  e.startColour = {1, 1, 1, 1};
  e.finishColour = {0.85, 0.95, 1, 0.2};
  return e;
}

const ParticleTable table("Washing_Machine", {powder()});

}  // namespace
}  // namespace mew::art
