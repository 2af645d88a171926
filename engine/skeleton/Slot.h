#pragma once
// The posed state of one slot of a Skeleton: its colour (set-up tint, animation keys or values set
// by the game) and the attachment it shows (null for none).
#include "engine/core/Color.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SlotData.h"

namespace mew {

class Bone;

class Slot {
 public:
  Slot(const SlotData& d, Bone& b) : data(&d), bone(&b), color(d.color), dark(d.dark) {}

  const SlotData* data;
  Bone* bone;
  Color4F color;
  Color4F dark;
  const Attachment* attachment = nullptr;
};

}  // namespace mew
