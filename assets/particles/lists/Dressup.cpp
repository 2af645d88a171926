// Particle lists of the dress-up scene: the sparkles around the kitten as it appears, and one
// short burst per clothing category where that item sits on the body (top, bottom, shoes,
// goggles, cap, necklace), each in the category button's colour. All shown at scale 1.
#include <string>
#include <vector>

#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

Emitter stars() {
  Emitter e;
  e.file = "DV_Star_Particls.plist";
  e.texture = "Particle_Sparkle.png";
  e.reason =
      "sparkles rising around the kitten standing at (245, 164) while it fades in; emitter at (325, 175)";
  e.maxParticles = 50;
  e.duration = 1.2;  // rate = 50 / 1.4 s: about 40 sparkles
  e.life = 1.4;
  e.lifeVar = 0.4;
  e.angle = 90;
  e.angleVar = 20;
  e.speed = 220;
  e.speedVar = 80;
  e.gravityY = -60;
  e.sourceVarX = 150;
  e.sourceVarY = 20;
  e.startSize = 46;
  e.startSizeVar = 18;
  e.finishSize = 16;
  e.rotationStartVar = 90;
  e.rotationEndVar = 180;
  e.startColour = {1, 0.95, 0.6, 1};
  e.startColourVar = {0, 0.05, 0.3, 0};
  e.finishColour = {1, 0.8, 0.95, 0};
  return e;
}

Emitter categoryBurst(int n, ParticleColour colour, double spread) {
  Emitter e;
  e.file = "Tool_Complete_Particle_" + std::to_string(n) + ".plist";
  e.texture = "Particle_Star.png";
  e.reason = "a quick ring of stars where item " + std::to_string(n) +
             "'s category sits on the kitten (at scale 0.45 the part is about " +
             std::to_string(int(spread * 2)) + " points wide)";
  e.maxParticles = 24;
  e.duration = 0.25;  // rate = 24 / 0.7 s: about 9 stars
  e.life = 0.7;
  e.lifeVar = 0.2;
  e.angle = 90;
  e.angleVar = 180;
  e.speed = 260;
  e.speedVar = 80;
  e.gravityY = -200;
  e.sourceVarX = spread;
  e.sourceVarY = spread * 0.5;
  e.startSize = 44;
  e.startSizeVar = 14;
  e.finishSize = 14;
  e.rotationStartVar = 180;
  e.rotationEnd = 360;
  e.startColour = colour;
  e.startColourVar = {0, 0.1, 0.1, 0};
  e.finishColour = {colour.r, colour.g, colour.b, 0};
  return e;
}

std::vector<Emitter> emitters() {
  return {stars(),
          categoryBurst(1, {1, 0.62, 0.78, 1}, 60),      // top: pink
          categoryBurst(2, {0.55, 0.78, 1, 1}, 55),      // bottom: sky
          categoryBurst(3, {0.55, 0.9, 0.7, 1}, 70),     // shoes: mint
          categoryBurst(4, {0.8, 0.65, 1, 1}, 45),       // goggles: lilac
          categoryBurst(5, {1, 0.7, 0.35, 1}, 50),       // cap: orange
          categoryBurst(6, {0.45, 0.88, 0.88, 1}, 40)};  // necklace: aqua
}

const ParticleTable table("Dressup_View", emitters());

}  // namespace
}  // namespace mew::art
