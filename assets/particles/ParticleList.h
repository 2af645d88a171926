// Particle lists as data: one Emitter per file, written as the classic particle property list
// (an XML plist of emitter keys). Tables register themselves like image recipes, one file per
// screen or scene under assets/particles/lists/.
#pragma once

#include <string>
#include <vector>

namespace mew::art {

struct ParticleColour {
  double r = 1, g = 1, b = 1, a = 1;
};

struct Emitter {
  std::string file;     // the list's file name, as the game asks for it
  std::string texture;  // textureFileName: a PNG made by the particle textures table
  std::string reason;   // what it shows and why these numbers

  int emitterType = 0;  // 0 gravity, 1 radius
  int maxParticles = 50;
  double duration = 0.5;  // -1: forever
  double life = 1, lifeVar = 0;
  double angle = 90, angleVar = 0;
  double sourceVarX = 0, sourceVarY = 0;
  // Gravity mode.
  double speed = 100, speedVar = 0;
  double gravityX = 0, gravityY = 0;
  double radialAccel = 0, radialAccelVar = 0;
  double tangentialAccel = 0, tangentialAccelVar = 0;
  bool rotationIsDir = false;
  // Radius mode.
  double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
  double rotatePerSecond = 0, rotatePerSecondVar = 0;
  // Size and spin.
  double startSize = 32, startSizeVar = 0, finishSize = -1, finishSizeVar = 0;
  double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
  // Colour.
  ParticleColour startColour, startColourVar{0, 0, 0, 0}, finishColour{1, 1, 1, 0},
      finishColourVar{0, 0, 0, 0};
  int blendSource = 770, blendDestination = 771;  // normal alpha blending
};

// The plist text of one emitter (deterministic: fixed key order and number format).
std::string toPlist(const Emitter& e);

class ParticleTable {
 public:
  ParticleTable(std::string group, std::vector<Emitter> emitters);
  const std::string& group() const { return group_; }
  const std::vector<Emitter>& emitters() const { return emitters_; }
  static std::vector<const ParticleTable*> all();

 private:
  std::string group_;
  std::vector<Emitter> emitters_;
};

}  // namespace mew::art
