// Feeds arbitrary bytes to the property-list reader and the particle settings built from it,
// decodes any embedded image, and runs a system of the settings for a few steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mew::PropertyList::Value root;
  std::string error;
  if (!mew::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), root, error))
    return 0;
  if (const mew::PropertyList::Value* image = root.find("textureImageData")) {
    std::vector<uint8_t> bytes, png;
    if (mew::EmbeddedImage::inflateBase64(image->text, bytes)) mew::EmbeddedImage::toPng(bytes, png, error);
  }
  auto settings = mew::ParticleData::fromPropertyList(root, error);
  if (!settings) return 0;
  auto system = mew::ParticleSystem::createWithData(settings);
  for (int i = 0; i < 8; ++i) system->update(0.25f);
  system->stopSystem();
  system->update(0.5f);
  system->resetSystem();
  system->update(0.1f);
  return 0;
}
