/*
 * Turns an attachment's size, placement and atlas region into four corner offsets and UVs, and
 * maps those offsets through a bone's matrix. setRegion has to run first, because
 * computeWorldVertices reads only the stored offsets.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/skeleton/Bone.h"

namespace mew {

void RegionAttachment::setRegion(const Atlas& atlas, const Atlas::Region& region) {
  page = region.page;
  atlasPage = &atlas.pages()[region.page];
  float ow = region.originalWidth > 0 ? region.originalWidth : 1;
  float oh = region.originalHeight > 0 ? region.originalHeight : 1;
  float rsx = width / ow * scaleX;
  float rsy = height / oh * scaleY;
  // The trimmed image keeps its place inside the untrimmed one: width 100, originalWidth 50,
  // offsetX 5 and region width 40 give rsx 2, x1 -40 and x2 40.
  float x1 = -width / 2 * scaleX + region.offsetX * rsx;
  float y1 = -height / 2 * scaleY + region.offsetY * rsy;
  float x2 = x1 + region.width * rsx;
  float y2 = y1 + region.height * rsy;
  const Vec2 corners[4] = {{x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}};  // BR, BL, UL, UR
  float c = std::cos(degToRad(rotation)), s = std::sin(degToRad(rotation));
  for (int i = 0; i < 4; ++i) {
    offsets[i] = {corners[i].x * c - corners[i].y * s + x, corners[i].x * s + corners[i].y * c + y};
  }
  // In a rotated region a corner takes the UV that the corner before it has in the upright case.
  if (region.rotated()) {
    uvs[0] = {region.u2, region.v};
    uvs[1] = {region.u2, region.v2};
    uvs[2] = {region.u, region.v2};
    uvs[3] = {region.u, region.v};
  } else {
    uvs[0] = {region.u2, region.v2};
    uvs[1] = {region.u, region.v2};
    uvs[2] = {region.u, region.v};
    uvs[3] = {region.u2, region.v};
  }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, Vec2 out[4]) const {
  for (int i = 0; i < 4; ++i) {
    const Vec2& o = offsets[i];
    out[i] = {bone.a * o.x + bone.b * o.y + bone.worldX, bone.c * o.x + bone.d * o.y + bone.worldY};
  }
}

}  // namespace mew
