#pragma once
// One posed instance of a SkeletonData: bones, slots, the draw order and the active skin. Holds
// only its own state; the data is shared. Skeleton space has y up; (x, y) and (scaleX, scaleY)
// place the root. Call updateWorldTransform after every pose change.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace mew {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Slot indices, first drawn first.
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  Color4F color;

  void updateWorldTransform();
  void setToSetupPose();
  void setBonesToSetupPose();
  // Colours and attachments back to set-up, and the set-up draw order.
  void setSlotsToSetupPose();
  void resetDrawOrder();

  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);

  // The active skin (null = the default skin only). False when the data has no such skin.
  bool setSkin(const std::string& name);
  const Skin* skin() const { return skin_; }
  // The attachment under `key` for the slot: active skin first, then the default skin.
  const Attachment* getAttachment(int slot, const std::string& key) const;
  // Shows the attachment under `key` on the slot; an empty key or unknown attachment shows none.
  void setAttachment(int slot, const std::string& key);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace mew
