/*
 * Looks up a skeleton's parts by name: bones and slots through their maps, giving an index or -1,
 * skins and animations by a scan in list order, giving a pointer or null.
 */
#include "engine/skeleton/SkeletonData.h"

namespace mew {

int SkeletonData::findBone(const std::string& name) const {
  auto it = boneByName.find(name);
  return it == boneByName.end() ? -1 : it->second;
}

int SkeletonData::findSlot(const std::string& name) const {
  auto it = slotByName.find(name);
  return it == slotByName.end() ? -1 : it->second;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
  for (const auto& s : skins)
    if (s->name() == name) return s.get();
  return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
  for (const Animation& a : animations)
    if (a.name() == name) return &a;
  return nullptr;
}

}  // namespace mew
