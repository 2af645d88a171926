#pragma once
// The set-up state of one slot (a place in the draw order bound to a bone) as loaded from a
// skeleton file. Immutable once loaded.
#include <string>

#include "engine/core/Color.h"

namespace mew {

enum class SlotBlend { Normal, Additive, Multiply, Screen };

class SlotData {
 public:
  int index = 0;
  std::string name;
  int bone = 0;
  Color4F color;         // set-up tint
  bool hasDark = false;  // two-colour tint present in the file
  Color4F dark{0, 0, 0, 1};
  std::string attachment;  // skin key of the set-up attachment; empty for none
  SlotBlend blend = SlotBlend::Normal;
};

}  // namespace mew
