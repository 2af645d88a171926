#pragma once
// A textured rectangle placed in a bone's space, bound to one atlas region. Its four corner
// offsets (in bone space) and UVs are computed once at load; drawing only multiplies the offsets
// by the bone's world matrix. Corner order is BR, BL, UL, UR, drawn as triangles (0,1,2) (2,3,0).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

namespace mew {

class Bone;

class RegionAttachment : public Attachment {
 public:
  explicit RegionAttachment(std::string name) : Attachment(std::move(name), "region") {}

  std::string path;  // atlas region name
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color4F color;
  int page = 0;  // atlas page index of the region
  const Atlas::Page* atlasPage = nullptr;
  Vec2 offsets[4];  // bone-space corners, BR, BL, UL, UR
  Vec2 uvs[4];      // matching UVs, v from the top of the page image

  // Binds the atlas region and computes offsets and UVs.
  void setRegion(const Atlas& atlas, const Atlas::Region& region);
  // The four corners in skeleton space for `bone`'s current world transform.
  void computeWorldVertices(const Bone& bone, Vec2 out[4]) const;
};

}  // namespace mew
