#pragma once
// The posed state of one bone of a Skeleton: its local transform (set-up pose plus whatever the
// animations applied) and its world transform. A local point (lx, ly) maps to skeleton space as
// (a*lx + b*ly + worldX, c*lx + d*ly + worldY). World transforms are valid after
// Skeleton::updateWorldTransform.
#include "engine/skeleton/BoneData.h"

namespace mew {

class Skeleton;

class Bone {
 public:
  explicit Bone(const BoneData& d) : data(&d) { setToSetupPose(); }

  const BoneData* data;
  Bone* parent = nullptr;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void setToSetupPose();
  // Computes the world transform from the local one and the parent's (already updated) world
  // transform, following the bone's inherit mode.
  void updateWorldTransform(const Skeleton& skeleton);
};

}  // namespace mew
