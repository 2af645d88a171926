// Feeds arbitrary bytes to the text atlas parser and binds a region attachment to every region
// it accepts (UVs, offsets, whitespace-stripped sizes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto atlas = mew::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!atlas) return 0;
  mew::BoneData boneData;
  mew::Bone bone(boneData);
  for (const mew::Atlas::Region& r : atlas->regions()) {
    mew::RegionAttachment a(r.name);
    a.width = 10;
    a.height = 20;
    a.setRegion(*atlas, r);
    mew::Vec2 v[4];
    a.computeWorldVertices(bone, v);
    if (atlas->findRegion(r.name) == nullptr) __builtin_trap();
  }
  return 0;
}
