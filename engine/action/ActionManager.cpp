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
// What a step reads of an action (a sequence's own timing, a tween's values) and of its node
// (position, scale, opacity) lies in their first bytes.
constexpr size_t kActionBytes = 88;
constexpr size_t kNodeBytes = 32;

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

size_t ActionManager::indexOf(Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() || entries_[it->second].dead ? kNone : it->second;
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
    Entry& fresh = entries_.back();
    fresh.target = target;
    fresh.paused = paused;
    // A dead entry of the same target (removed during this tick) is replaced.
    byTarget_[target] = index;
  }
  Entry& e = entries_[index];
  e.actions.push_back(action);
  e.syncOnly();
  action->startWithTarget(target);
  if (tickOpen_ && !entries_[index].paused && !action->lateStart_) {
    action->lateStart_ = true;
    late_.push_back(action);
  }
}

void ActionManager::dropIfEmpty(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  Entry& entry = entries_[it->second];
  if (!entry.actions.empty()) return;
  entry.dead = true;
  entry.only = nullptr;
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
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  for (size_t i = 0; i < entries_.size(); ++i) byTarget_[entries_[i].target.get()] = i;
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
  e->syncOnly();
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
  entry->syncOnly();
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
  e->syncOnly();
  for (auto& a : removed) a->cancel();
  dropIfEmpty(target);
  for (auto& a : removed) retire(std::move(a));
}

void ActionManager::removeAllActions() {
  for (auto& a : late_) a->lateStart_ = false;
  late_.clear();
  std::vector<Node*> targets;
  for (auto& e : entries_)
    if (!e.dead) targets.push_back(e.target.get());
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
  for (const auto& e : entries_)
    if (!e.dead)
      for (const auto& a : e.actions) a->collectTextures(out);
  for (const auto& a : late_) a->collectTextures(out);
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Entry* e = find(target);
  return e && e->paused;
}

#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void
ActionManager::prefetch(size_t index, size_t count) const {
  // Two stages: the action and node of a target further on, and the part that the action of a
  // nearer one will step (known once that action is in the cache). The last few targets of
  // the list go without.
  if (index + kFetchTargets >= count) return;
  const Entry* entries = entries_.data();
  const Entry& far = entries[index + kFetchTargets];
  fetchAhead(far.only, kActionBytes);
  fetchAhead(far.target.get(), kNodeBytes);
  if (const Action* near = entries[index + kFetchParts].only) fetchAhead(near->ahead_, kActionBytes);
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
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    prefetch(i, count);
    const Entry& entry = entries_[i];
    if (entry.dead || entry.paused) continue;
    if (Action* only = entry.only) {
      // The common case, kept short: one action, stepped unless removed or started late.
      if (only->cancelled_ || only->lateStart_) continue;
      only->step(dt);
      if (only->cancelled_ || only->isEndless()) continue;
      Entry& after = entries_[i];  // the step may have added entries (the list may move)
      if (!after.dead && only->isDone()) finish(&after, only);
      continue;
    }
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
  {
    const Entry& entry = entries_[index];
    if (entry.dead || action->cancelled_ || action->lateStart_) return true;
    if (entry.paused) return false;
  }
  action->step(dt);
  // The step may have added entries: the entry is looked up again.
  Entry& entry = entries_[index];
  if (action->cancelled_ || entry.dead || action->isEndless()) return true;
  if (action->isDone()) finish(&entry, action);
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
      if (index == kNone || entries_[index].paused) continue;
      const auto& list = entries_[index].actions;
      if (std::find(list.begin(), list.end(), action) == list.end()) continue;
      action->step(0);
      if (action->isCancelled() || entries_[index].dead || !action->isDone()) continue;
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
