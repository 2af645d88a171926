#pragma once
// An action changes a node over time (a tween) or at one instant. The ActionManager owns running
// actions and steps them once per frame.
//
// Time model (exact; deliberately NOT the classic engines' "first step is discarded" quirk):
// an action of duration d started with runAction at time t advances by every dt handed to it
// from the next action tick on (one run from a callback, an update or a timer first gets a step
// of 0 s at the end of its tick: see ActionManager.h), so with ticks of dt it is done at exactly
// t + d: step(dt) adds dt
// to the elapsed time and calls update(min(elapsed / d, 1)); the action is done once
// elapsed >= d (within 1e-6 s, so that 60 ticks of float(1/60) make one second). A duration of
// 0 finishes on its first step with update(1). Elapsed time is kept in double precision.
//
// Composites never lose time inside a long step: a Sequence hands the leftover of a finished
// part to the next part in the same step (instant parts fire in order), a Repeat completes every
// cycle that a step crosses (each cycle ends with update(1) and stop(), and the next restarts
// with startWithTarget), and RepeatForever re-feeds the overshoot of its inner action after a
// restart. Instant actions (CallFunc, Show, Place...) do their work on their first step.
// An endless action (RepeatForever) may be the last part of a Sequence, which then runs its
// parts in turn and never ends, or a part of a Spawn, which then never ends; anywhere else in a
// Sequence it could never hand over to the next part, so Sequence refuses it (a log line and a
// sequence that does nothing).
//
// stop() runs when an action finishes normally; the node's stopAction / stopAllActions only
// remove actions without calling stop(). clone() makes an unstarted copy with the same
// parameters, for running one description on several nodes. An action runs on one target at a
// time; running the same object on a second node restarts it there. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace mew {

class Node;
class Texture;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  // Tolerance used when comparing elapsed time with durations (seconds).
  static constexpr double kTimeEpsilon = 1e-6;

  ~Action() override = default;

  // Captures the start state from `target` (its position, rotation...) and resets elapsed time.
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds (dt >= 0).
  virtual void step(float dt) = 0;
  // Sets the state for normalised time t (0..1; easing may take it slightly outside).
  virtual void update(float t) = 0;
  // Sets the state for `elapsed` seconds since start. Composites drive their parts with this, in
  // double precision; the default calls update(clamp(elapsed / d, 0, 1)) (update(1) for d = 0).
  virtual void updateTime(double elapsed);
  // Called once when the action finishes normally; forgets the target.
  virtual void stop();
  // Marks the action removed (the ActionManager does this when it drops a running action);
  // a composite stops driving its parts at once, even in the middle of a step.
  virtual void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  virtual bool isDone() const = 0;
  // Never done by itself: a RepeatForever, or a Sequence that ends in one or a Spawn that holds
  // one (they keep running until removed). Fixed when the action is made.
  bool isEndless() const { return endless_; }
  // Its updateTime is the plain one (update(clamp(elapsed / d, 0, 1))): composites that lay
  // out their parts in time have their own, and their owners must call it.
  bool hasPlainTime() const { return plainTime_; }
  // An unstarted copy with the same parameters (and tag).
  virtual RefPtr<Action> clone() const = 0;
  // Appends the textures this action holds to show later (a frame animation's frames);
  // composites add their parts'. Tests and diagnostics use it to see what holds the cache.
  virtual void collectTextures(std::vector<Texture*>& /*out*/) const {}

  // Seconds; 0 for instant actions; for RepeatForever, its inner action's duration.
  float getDuration() const { return duration_; }
  Node* getTarget() const { return target_; }
  // The node the action was run on (kept after stop()).
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;
  void setDuration(float d) { duration_ = d < 0 ? 0 : d; }
  void setEndless(bool endless) { endless_ = endless; }
  // For composites that override updateTime.
  void setOwnTime() { plainTime_ = false; }
  // Names the action that this one's next step will most likely go on to (a sequence's running
  // part); null for none. Only a hint: the ActionManager has it fetched into the cache a few
  // targets before the step, and never follows it otherwise.
  void setAhead(const Action* next) { ahead_ = next ? next : this; }
  // Copies the tag into a clone.
  RefPtr<Action> tagged(RefPtr<Action> copy) const {
    copy->setTag(tag_);
    return copy;
  }

  // Field order keeps the base small (the duration fills the spare bytes after the reference
  // count; what only queries read comes last), so that what a step reads (the target, the hint,
  // the flags, then a subclass's own fields) lies in an action's first bytes.
 private:
  float duration_ = 0;

 protected:
  Node* target_ = nullptr;

 private:
  const Action* ahead_ = this;  // see setAhead(); never null
  int tag_ = kInvalidTag;
  bool cancelled_ = false;
  bool endless_ = false;
  bool plainTime_ = true;
  // Started after this tick's action step: the ActionManager gives it its first step (of 0 s)
  // at the end of the tick instead of in the step that is running.
  bool lateStart_ = false;

 protected:
  Node* originalTarget_ = nullptr;

 private:
  friend class ActionManager;
};

}  // namespace mew
