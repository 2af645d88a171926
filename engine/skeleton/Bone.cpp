/*
 * Turns a bone's local pose into a world position and a matrix whose columns (a, c) and (b, d) are
 * the bone's x and y axes. Each bone reads its parent's world values, so parents must be updated
 * before their children. The skeleton's scale enters at the root; inherit modes that rebuild the
 * matrix leave it out and apply it at the end.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/skeleton/Skeleton.h"

namespace mew {
namespace {

void sinCos(float degrees, float& s, float& c) {
  float r = degToRad(degrees);
  s = std::sin(r);
  c = std::cos(r);
}

}  // namespace

// Resets only the local values; the world matrix stays as it was until updateWorldTransform runs.
void Bone::setToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
  shearX = data->shearX;
  shearY = data->shearY;
}

void Bone::updateWorldTransform(const Skeleton& skeleton) {
  const float sx = skeleton.scaleX, sy = skeleton.scaleY;
  // Local axes: x at rotation + shearX, y at rotation + 90 + shearY (one sin/cos pair when the
  // shears are equal, the common case).
  float cx, sxn, cy, syn;
  sinCos(rotation + shearX, sxn, cx);
  if (shearY == shearX) {
    // cos(r + 90) = -sin r and sin(r + 90) = cos r.
    cy = -sxn;
    syn = cx;
  } else {
    sinCos(rotation + 90 + shearY, syn, cy);
  }
  if (!parent) {
    a = cx * scaleX * sx;
    b = cy * scaleY * sx;
    c = sxn * scaleX * sy;
    d = syn * scaleY * sy;
    worldX = x * sx + skeleton.x;
    worldY = y * sy + skeleton.y;
    return;
  }
  float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
  worldX = pa * x + pb * y + parent->worldX;
  worldY = pc * x + pd * y + parent->worldY;
  switch (data->inherit) {
    case BoneInherit::Normal: {
      float la = cx * scaleX, lb = cy * scaleY;
      float lc = sxn * scaleX, ld = syn * scaleY;
      a = pa * la + pb * lc;
      b = pa * lb + pb * ld;
      c = pc * la + pd * lc;
      d = pc * lb + pd * ld;
      // The parent matrix already contains the skeleton's scale, so this mode must leave before
      // the final multiplication.
      return;
    }
    case BoneInherit::OnlyTranslation: {
      a = cx * scaleX;
      b = cy * scaleY;
      c = sxn * scaleX;
      d = syn * scaleY;
      break;
    }
    case BoneInherit::NoRotationOrReflection: {
      // Keep the parent's scale (and shear) but drop its rotation and any reflection.
      float s = pa * pa + pc * pc, prx = 0;
      if (s > 0.0001f) {
        // s sizes a new y axis perpendicular to x. With skeleton scale 1, a parent scaled (2, -3)
        // has determinant -6, so s = 6 / 4 = 1.5 and pd = 2 * 1.5 = 3: size kept, reflection gone.
        s = std::fabs(pa * pd - pb * pc) / s;
        pa /= sx;
        pc /= sy;
        pb = pc * s;
        pd = pa * s;
        prx = radToDeg(std::atan2(pc, pa));
      } else {
        // The parent's x axis has collapsed, so its rotation is taken from the y axis instead.
        pa = 0;
        pc = 0;
        prx = 90 - radToDeg(std::atan2(pd, pb));
      }
      float r1 = degToRad(rotation + shearX - prx), r2 = degToRad(rotation + shearY - prx + 90);
      float la = std::cos(r1) * scaleX, lb = std::cos(r2) * scaleY;
      float lc = std::sin(r1) * scaleX, ld = std::sin(r2) * scaleY;
      a = pa * la - pb * lc;
      b = pa * lb - pb * ld;
      c = pc * la + pd * lc;
      d = pc * lb + pd * ld;
      break;
    }
    case BoneInherit::NoScale:
    case BoneInherit::NoScaleOrReflection: {
      // Keep the parent's rotation but use a unit scale along it.
      float cr = std::cos(degToRad(rotation)), sr = std::sin(degToRad(rotation));
      // The bone's rotated x direction seen through the parent, without the skeleton's scale; the
      // next steps bring it to length 1.
      float za = (pa * cr + pb * sr) / sx;
      float zc = (pc * cr + pd * sr) / sy;
      float s = std::sqrt(za * za + zc * zc);
      if (s > 0.00001f) s = 1 / s;
      za *= s;
      zc *= s;
      s = std::sqrt(za * za + zc * zc);
      // A mirrored parent flips the y axis, unless the skeleton's own negative scale accounts for
      // the mirroring.
      if (data->inherit == BoneInherit::NoScale && ((pa * pd - pb * pc < 0) != ((sx < 0) != (sy < 0))))
        s = -s;
      float r = kPi / 2 + std::atan2(zc, za);
      float zb = std::cos(r) * s, zd = std::sin(r) * s;
      float la = std::cos(degToRad(shearX)) * scaleX, lb = std::cos(degToRad(90 + shearY)) * scaleY;
      float lc = std::sin(degToRad(shearX)) * scaleX, ld = std::sin(degToRad(90 + shearY)) * scaleY;
      a = za * la + zb * lc;
      b = za * lb + zb * ld;
      c = zc * la + zd * lc;
      d = zc * lb + zd * ld;
      break;
    }
  }
  a *= sx;
  b *= sx;
  c *= sy;
  d *= sy;
}

}  // namespace mew
