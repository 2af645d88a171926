#pragma once
// Everything loaded from one skeleton file with its atlas: bones, slots, skins, animations and
// the names of the constraints and events the file declares. Loaded once (SkeletonJson), cached
// by file name (SkeletonCache) and shared, immutable, by every Skeleton instance made from it.
// Constraints (IK, transform, path, physics) are recorded by name but not applied.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace mew {

class SkeletonData {
 public:
  std::string version;                        // the editor version string of the file, "" when absent
  float x = 0, y = 0, width = 0, height = 0;  // set-up pose bounds from the file
  float fps = 30;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;
  const Skin* defaultSkin = nullptr;
  std::vector<Animation> animations;
  std::vector<std::string> constraints;  // "ik:name", "transform:name", "path:name", "physics:name"
  std::vector<std::string> events;
  std::shared_ptr<const Atlas> atlas;  // keeps the page textures alive
  std::unordered_map<std::string, int> boneByName, slotByName;

  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  const Skin* findSkin(const std::string& name) const;
  const Animation* findAnimation(const std::string& name) const;
};

}  // namespace mew
