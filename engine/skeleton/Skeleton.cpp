/*
 * Builds one skeleton's bones, slots and draw order from shared data and resets or looks up parts
 * of that state. The constructor makes bones before slots, since slots refer to bones, then
 * applies the set-up attachments and computes world transforms. Resetting bones later does not
 * recompute the world transforms.
 */
#include "engine/skeleton/Skeleton.h"

namespace mew {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Child bones and slots keep references into this vector, so it must not reallocate while it is
  // filled.
  bones_.reserve(data_->bones.size());
  for (const BoneData& bd : data_->bones) {
    bones_.emplace_back(bd);
    if (bd.parent >= 0) bones_.back().parent = &bones_[bd.parent];
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& sd : data_->slots) slots_.emplace_back(sd, bones_[sd.bone]);
  setSlotsToSetupPose();
  updateWorldTransform();
}

void Skeleton::updateWorldTransform() {
  // Parents have smaller indices than their children, so going in index order updates a parent
  // first.
  for (Bone& b : bones_) b.updateWorldTransform(*this);
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  resetDrawOrder();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.color = s.data->color;
    s.dark = s.data->dark;
    setAttachment(static_cast<int>(i), s.data->attachment);
  }
}

void Skeleton::resetDrawOrder() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
}

Bone* Skeleton::findBone(const std::string& name) {
  int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::findSlot(const std::string& name) {
  int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::setSkin(const std::string& name) {
  const Skin* s = data_->findSkin(name);
  if (!s) return false;
  // Slots keep showing their present attachment until it is set again.
  skin_ = s;
  return true;
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& key) const {
  if (key.empty()) return nullptr;
  if (skin_) {
    if (const Attachment* a = skin_->getAttachment(slot, key)) return a;
  }
  return data_->defaultSkin ? data_->defaultSkin->getAttachment(slot, key) : nullptr;
}

void Skeleton::setAttachment(int slot, const std::string& key) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  slots_[slot].attachment = getAttachment(slot, key);
}

}  // namespace mew
