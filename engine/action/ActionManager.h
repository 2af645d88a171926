#pragma once
// Runs actions. The Director owns one and steps it first in every tick (before node updates and
// timers). Targets are held (retained) while they have actions, and what is removed during a
// step (a node that removed itself from its own action, the action itself) is held until that
// step is over, so it stays usable in the callback that removed it.
//
// Per tick, for each target that is not paused, in the order targets first got an action, each
// of its actions (in the order they were run) gets step(dt); an action that is then done is
// removed and gets stop().
//
// Start time. An action run before this tick's action step (a touch handler, a scene entered at
// the start of the tick, code between ticks) takes its first step, of the tick's dt, in that
// step. An action run during or after it (from a CallFunc, another action's stop, a per-frame
// update, a timer) starts at the time the tick has reached: it is left out of the step that is
// running and gets a step of 0 s from finishTick(), which the Director calls once the
// scheduler's tick is over. So instant parts at its front (CallFunc, Show, a DelayTime(0)) fire
// in this tick, and with later ticks of dt an action of d seconds run at time t is done at
// exactly t + d, wherever it was run from. Without a finishTick() call (a manager driven by
// hand) such an action takes its first step in the next update().
// Removing actions never calls stop(); it is safe at any time, from inside any action or
// callback: a removed action receives nothing more, even later in the same tick.
// Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"

namespace mew {

class Node;
class Texture;

class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  // Starts `action` on `target` (startWithTarget now). `paused` applies when the target has no
  // actions yet; otherwise the target's current paused state holds.
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, Node* target) const;
  int getNumberOfRunningActionsInTarget(Node* target) const;
  size_t getTargetCount() const;
  // Appends the textures that every action held here keeps for later (Action::collectTextures).
  void collectTextures(std::vector<Texture*>& out) const;

  // Paused targets keep their actions and elapsed times.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  // One tick.
  void update(float dt);
  // The end of a tick: the first (0 s) step of every action run since update() began, and of
  // the actions those run in turn.
  void finishTick();

 private:
  // What a step reads of every target, apart from the rest so that a tick walks a small block
  // of memory. `only` is the action when there is exactly one (the common case), so that a step
  // reaches it without going through the list; syncOnly() keeps it in step with the list.
  struct Slot {
    Action* only = nullptr;
    bool paused = false;
    bool dead = false;
  };
  struct Entry {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);
  // The index of the live entry of `target` in entries_, or kNone.
  size_t indexOf(Node* target) const;
  // The live entry of `target`, or null. Valid until an entry is added (the list may move).
  Entry* find(Node* target) const;
  Slot& slotOf(const Entry* entry) { return slots_[static_cast<size_t>(entry - entries_.data())]; }
  void syncOnly(Entry* entry) {
    slotOf(entry).only = entry->actions.size() == 1 ? entry->actions.front().get() : nullptr;
  }
  void dropIfEmpty(Node* target);
  void purge();
  // Takes an action out of the manager's hands: released now, or, while a step is running, at
  // its end (the action or one of its callbacks may be on the stack).
  void retire(RefPtr<Action> action);
  // One action's step in update() for entries_[index]; false once the target was paused by an
  // earlier action of this tick.
  bool stepOne(size_t index, Action* action, float dt);
  // Asks the cache for what stepping the entries after entries_[index] (of the first `count`)
  // will read, ahead of time.
  void prefetch(size_t index, size_t count) const;
  // Removes a done action from its entry and calls its stop().
  void finish(Entry* entry, Action* action);
  // Releases what was retired during a step, once no step is running.
  void releaseRetired();

  // In order of arrival, held by value; dead ones stay until purge(). slots_[i] goes with
  // entries_[i]. Entries are only appended while a step runs (purge waits for its end), so an
  // index stays valid through a step while a pointer may not.
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::unordered_map<Node*, size_t> byTarget_;  // the live entries, by index
  int updating_ = 0;
  size_t dead_ = 0;               // dead entries still in entries_
  std::vector<Action*> scratch_;  // the actions of one target during update()
  // Actions and targets let go of while a step runs: held until it ends, so the step loop needs
  // no references of its own.
  std::vector<RefPtr<Action>> retiredActions_;
  std::vector<RefPtr<Node>> retiredTargets_;
  bool tickOpen_ = false;             // update() has run in this tick; finishTick() not yet
  std::vector<RefPtr<Action>> late_;  // run while tickOpen_, waiting for their first step
};

}  // namespace mew
