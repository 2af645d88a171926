// The dizzy-stars effect shown over a rat hit by the hammer: five little stars circling on a flat
// ellipse about 300 units above the effect's origin, spinning, larger and brighter in front.
#pragma once

#include <nlohmann/json.hpp>

#include "assets/kitten/KittenModel.h"

namespace mew::kitten {

class DizzyStars {
 public:
  static Skeleton build();
  // The one animation, "smash_hammer_Animation": one turn of the ring, looping.
  static nlohmann::ordered_json animations();
};

}  // namespace mew::kitten
