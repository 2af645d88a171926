// Particle lists of the care scene: the powder from the shaker, the hearts of the kiss, the
// kibble pouring from the packet and the nail dust under the file.
#include "assets/particles/ParticleList.h"

namespace mew::art {
namespace {

Emitter powder() {
  Emitter e;
  e.file = "Salt_particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason =
      "a puff of white powder falling from the shaker onto the kitten, restarted on each of five shakes; "
      "scale 1";
  e.maxParticles = 60;
  e.duration = 0.3;  // rate = 60 / 1.2 s: about 15 specks a shake
  e.life = 1.2;
  e.lifeVar = 0.3;
  // The cone spans 225 to 275 degrees, where 270 is straight down, so most specks drift to the
  // left as they fall.
  e.angle = 250;
  e.angleVar = 25;
  e.speed = 160;
  e.speedVar = 60;
  e.gravityY = -260;
  e.sourceVarX = 24;
  e.sourceVarY = 10;
  e.startSize = 18;
  e.startSizeVar = 8;
  e.finishSize = 8;
  e.startColour = {1, 1, 1, 0.95};
  e.finishColour = {1, 0.95, 0.98, 0};
  return e;
}

Emitter hearts() {
  Emitter e;
  e.file = "heartEx.plist";
  e.texture = "Particle_Heart.png";
  e.reason = "hearts rising around the kiss at (308, 567); Item_Scale";
  e.maxParticles = 30;
  e.duration = 0.6;  // rate = 30 / 1.4 s: about 13 hearts
  e.life = 1.4;
  e.lifeVar = 0.3;
  e.angle = 90;
  e.angleVar = 50;
  e.speed = 260;
  e.speedVar = 80;
  // Gravity only slows a typical heart: one launched straight up at the mean speed still climbs at
  // 260 - 80 * 1.4 = 148 points a second when its life ends.
  e.gravityY = -80;
  e.sourceVarX = 40;
  e.sourceVarY = 20;
  e.startSize = 70;
  e.startSizeVar = 20;
  e.finishSize = 40;
  e.rotationStartVar = 20;
  e.rotationEndVar = 30;
  e.startColour = {1, 0.45, 0.62, 1};
  // Green ranges over 0.30 to 0.60 and blue over 0.47 to 0.77 while red stays at 1, so the hearts
  // differ in shade but all stay pink.
  e.startColourVar = {0, 0.15, 0.15, 0};
  e.finishColour = {1, 0.7, 0.8, 0};
  return e;
}

Emitter food() {
  Emitter e;
  e.file = "Food_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason = "kibble falling from the tipped packet at (235, 444) into the bowl 120 points below; Item_Scale";
  e.maxParticles = 40;
  // The rate is 40 / 0.5 s = 80 pieces a second, so one pour drops about 120. maxParticles limits
  // how many live at once, not this total.
  e.duration = 1.5;
  e.life = 0.5;
  e.lifeVar = 0.1;
  e.angle = 270;
  e.angleVar = 12;
  e.speed = 220;
  e.speedVar = 40;
  e.gravityY = -500;
  e.sourceVarX = 12;
  e.sourceVarY = 4;
  e.startSize = 26;
  e.startSizeVar = 6;
  e.finishSize = 22;
  e.startColour = {0.73, 0.52, 0.37, 1};
  e.startColourVar = {0.1, 0.08, 0.05, 0};
  // Alpha ends at 0.9 instead of 0, so the kibble stays solid until it vanishes at the end of its
  // fall rather than fading in mid-air.
  e.finishColour = {0.73, 0.52, 0.37, 0.9};
  return e;
}

Emitter nailDust() {
  Emitter e;
  e.file = "Filter_Particle.plist";
  e.texture = "Particle_Dot.png";
  e.reason = "fine dust under the nail file, restarted while the player files; child of the held file";
  e.maxParticles = 30;
  // At 30 / 0.6 s = 50 grains a second, each run gives about 20; longer filing needs the restarts.
  e.duration = 0.4;
  e.life = 0.6;
  e.lifeVar = 0.2;
  e.angle = 270;
  e.angleVar = 60;
  e.speed = 90;
  e.speedVar = 40;
  e.gravityY = -300;
  e.sourceVarX = 20;
  e.sourceVarY = 10;
  e.startSize = 14;
  e.startSizeVar = 6;
  e.finishSize = 6;
  e.startColour = {1, 0.93, 0.85, 1};
  e.finishColour = {1, 0.93, 0.85, 0};
  return e;
}

const ParticleTable table("Care_View", {powder(), hearts(), food(), nailDust()});

}  // namespace
}  // namespace mew::art
