/*
 * Builds the emitter settings from property list text and keeps finished ones in a process-wide
 * cache. load is the cached way in: it finds and reads the file and passes the text to fromText,
 * which parses it, converts the keys with fromPropertyList and then lets resolveTexture find or
 * decode the picture. A failing step returns null or false with a message, and load puts the
 * list's name in front of what fromText reports. An entry is stored after its texture is resolved,
 * so cached data is complete.
 */
#include "engine/particles/ParticleData.h"

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/particles/EmbeddedImage.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {

// Scalar text of `key` ("" when absent or not a scalar).
const std::string& scalar(const PropertyList::Value& root, const char* key) {
  // Static because the function returns a reference, which must stay valid when the key is absent.
  static const std::string empty;
  const PropertyList::Value* v = root.find(key);
  if (!v || v->type == PropertyList::Value::Type::Array || v->type == PropertyList::Value::Type::Dict)
    return empty;
  return v->text;
}

// A number as the classic loaders read it: text converted, missing or unreadable → fallback.
bool number(const PropertyList::Value& root, const char* key, float fallback, float& out,
            std::string& error) {
  const std::string& s = scalar(root, key);
  // A missing or empty value keeps the fallback and counts as success; text that cannot be read as
  // a number returns false with a message.
  out = fallback;
  if (s.empty()) return true;
  if (s == "true") {
    out = 1;
    return true;
  }
  if (s == "false") {
    out = 0;
    return true;
  }
  // strtod sets errno on a range error but does not clear it, so an old value would look like a
  // failure here.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
  // Rejects text with no number, text after the number ("1.5 " passes, "1.5x" fails), range
  // errors, infinities, NaN and magnitudes above 1e9. That last bound also keeps the later casts
  // to int within range.
  if (end == s.c_str() || (end && *end) || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e9) {
    error = std::string("\"") + key + "\" is not a usable number: \"" + s.substr(0, 40) + "\"";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// Keyed by the list name as passed to load, so two spellings of one path give two entries.
std::map<std::string, std::shared_ptr<const ParticleData>>& cache() {
  static std::map<std::string, std::shared_ptr<const ParticleData>> c;
  return c;
}

}  // namespace

// Returns null with `error` set at the first bad value. The texture's file name is recorded here,
// but the texture itself is left to resolveTexture.
std::shared_ptr<ParticleData> ParticleData::fromPropertyList(const PropertyList::Value& root,
                                                             std::string& error) {
  auto d = std::make_shared<ParticleData>();
  for (const auto& [key, v] : root.entries) {
    if (v.type == PropertyList::Value::Type::Array || v.type == PropertyList::Value::Type::Dict) continue;
    // The embedded picture can be very long, so its size is listed in place of its text.
    if (key == "textureImageData") {
      d->values.emplace_back(key, std::to_string(v.text.size()) + " characters");
      continue;
    }
    d->values.emplace_back(key, v.text);
  }
  float f = 0;
  auto num = [&](const char* key, float& out, float fallback = 0) {
    return number(root, key, fallback, out, error);
  };
  // `f` is scratch space for values that need checking or converting before they are stored. A
  // missing emitterType reads as 0, which selects gravity mode.
  if (!num("emitterType", f)) return nullptr;
  if (f != 0 && f != 1) {
    error = "emitterType " + scalar(root, "emitterType") + " is neither 0 (gravity) nor 1 (radius)";
    return nullptr;
  }
  d->mode = f == 0 ? EmitterMode::Gravity : EmitterMode::Radius;
  if (!num("maxParticles", f)) return nullptr;
  if (f < 0 || f > kMaxParticles) {
    error =
        "maxParticles " + scalar(root, "maxParticles") + " is outside 0.." + std::to_string(kMaxParticles);
    return nullptr;
  }
  // A fraction is cut off: 12.7 becomes 12.
  d->maxParticles = static_cast<int>(f);
  // The sixteen colour keys are put together from a prefix and a channel, such as "startColor" +
  // "Red"; `colors` and `colorKeys` must stay in the same order.
  Color4F* colors[4] = {&d->startColor, &d->startColorVar, &d->endColor, &d->endColorVar};
  const char* colorKeys[4] = {"startColor", "startColorVariance", "finishColor", "finishColorVariance"};
  const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    float* c[4] = {&colors[i]->r, &colors[i]->g, &colors[i]->b, &colors[i]->a};
    for (int k = 0; k < 4; ++k) {
      std::string key = std::string(colorKeys[i]) + channels[k];
      if (!num(key.c_str(), *c[k])) return nullptr;
    }
  }
  float blendSrc = 0, blendDst = 0;
  // The && chain stops at the first unreadable key, so `error` describes that one. The comma
  // expression stores rotationIsDir from `f` and yields true, so a value of 0 does not end the
  // chain. maxRadius fills the start radius and minRadius the end radius.
  bool ok =
      num("duration", d->duration) && num("particleLifespan", d->life) &&
      num("particleLifespanVariance", d->lifeVar) && num("angle", d->angle) &&
      num("angleVariance", d->angleVar) && num("sourcePositionx", d->sourcePosition.x) &&
      num("sourcePositiony", d->sourcePosition.y) && num("sourcePositionVariancex", d->sourcePositionVar.x) &&
      num("sourcePositionVariancey", d->sourcePositionVar.y) && num("speed", d->speed) &&
      num("speedVariance", d->speedVar) && num("gravityx", d->gravity.x) && num("gravityy", d->gravity.y) &&
      num("radialAcceleration", d->radialAccel) && num("radialAccelVariance", d->radialAccelVar) &&
      num("tangentialAcceleration", d->tangentialAccel) &&
      num("tangentialAccelVariance", d->tangentialAccelVar) && num("rotationIsDir", f) &&
      (d->rotationIsDir = f != 0, true) && num("maxRadius", d->startRadius) &&
      num("maxRadiusVariance", d->startRadiusVar) && num("minRadius", d->endRadius) &&
      num("minRadiusVariance", d->endRadiusVar) && num("rotatePerSecond", d->rotatePerSecond) &&
      num("rotatePerSecondVariance", d->rotatePerSecondVar) && num("startParticleSize", d->startSize) &&
      num("startParticleSizeVariance", d->startSizeVar) && num("finishParticleSize", d->endSize) &&
      num("finishParticleSizeVariance", d->endSizeVar) && num("rotationStart", d->startSpin) &&
      num("rotationStartVariance", d->startSpinVar) && num("rotationEnd", d->endSpin) &&
      num("rotationEndVariance", d->endSpinVar) && num("blendFuncSource", blendSrc, 1) &&
      num("blendFuncDestination", blendDst, 0x0303) && num("yCoordFlipped", d->yCoordFlipped, 1);
  if (!ok) return nullptr;
  d->configName = scalar(root, "configName");
  if (!d->configName.empty()) {
    // Lists of the newer editor store these three as integers.
    d->startRadius = std::trunc(d->startRadius);
    // Truncation leaves -1 as it is, so the "keep the start radius" marker survives.
    d->endRadius = std::trunc(d->endRadius);
    d->rotatePerSecond = std::trunc(d->rotatePerSecond);
  }
  // Leaves exactly 1 or -1, because ParticleSystem multiplies movement by this value; a 0 in the
  // file would otherwise freeze the particles.
  if (d->yCoordFlipped != -1) d->yCoordFlipped = 1;
  // Accepts 0, 1 and 0x0300 to 0x0308, whole numbers only: 1.5 truncates to 1, which differs from
  // the value, and is refused.
  auto factor = [](float v) {
    int i = static_cast<int>(v);
    return (i == 0 || i == 1 || (i >= 0x0300 && i <= 0x0308)) && i == v;
  };
  if (!factor(blendSrc) || !factor(blendDst)) {
    error = "blend function " + scalar(root, "blendFuncSource") + "/" + scalar(root, "blendFuncDestination") +
            " is not a blend factor";
    return nullptr;
  }
  d->blend = {static_cast<uint32_t>(blendSrc), static_cast<uint32_t>(blendDst)};
  // Textures here are never premultiplied, so the premultiplied default becomes plain alpha.
  if (d->blend == BlendFunc::premultiplied()) d->blend = BlendFunc::alpha();
  d->textureFileName = scalar(root, "textureFileName");
  return d;
}

// Tries the named file first, beside the list and then by its plain name, and falls back to the
// embedded data. On success it sets texture and textureName together.
bool ParticleData::resolveTexture(const PropertyList::Value& root, const std::string& file,
                                  std::string& error) {
  FileUtils& fu = FileUtils::shared();
  size_t slash = file.rfind('/');
  // The slash is kept: "fx/fire.plist" gives "fx/", and a name without a folder gives "".
  std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  const std::string& name = textureFileName;
  if (!name.empty() && FileUtils::isSafeRelativeName(name)) {
    for (const std::string& candidate : {dir + name, name}) {
      // Testing for the file first means the texture cache is not asked for names that do not
      // exist. A file that yields no texture lets the search go on.
      if (candidate.empty() || fu.fullPathForFilename(candidate).empty()) continue;
      texture = TextureCache::shared().get(candidate);
      if (texture) {
        textureName = candidate;
        return true;
      }
    }
  }
  const std::string& embedded = scalar(root, "textureImageData");
  if (!embedded.empty()) {
    std::vector<uint8_t> image, png;
    if (!EmbeddedImage::inflateBase64(embedded, image)) {
      error = "embedded texture data is not base64 of a gzip or zlib stream";
      return false;
    }
    std::string why;
    if (!EmbeddedImage::toPng(image, png, why)) {
      error = "embedded texture: " + why;
      return false;
    }
    // The list's own name is part of the cache key, so embedded pictures of different lists do not
    // share an entry.
    textureName = file + "#embedded";
    texture = TextureCache::shared().getFromMemory(textureName, png.data(), png.size());
    if (!texture) {
      error = "embedded texture could not be decoded";
      return false;
    }
    textureEmbedded = true;
    return true;
  }
  if (name.empty())
    error = "no texture: neither textureFileName nor textureImageData";
  else if (!FileUtils::isSafeRelativeName(name))
    error = "texture name \"" + name + "\" is unsafe";
  else
    error = "texture \"" + name + "\" not found";
  return false;
}

// Does not touch the cache of lists, so the caller gets a fresh object for each call.
std::shared_ptr<ParticleData> ParticleData::fromText(const std::string& xml, const std::string& file,
                                                     std::string& error) {
  PropertyList::Value root;
  if (!PropertyList::parse(xml, root, error)) return nullptr;
  auto d = fromPropertyList(root, error);
  if (!d || !d->resolveTexture(root, file, error)) return nullptr;
  return d;
}

std::shared_ptr<const ParticleData> ParticleData::load(const std::string& file, std::string& error) {
  auto it = cache().find(file);
  // A hit returns the shared object and leaves `error` unchanged.
  if (it != cache().end()) return it->second;
  FileUtils& fu = FileUtils::shared();
  std::string path = fu.fullPathForFilename(file);
  if (path.empty()) {
    error = "\"" + file + "\" not found";
    return nullptr;
  }
  std::string text;
  if (!fu.readFile(path, text)) {
    error = "\"" + file + "\" could not be read";
    return nullptr;
  }
  if (text.size() > PropertyList::kMaxTextBytes) {
    error = "\"" + file + "\" is too large";
    return nullptr;
  }
  std::string why;
  auto d = fromText(text, file, why);
  if (!d) {
    error = "\"" + file + "\": " + why;
    return nullptr;
  }
  // Reached on success alone, so a list that failed is read again on the next call.
  cache()[file] = d;
  return d;
}

// Drops the cache's own references; a ParticleSystem holding the data keeps it alive.
void ParticleData::clearCache() { cache().clear(); }

// The pointers are borrowed: they stay valid as long as the cache or another owner holds the
// textures.
void ParticleData::collectCachedTextures(std::vector<Texture*>& out) {
  for (const auto& [file, data] : cache())
    if (data && data->texture) out.push_back(data->texture.get());
}

}  // namespace mew
