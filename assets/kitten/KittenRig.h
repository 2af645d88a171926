// The kitten's skeleton: the bone tree (root, hip, body, neck, head with ears, eyes and mouth;
// arms and legs in two parts; a three-bone tail) and every slot in drawing order, the scenes'
// state slots and the ninety wardrobe slots among them.
#pragma once

#include "assets/kitten/KittenModel.h"

namespace mew::kitten {

class KittenRig {
 public:
  static Skeleton build();
};

}  // namespace mew::kitten
