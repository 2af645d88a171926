/*
 * Stores and finds attachments in an ordered map; replacing an entry destroys the old attachment,
 * so pointers fetched earlier then dangle.
 */
#include "engine/skeleton/Skin.h"

namespace mew {

void Skin::setAttachment(int slot, const std::string& key, std::unique_ptr<Attachment> attachment) {
  attachments_[{slot, key}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slot, const std::string& key) const {
  auto it = attachments_.find({slot, key});
  return it == attachments_.end() ? nullptr : it->second.get();
}

}  // namespace mew
