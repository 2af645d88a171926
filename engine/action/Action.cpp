/*
 * Intervals add up dt and hand update the elapsed share of their duration, clamped to 0..1; the
 * step of an instant action calls update(1) once per start.
 */
#include "engine/action/Action.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace mew {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
  cancelled_ = false;
}

void Action::updateTime(double elapsed) {
  float d = getDuration();
  if (d <= 0) {
    update(1);
    return;
  }
  double t = elapsed / d;
  update(static_cast<float>(t < 0 ? 0 : t > 1 ? 1 : t));
}

void Action::stop() { target_ = nullptr; }

// ---- ActionInterval ----------------------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) { updateTime(advanceElapsed(dt)); }

// A RepeatForever has its inner action's duration, so time alone would end it after one cycle.
bool ActionInterval::isDone() const { return !isEndless() && reachedEnd(); }

double ActionInterval::overshoot() const {
  // With a duration of 2 and 2.5 s elapsed, 0.5 s is left over.
  double over = elapsed_ - getDuration();
  return over > 0 ? over : 0;
}

// ---- ActionInstant -----------------------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  if (done_) return;
  // Set first, so a step made from within update does nothing.
  done_ = true;
  update(1);
}

}  // namespace mew
