/*
 * Turns an emitter into property list text and keeps the list of particle tables that a generator
 * walks. Each table adds its own address to one shared registry as it is constructed, and callers
 * get a copy of that registry sorted by group. The conversion does not touch the registry: it
 * feeds the emitter's fields one by one to a small writer, which appends them in call order and
 * adds the XML header and closing tags at the end.
 */
#include "assets/particles/ParticleList.h"

#include <algorithm>
#include <cstdio>

namespace mew::art {

namespace {

// The static inside the function is created on the first call, so a table that is itself a global
// can register during start-up, whichever source file is initialised first.
std::vector<const ParticleTable*>& registry() {
  static std::vector<const ParticleTable*> tables;
  return tables;
}

class PlistWriter {
 public:
  void real(const char* key, double v) {
    char buf[64];
    // Keeps six significant digits: 0.123456789 becomes 0.123457, and 1234567 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    entry(key, "real", buf);
  }
  void integer(const char* key, int v) { entry(key, "integer", std::to_string(v)); }
  void string(const char* key, const std::string& v) { entry(key, "string", v); }
  void boolean(const char* key, bool v) {
    // A property list boolean is an empty element named after its value, so it cannot go through
    // entry(), which puts a value between two tags.
    text_ += "\t<key>" + std::string(key) + "</key>\n\t<" + (v ? "true" : "false") + "/>\n";
  }
  void colour(const char* prefix, const ParticleColour& c) {
    const std::string p = prefix;
    real((p + "Red").c_str(), c.r);
    real((p + "Green").c_str(), c.g);
    real((p + "Blue").c_str(), c.b);
    real((p + "Alpha").c_str(), c.a);
  }
  std::string finish() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + text_ +
           "</dict>\n</plist>\n";
  }

 private:
  void entry(const char* key, const char* type, const std::string& value) {
    text_ += "\t<key>" + std::string(key) + "</key>\n\t<" + type + ">" + value + "</" + type + ">\n";
  }
  std::string text_;
};

}  // namespace

std::string toPlist(const Emitter& e) {
  PlistWriter w;
  // Cuts at the last dot, so "snow.plist" gives "snow"; with no dot, rfind returns npos and the
  // whole name is kept.
  w.string("configName", e.file.substr(0, e.file.rfind('.')));
  w.integer("emitterType", e.emitterType);
  w.integer("maxParticles", e.maxParticles);
  w.real("duration", e.duration);
  w.real("particleLifespan", e.life);
  w.real("particleLifespanVariance", e.lifeVar);
  w.real("angle", e.angle);
  w.real("angleVariance", e.angleVar);
  w.real("sourcePositionx", 0);
  w.real("sourcePositiony", 0);
  w.real("sourcePositionVariancex", e.sourceVarX);
  w.real("sourcePositionVariancey", e.sourceVarY);
  w.real("speed", e.speed);
  w.real("speedVariance", e.speedVar);
  w.real("gravityx", e.gravityX);
  w.real("gravityy", e.gravityY);
  w.real("radialAcceleration", e.radialAccel);
  w.real("radialAccelVariance", e.radialAccelVar);
  w.real("tangentialAcceleration", e.tangentialAccel);
  w.real("tangentialAccelVariance", e.tangentialAccelVar);
  w.boolean("rotationIsDir", e.rotationIsDir);
  // configName is present, so readers take these three as integers: write whole numbers.
  w.integer("maxRadius", static_cast<int>(e.maxRadius));
  w.real("maxRadiusVariance", e.maxRadiusVar);
  w.integer("minRadius", static_cast<int>(e.minRadius));
  w.real("minRadiusVariance", e.minRadiusVar);
  // The cast drops the fraction towards zero: -90.7 is written as -90.
  w.integer("rotatePerSecond", static_cast<int>(e.rotatePerSecond));
  w.real("rotatePerSecondVariance", e.rotatePerSecondVar);
  w.real("startParticleSize", e.startSize);
  w.real("startParticleSizeVariance", e.startSizeVar);
  w.real("finishParticleSize", e.finishSize);
  w.real("finishParticleSizeVariance", e.finishSizeVar);
  w.real("rotationStart", e.rotationStart);
  w.real("rotationStartVariance", e.rotationStartVar);
  w.real("rotationEnd", e.rotationEnd);
  w.real("rotationEndVariance", e.rotationEndVar);
  w.colour("startColor", e.startColour);
  w.colour("startColorVariance", e.startColourVar);
  w.colour("finishColor", e.finishColour);
  w.colour("finishColorVariance", e.finishColourVar);
  w.integer("blendFuncSource", e.blendSource);
  w.integer("blendFuncDestination", e.blendDestination);
  w.string("textureFileName", e.texture);
  w.integer("yCoordFlipped", 1);
  return w.finish();
}

ParticleTable::ParticleTable(std::string group, std::vector<Emitter> emitters)
    : group_(std::move(group)), emitters_(std::move(emitters)) {
  // Stores the address, not a copy, so the table must stay in place for as long as all() is used.
  registry().push_back(this);
}

std::vector<const ParticleTable*> ParticleTable::all() {
  // Sorting a copy leaves the registry in registration order, while callers get an order that does
  // not depend on which table was constructed first, unless two share a group name.
  std::vector<const ParticleTable*> tables = registry();
  std::sort(tables.begin(), tables.end(),
            [](const ParticleTable* a, const ParticleTable* b) { return a->group() < b->group(); });
  return tables;
}

}  // namespace mew::art
