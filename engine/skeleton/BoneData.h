#pragma once
// The set-up pose of one bone as loaded from a skeleton file. Immutable once loaded; shared by
// every Skeleton made from the same SkeletonData.
#include <string>

namespace mew {

// How a bone takes on its parent's transform.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

class BoneData {
 public:
  int index = 0;
  std::string name;
  int parent = -1;  // index of the parent bone; -1 for a root. Always smaller than `index`.
  float length = 0;
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise positive
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;
  BoneInherit inherit = BoneInherit::Normal;
  bool skinRequired = false;
};

}  // namespace mew
