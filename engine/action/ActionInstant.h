#pragma once
// Base of the actions that happen at one instant (CallFunc, Show, Hide, Place, FlipX,
// RemoveSelf...): duration 0; the first step calls update(1) and the action is done.
#include "engine/action/Action.h"

namespace mew {

class ActionInstant : public Action {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace mew
