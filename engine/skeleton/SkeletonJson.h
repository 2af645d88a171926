#pragma once
// Reads the standard 2-D skeleton JSON (editor formats 3.8 and 4.x; the older object form of
// skins too) into a SkeletonData bound to an atlas. Read and applied: bones with transform and
// inherit modes, slots with colour, dark colour, attachment and blend, skins in both forms,
// region attachments (with sequences resolved to their set-up frame), and animations with bone
// rotate/translate/scale/shear timelines (both-axis and single-axis forms), slot attachment and
// colour timelines (3.8 and 4.x names), draw-order keys, and linear, stepped and Bézier curves in
// the 3.8 (scalar curve + c2..c4) and 4.x (absolute, per channel) encodings, plus the older
// normalized array. Read without failing but not applied: other attachment types, IK, transform,
// path and physics constraints, events, deforms and sequences; their keys still count towards an
// animation's length.
//
// Never throws. Malformed, truncated or hostile input (deep nesting, absurd counts, unknown
// names, unordered keys, a region missing from the atlas) gives null and one message in `error`.
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace mew {

class SkeletonJson {
 public:
  static constexpr size_t kMaxTextBytes = 8u << 20;
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxBones = 4096;
  static constexpr size_t kMaxSlots = 4096;
  static constexpr size_t kMaxSkins = 1024;
  static constexpr size_t kMaxAttachments = 65536;
  static constexpr size_t kMaxAnimations = 4096;
  static constexpr size_t kMaxKeys = 200000;  // over all timelines of the file

  // `scale` multiplies bone and attachment positions and sizes and translate keys. With a null
  // `atlas` region attachments are read by name without their images (no page, no UVs; they
  // cannot be drawn): enough to pose bones and slots, as a check of a file without its atlas.
  static std::shared_ptr<SkeletonData> parse(const std::string& text, std::shared_ptr<const Atlas> atlas,
                                             float scale, std::string& error);
};

}  // namespace mew
