#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Node.h"

namespace mew {

namespace {

// Asks for the cache lines of [p, p + bytes) ahead of use (no effect on the result; any
// address will do, null included). Always inlined: as a call, the compiler sees a function
// without effects and drops it.
#if defined(__GNUC__)
__attribute__((always_inline)) inline void fetchAhead(const void* p, size_t bytes) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(reinterpret_cast<const void*>(at + off));
  // The last line too, for a block that does not start at a line.
  if ((bytes - 1) % 64 != 0) __builtin_prefetch(reinterpret_cast<const void*>(at + bytes - 1));
}
#else
inline void fetchAhead(const void*, size_t) {}
#endif

// How many targets ahead of the one being stepped the next ones are fetched: their actions and
// nodes lie apart in memory, and each step reads a few of their fields only.
constexpr size_t kFetchTargets = 12;
constexpr size_t kFetchParts = 6;
static_assert(kFetchParts < kFetchTargets, "the nearer stage is inside the list whenever the further one is");
// What a step reads of an action (a sequence's own timing, a tween's values) lies in its first
// bytes.
constexpr size_t kActionBytes = 88;

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

size_t ActionManager::indexOf(Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() || slots_[it->second].dead ? kNone : it->second;
}

ActionManager::Entry* ActionManager::find(Node* target) const {
  size_t i = indexOf(target);
  return i == kNone ? nullptr : const_cast<Entry*>(&entries_[i]);
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  RefPtr<Node> keep(target);
  // Running one action object again (on this or another node) restarts it.
  removeAction(action.get());
  size_t index = indexOf(target);
  if (index == kNone) {
    index = entries_.size();
    entries_.emplace_back();
    entries_.back().target = target;
    slots_.emplace_back();
    slots_.back().paused = paused;
    // A dead entry of the same target (removed during this tick) is replaced.
    byTarget_[target] = index;
  }
  Entry& e = entries_[index];
  e.actions.push_back(action);
  syncOnly(&e);
  action->startWithTarget(target);
  if (tickOpen_ && !slots_[index].paused && !action->lateStart_) {
    action->lateStart_ = true;
    late_.push_back(action);
  }
}

void ActionManager::dropIfEmpty(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  Entry& entry = entries_[it->second];
  if (!entry.actions.empty()) return;
  slots_[it->second] = Slot{nullptr, false, true};
  RefPtr<Node> release = std::move(entry.target);  // let go at the end, containers consistent
  byTarget_.erase(it);
  ++dead_;
  // During a step the target may be on the stack (a node that removed itself): held to its end.
  if (updating_) retiredTargets_.push_back(std::move(release));
  // Dead entries are compacted away in bulk, so removing many targets stays linear.
  if (!updating_ && dead_ * 2 > entries_.size()) purge();
}

void ActionManager::purge() {
  if (dead_ == 0) return;
  dead_ = 0;
  // A dead entry holds nothing (no target, no actions), so compacting releases nothing and
  // calls no one back.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (slots_[i].dead) continue;
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      slots_[kept] = slots_[i];
    }
    byTarget_[entries_[kept].target.get()] = kept;
    ++kept;
  }
  entries_.resize(kept);
  slots_.resize(kept);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Entry* e = target ? find(target) : nullptr;
  if (!e) return;
  auto it = std::find(e->actions.begin(), e->actions.end(), action);
  if (it == e->actions.end()) return;
  RefPtr<Action> hold = std::move(*it);
  e->actions.erase(it);
  syncOnly(e);
  hold->cancel();
  RefPtr<Node> keep(target);
  dropIfEmpty(target);
  retire(std::move(hold));
}

void ActionManager::retire(RefPtr<Action> action) {
  if (updating_) retiredActions_.push_back(std::move(action));
}

void ActionManager::releaseRetired() {
  // Releasing may destroy nodes and callbacks that call back in: take them out first.
  while (!retiredActions_.empty() || !retiredTargets_.empty()) {
    std::vector<RefPtr<Action>> actions;
    std::vector<RefPtr<Node>> targets;
    actions.swap(retiredActions_);
    targets.swap(retiredTargets_);
  }
}

void ActionManager::finish(Entry* entry, Action* action) {
  auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
  if (it == entry->actions.end()) return;
  RefPtr<Action> hold = std::move(*it);
  entry->actions.erase(it);
  syncOnly(entry);
  Node* target = entry->target.get();
  RefPtr<Node> keep(target);
  // stop() may run anything (and add entries): the entry is not used after it.
  hold->stop();
  dropIfEmpty(target);
  retire(std::move(hold));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  while (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  RefPtr<Node> keep(target);
  std::vector<RefPtr<Action>> removed;
  removed.swap(e->actions);
  syncOnly(e);
  for (auto& a : removed) a->cancel();
  dropIfEmpty(target);
  for (auto& a : removed) retire(std::move(a));
}

void ActionManager::removeAllActions() {
  for (auto& a : late_) a->lateStart_ = false;
  late_.clear();
  std::vector<Node*> targets;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!slots_[i].dead) targets.push_back(entries_[i].target.get());
  for (Node* t : targets) removeAllActionsFromTarget(t);
  purge();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  if (tag == Action::kInvalidTag) return nullptr;
  Entry* e = find(target);
  if (!e) return nullptr;
  for (auto& a : e->actions)
    if (a->getTag() == tag) return a.get();
  return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
  Entry* e = find(target);
  return e ? static_cast<int>(e->actions.size()) : 0;
}

