#pragma once
// A named set of attachments, keyed by (slot index, attachment key). The skin named "default"
// is the fallback of every lookup. Owns its attachments; immutable once loaded.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace mew {

class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Adds (or replaces) the attachment of `slot` under `key`.
  void setAttachment(int slot, const std::string& key, std::unique_ptr<Attachment> attachment);
  // Null when the skin has nothing under that key for that slot.
  const Attachment* getAttachment(int slot, const std::string& key) const;
  size_t size() const { return attachments_.size(); }

  template <class F>
  void forEach(F&& f) const {
    for (const auto& [k, a] : attachments_) f(k.first, k.second, *a);
  }

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

}  // namespace mew
