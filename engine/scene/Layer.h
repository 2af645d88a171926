#pragma once
// A full-screen container: content size of the design resolution (640 x 1136), anchor (0.5, 0.5)
// ignored for position, so a layer at (0, 0) covers the screen and scales / rotates about the
// screen's centre. Draws nothing itself; game screens derive from it.
#include "engine/scene/Node.h"

namespace mew {

class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  Layer();
  // The layer's set-up (derived classes call it first from their own init). Always succeeds.
  bool init() override { return true; }
};

}  // namespace mew
