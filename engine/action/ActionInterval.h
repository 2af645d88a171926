#pragma once
// Base of every action with a duration (tweens, delays, sequences, repeats, easing). Keeps the
// elapsed time exactly (see Action.h): step(dt) adds dt, calls update(min(elapsed / d, 1)), and
// the action is done once elapsed reaches d. Subclasses implement update(t) and clone().
#include "engine/action/Action.h"

namespace mew {

class ActionInterval : public Action {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  // Seconds since start (double precision; may exceed the duration after a long step).
  double getElapsed() const { return elapsed_; }
  // Time of this step beyond the duration (0 while not done).
  double overshoot() const;

 protected:
  explicit ActionInterval(float duration) { setDuration(duration); }
  // step()'s bookkeeping: adds dt (when positive) and returns the elapsed time.
  double advanceElapsed(float dt) {
    if (dt > 0) elapsed_ += dt;
    return elapsed_;
  }
  // Done by time alone (the test of isDone() for an action that is not endless).
  bool reachedEnd() const { return elapsed_ + kTimeEpsilon >= getDuration(); }

 private:
  double elapsed_ = 0;
};

}  // namespace mew
