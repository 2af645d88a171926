#pragma once
// The emitter settings of one particle property list (the classic particle-designer keys), read
// once and shared, immutable, by every ParticleSystem made from the same file. Every key is read
// as text and converted when needed, so <real> and <integer> are interchangeable; a missing key
// reads as 0, "" or false (with the newer format's defaults for yCoordFlipped = 1).
//
// The texture is `textureFileName` looked up beside the list, then by its plain name on the
// asset search path; only when neither exists is the embedded `textureImageData` (base64 of a
// gzip or zlib stream holding a PNG or TIFF image, see EmbeddedImage) decoded and handed to the
// TextureCache as PNG bytes under the name "<list>#embedded". Bad input (not a property list, an
// emitter type other than 0 or 1, no usable texture, absurd counts) fails with a message.
// maxParticles is capped at kMaxParticles.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace mew {

enum class EmitterMode { Gravity = 0, Radius = 1 };

class ParticleData {
 public:
  static constexpr int kMaxParticles = 10000;

  EmitterMode mode = EmitterMode::Gravity;
  int maxParticles = 0;
  float duration = 0;  // -1: forever
  float life = 0, lifeVar = 0;
  float angle = 0, angleVar = 0;
  Vec2 sourcePosition, sourcePositionVar;
  // Gravity mode.
  float speed = 0, speedVar = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  bool rotationIsDir = false;
  // Radius mode.
  float startRadius = 0, startRadiusVar = 0;  // maxRadius
  float endRadius = 0, endRadiusVar = 0;      // minRadius; -1 keeps the start radius
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  // Both modes.
  float startSize = 0, startSizeVar = 0;
  float endSize = 0, endSizeVar = 0;  // -1 keeps the start size
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar, endColor, endColorVar;
  BlendFunc blend{1, 0x0303};
  float yCoordFlipped = 1;
  std::string configName;
  std::string textureFileName;   // as written in the file
  bool textureEmbedded = false;  // the texture came from textureImageData
  std::string textureName;       // the name the texture is cached under
  RefPtr<Texture> texture;
  // Every scalar key of the file as written, in file order.
  std::vector<std::pair<std::string, std::string>> values;

  // Reads the settings from a parsed list (no texture yet).
  static std::shared_ptr<ParticleData> fromPropertyList(const PropertyList::Value& root, std::string& error);
  // Parses the list and resolves its texture; `file` names the list (for the folder and the
  // embedded texture's name).
  static std::shared_ptr<ParticleData> fromText(const std::string& xml, const std::string& file,
                                                std::string& error);
  // Loads a list found through the asset search path, cached by name; failures are not cached.
  static std::shared_ptr<const ParticleData> load(const std::string& file, std::string& error);
  static void clearCache();
  // Appends the textures of every cached list (the lists, small and played from any scene,
  // stay loaded for the whole run).
  static void collectCachedTextures(std::vector<Texture*>& out);

 private:
  bool resolveTexture(const PropertyList::Value& root, const std::string& file, std::string& error);
};

}  // namespace mew