size_t ActionManager::getTargetCount() const { return byTarget_.size(); }

void ActionManager::collectTextures(std::vector<Texture*>& out) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!slots_[i].dead)
      for (const auto& a : entries_[i].actions) a->collectTextures(out);
  for (const auto& a : late_) a->collectTextures(out);
}

void ActionManager::pauseTarget(Node* target) {
  if (size_t i = indexOf(target); i != kNone) slots_[i].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (size_t i = indexOf(target); i != kNone) slots_[i].paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  size_t i = indexOf(target);
  return i != kNone && slots_[i].paused;
}

#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void
ActionManager::prefetch(size_t index, size_t count) const {
  // Two stages: the action of a target further on, and the part that the action of a nearer
  // one will step (known once that action is in the cache). The last few targets of the list
  // go without.
  if (index + kFetchTargets >= count) return;
  const Slot* slots = slots_.data();
  fetchAhead(slots[index + kFetchTargets].only, kActionBytes);
  if (const Action* near = slots[index + kFetchParts].only) fetchAhead(near->ahead_, kActionBytes);
}

void ActionManager::update(float dt) {
  // Late starters of a tick that was never finished step with the others from now on.
  for (auto& a : late_) a->lateStart_ = false;
  late_.clear();
  tickOpen_ = true;
  ++updating_;
  // Only the targets and actions present at the start of the tick take part. Entries are only
  // appended while updating (removal waits for purge), so indices stay valid. Nothing that is
  // let go of during the step is released before it ends (retire), so plain pointers do.
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    prefetch(i, count);
    const Slot& slot = slots_[i];
    if (slot.dead || slot.paused) continue;
    if (Action* only = slot.only) {
      // The common case, kept short: one action, stepped unless removed or started late.
      if (only->cancelled_ || only->lateStart_) continue;
      only->step(dt);
      if (only->cancelled_ || only->isEndless()) continue;
      // The step may have added entries (the lists may move).
      if (!slots_[i].dead && only->isDone()) finish(&entries_[i], only);
      continue;
    }
    const Entry& entry = entries_[i];
    if (entry.actions.empty()) continue;
    // A step may add entries (the list may move) and remove actions: walk a copy.
    scratch_.clear();
    for (auto& a : entry.actions) scratch_.push_back(a.get());
    for (Action* action : scratch_)
      if (!stepOne(i, action, dt)) break;
  }
  scratch_.clear();
  if (--updating_ == 0) {
    if (dead_ * 2 > entries_.size()) purge();
    releaseRetired();
  }
}

inline bool ActionManager::stepOne(size_t index, Action* action, float dt) {
  if (slots_[index].dead || action->cancelled_ || action->lateStart_) return true;
  if (slots_[index].paused) return false;
  action->step(dt);
  // The step may have added entries: the entry is looked up again.
  if (action->cancelled_ || slots_[index].dead || action->isEndless()) return true;
  if (action->isDone()) finish(&entries_[index], action);
  return true;
}

void ActionManager::finishTick() {
  ++updating_;
  // Rounds: a late starter's first step may run further actions (bounded against a chain that
  // starts itself without end; what is left steps in the next tick).
  for (int round = 0; round < 1000 && !late_.empty(); ++round) {
    std::vector<RefPtr<Action>> batch;
    batch.swap(late_);
    for (auto& action : batch) {
      action->lateStart_ = false;
      if (action->isCancelled()) continue;
      Node* target = action->getOriginalTarget();
      size_t index = target ? indexOf(target) : kNone;
      // A target paused since: the action takes its first step when the target resumes.
      if (index == kNone || slots_[index].paused) continue;
      const auto& list = entries_[index].actions;
      if (std::find(list.begin(), list.end(), action) == list.end()) continue;
      action->step(0);
      if (action->isCancelled() || slots_[index].dead || !action->isDone()) continue;
      finish(&entries_[index], action.get());
    }
  }
  for (auto& a : late_) a->lateStart_ = false;
  late_.clear();
  tickOpen_ = false;
  if (--updating_ == 0) {
    if (dead_ * 2 > entries_.size()) purge();
    releaseRetired();
  }
}

}  // namespace mew
