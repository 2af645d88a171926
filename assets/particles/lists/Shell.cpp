// Particle lists of the shell and the shared effect helpers: the tool-done burst, the phase-done
// celebration, the falling stars of the silent celebration and the play button's sparkle.
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

Emitter toolComplete() {
  Emitter e;
  e.file = "Tool_Complete.plist";
  e.texture = "Particle_Star.png";
  e.reason = "a quick burst of stars where a tool finished; shown at Item_Scale";
  e.maxParticles = 60;
  e.duration = 0.3;  // rate = 60 / 0.9 s: about 20 stars in 0.3 s
  e.life = 0.9;
  e.lifeVar = 0.3;
  e.angle = 90;
  e.angleVar = 180;
  e.speed = 420;
  e.speedVar = 140;
  e.gravityY = -500;
  e.sourceVarX = 20;
  e.sourceVarY = 20;
  e.startSize = 70;
  e.startSizeVar = 24;
  e.finishSize = 24;
  e.rotationStartVar = 180;
  e.rotationEnd = 360;
  e.rotationEndVar = 180;
  e.startColour = {1.0, 0.85, 0.35, 1};
  e.startColourVar = {0, 0.15, 0.45, 0};
  e.finishColour = {1.0, 0.6, 0.8, 0};
  return e;
}

Emitter phaseComplete() {
  Emitter e;
  e.file = "PhaseCompleteParticle.plist";
  e.texture = "Particle_Star.png";
  e.reason = "the big celebration at the centre of the screen when a scene is done; scale 1";
  e.maxParticles = 240;
  e.duration = 1.2;  // rate = 240 / 2 s: about 140 stars, a fountain over most of the screen
  e.life = 2.0;
  e.lifeVar = 0.6;
  e.angle = 90;
  e.angleVar = 55;
  e.speed = 780;
  e.speedVar = 220;
  e.gravityY = -700;
  e.sourceVarX = 120;
  e.sourceVarY = 30;
  e.startSize = 64;
  e.startSizeVar = 26;
  e.finishSize = 30;
  e.finishSizeVar = 10;
  e.rotationStartVar = 180;
  e.rotationEnd = 540;
  e.rotationEndVar = 270;
  e.startColour = {0.85, 0.75, 0.75, 1};
  e.startColourVar = {0.15, 0.25, 0.25, 0};
  e.finishColour = {0.9, 0.8, 0.9, 0.2};
  e.finishColourVar = {0.1, 0.2, 0.1, 0};
  return e;
}

Emitter fallingStar() {
  Emitter e;
  e.file = "fallingstar.plist";
  e.texture = "Particle_Star.png";
  e.reason = "stars drifting down over the whole screen around the emitter; scale 1";
  e.maxParticles = 120;
  e.duration = 2.0;  // rate = 120 / 2.5 s: about 96 stars
  e.life = 2.5;
  e.lifeVar = 0.5;
  e.angle = 270;
  e.angleVar = 15;
  e.speed = 120;
  e.speedVar = 60;
  e.gravityY = -160;
  e.sourceVarX = 360;
  e.sourceVarY = 600;
  e.startSize = 46;
  e.startSizeVar = 18;
  e.finishSize = 20;
  e.rotationStartVar = 180;
  e.rotationEnd = 180;
  e.rotationEndVar = 180;
  e.startColour = {1.0, 0.9, 0.5, 1};
  e.startColourVar = {0, 0.1, 0.5, 0};
  e.finishColour = {1.0, 0.85, 0.9, 0};
  return e;
}

Emitter playSparkle() {
  Emitter e;
  e.file = "PlayParticle.plist";
  e.texture = "Particle_Sparkle.png";
  e.reason = "a ring of twinkles widening around the play button when it is tapped; Item_Scale";
  e.emitterType = 1;
  e.maxParticles = 60;
  e.duration = 0.5;  // rate = 60 / 0.9 s: about 33 twinkles
  e.life = 0.9;
  e.lifeVar = 0.2;
  e.angle = 90;
  e.angleVar = 180;
  e.maxRadius = 40;
  e.maxRadiusVar = 10;
  e.minRadius = 300;
  e.rotatePerSecond = 120;
  e.rotatePerSecondVar = 40;
  e.startSize = 80;
  e.startSizeVar = 30;
  e.finishSize = 20;
  e.startColour = {1.0, 0.95, 0.6, 1};
  e.startColourVar = {0, 0.05, 0.4, 0};
  e.finishColour = {1.0, 0.8, 0.9, 0};
  e.blendSource = 770;
  e.blendDestination = 1;  // additive: twinkles brighten what they cross
  return e;
}

const ParticleTable table("Shell", {toolComplete(), phaseComplete(), fallingStar(), playSparkle()});

}  // namespace
}  // namespace mew::art
