// Writes a skeleton as its three kinds of file: the page images (every attachment drawn once and
// packed into pages of at most 2048 × 2048 pixels), the text atlas naming each region on its
// page, and the skeleton JSON (3.8 format) with bones, slots, the default skin and animations.
// One unit of skeleton space is one pixel, so the kitten is drawn at full size for scale 1.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/common/OutputFolder.h"
#include "assets/kitten/KittenModel.h"

namespace mew::kitten {

class SkeletonWriter {
 public:
  // Writes "<name>.json", "<name>.atlas" and the page images through `out`; false on a failure
  // (a message is printed). `animations` maps animation names to their timelines.
  static bool write(const Skeleton& skeleton, const nlohmann::ordered_json& animations,
                    art::OutputFolder& out);
  // The skeleton JSON alone (used by write; exposed for tests).
  static nlohmann::ordered_json skeletonJson(const Skeleton& skeleton,
                                             const nlohmann::ordered_json& animations);
};

}  // namespace mew::kitten
