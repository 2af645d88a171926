#pragma once
// Something a slot can show. Region attachments (RegionAttachment) are drawn; the other kinds a
// skeleton file may hold (meshes, bounding boxes, paths, points, clipping) are kept by name and
// type only, so that slots and timelines naming them stay valid, and are not drawn.
#include <string>

namespace mew {

class Attachment {
 public:
  Attachment(std::string name, std::string type)
      : name_(std::move(name)), type_(std::move(type)), region_(type_ == "region") {}
  virtual ~Attachment() = default;
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  const std::string& name() const { return name_; }
  // "region", "mesh", "linkedmesh", "boundingbox", "path", "point", "clipping" or the file's own.
  const std::string& type() const { return type_; }
  bool isRegion() const { return region_; }

 private:
  std::string name_;
  std::string type_;
  bool region_;
};

}  // namespace mew
