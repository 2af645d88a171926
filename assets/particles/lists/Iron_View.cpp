// Particle list of the ironing scene: the steam puffing up from the iron's cap while it is moved
// over a cloth. A child of the held iron (shown at Item_Scale), emitted at (193, 206) of the
// iron's image behind the iron, so the puffs rise from its back; grouped with the iron.
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

Emitter steam() {
  Emitter e;
  e.file = "Iron_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason = "soft white puffs rising from the iron's steam cap for as long as the iron is rubbed";
  e.maxParticles = 24;
  e.duration = -1;
  e.life = 0.9;
  e.lifeVar = 0.3;
  e.angle = 100;
  e.angleVar = 18;
  e.speed = 120;
  e.speedVar = 30;
  e.sourceVarX = 14;
  e.sourceVarY = 4;
  e.startSize = 30;
  e.startSizeVar = 8;
  e.finishSize = 70;
  e.startColour = {1, 1, 1, 0.85};
  e.finishColour = {0.9, 0.95, 1, 0};
  return e;
}

const ParticleTable lists("Iron_View", {steam()});

}  // namespace
}  // namespace mew::art
