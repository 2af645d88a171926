#pragma once
// The root of a scene graph, run by the Director. Sized and positioned like a Layer: content size
// of the design resolution, anchor (0.5, 0.5) ignored for position. Draws nothing itself.
#include "engine/scene/Node.h"

namespace mew {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();
  bool init() override { return true; }
  // True for the Director's transition scenes.
  virtual bool isTransition() const { return false; }
};

}  // namespace mew
