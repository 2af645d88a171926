#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace mew {

struct Scheduler::Timer {
  std::string key;
  Callback fn;
  double interval = 0;
  unsigned repeat = 0;
  double delay = 0;
  double elapsed = 0;
  bool useDelay = false;
  unsigned long long fired = 0;
  bool cancelled = false;
  unsigned long long born = 0;  // tick number when made during update(); 0 otherwise
};

struct Scheduler::UpdateEntry {
  Callback fn;
  int priority = 0;
  unsigned long long order = 0;
  bool dead = false;
  unsigned long long born = 0;
  // Alive for as long as this entry is scheduled (a target with an update is never dropped).
  Target* owner = nullptr;
};

struct Scheduler::Target {
  RefPtr<Ref> hold;
  bool paused = false;
  bool dead = false;
  std::vector<std::shared_ptr<Timer>> timers;
  std::shared_ptr<UpdateEntry> update;
};

namespace {
constexpr int kMaxFiresPerTick = 100000;
unsigned long long nextOrder() {
  static unsigned long long n = 0;
  return ++n;
}
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  updates_.clear();
  byTarget_.clear();
  targets_.clear();
}

Scheduler::Target* Scheduler::find(Ref* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second.get();
}

Scheduler::Target& Scheduler::obtain(Ref* target, bool paused) {
  if (Target* t = find(target)) return *t;
  auto t = std::make_shared<Target>();
  t->hold = target;
  t->paused = paused;
  byTarget_[target] = t;
  targets_.push_back(t);
  return *t;
}

void Scheduler::dropIfEmpty(Ref* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  std::shared_ptr<Target> t = it->second;
  if (!t->timers.empty() || t->update) return;
  t->dead = true;
  RefPtr<Ref> release = std::move(t->hold);  // let go at the end, containers consistent
  byTarget_.erase(it);
  ++dead_;
  // During a tick the target may be running a callback: held until the tick ends.
  if (updating_) retiredRefs_.push_back(std::move(release));
  // Dead targets are compacted away in bulk, so removing many targets stays linear.
  if (!updating_ && dead_ * 2 > targets_.size()) purge();
}

void Scheduler::purge() {
  if (dead_ == 0) return;
  dead_ = 0;
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](auto& t) { return t->dead; }),
                 targets_.end());
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback fn) {
  if (!target || !fn) return;
  Target& t = obtain(target, paused);
  if (t.update) {
    // Replace rather than change: the old callback may be running right now.
    t.update->dead = true;
    updates_.erase(std::find(updates_.begin(), updates_.end(), t.update));
    retire(std::move(t.update));
  }
  auto u = std::make_shared<UpdateEntry>();
  u->fn = std::move(fn);
  u->priority = priority;
  u->order = nextOrder();
  u->born = updating_ ? tickNumber_ : 0;
  u->owner = &t;
  t.update = u;
  auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                             [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
  updates_.insert(at, u);
}

void Scheduler::unscheduleUpdate(Ref* target) {
  Target* t = find(target);
  if (!t || !t->update) return;
  RefPtr<Ref> keep(target);
  t->update->dead = true;
  updates_.erase(std::find(updates_.begin(), updates_.end(), t->update));
  retire(std::move(t->update));
  t->update = nullptr;
  dropIfEmpty(target);
}

bool Scheduler::hasUpdate(Ref* target) const {
  Target* t = find(target);
  return t && t->update;
}

void Scheduler::schedule(Callback fn, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
  if (!target || !fn) return;
  Target& t = obtain(target, paused);
  for (auto& tm : t.timers) {
    if (tm->key == key) {
      tm->interval = interval > 0 ? interval : 0;
      return;
    }
  }
  auto tm = std::make_shared<Timer>();
  tm->key = key;
  tm->fn = std::move(fn);
  tm->interval = interval > 0 ? interval : 0;
  tm->repeat = repeat;
  tm->delay = delay > 0 ? delay : 0;
  tm->useDelay = delay > 0;
  tm->born = updating_ ? tickNumber_ : 0;
  t.timers.push_back(std::move(tm));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  Target* t = find(target);
  if (!t) return;
  auto it = std::find_if(t->timers.begin(), t->timers.end(), [&](auto& tm) { return tm->key == key; });
  if (it == t->timers.end()) return;
  RefPtr<Ref> keep(target);
  (*it)->cancelled = true;
  retire(std::move(*it));
  t->timers.erase(it);
  dropIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
  Target* t = find(target);
  if (!t) return false;
  return std::any_of(t->timers.begin(), t->timers.end(), [&](auto& tm) { return tm->key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  Target* t = find(target);
  if (!t) return;
  RefPtr<Ref> keep(target);
  for (auto& tm : t->timers) {
    tm->cancelled = true;
    retire(std::move(tm));
  }
  t->timers.clear();
  if (t->update) {
    t->update->dead = true;
    updates_.erase(std::find(updates_.begin(), updates_.end(), t->update));
    retire(std::move(t->update));
    t->update = nullptr;
  }
  dropIfEmpty(target);
}

void Scheduler::unscheduleAll() {
  std::vector<Ref*> all;
  for (auto& t : targets_)
    if (!t->dead) all.push_back(t->hold.get());
  for (Ref* r : all) unscheduleAllForTarget(r);
  purge();
}

void Scheduler::pauseTarget(Ref* target) {
  if (Target* t = find(target)) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (Target* t = find(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
  Target* t = find(target);
  return t && t->paused;
}

void Scheduler::retire(std::shared_ptr<Timer> timer) {
  if (updating_) retiredTimers_.push_back(std::move(timer));
}

void Scheduler::retire(std::shared_ptr<UpdateEntry> entry) {
  if (updating_) retiredUpdates_.push_back(std::move(entry));
}

void Scheduler::releaseRetired() {
  // Releasing may destroy targets and callbacks that call back in: take them out first.
  while (!retiredTimers_.empty() || !retiredUpdates_.empty() || !retiredRefs_.empty()) {
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    std::vector<RefPtr<Ref>> refs;
    timers.swap(retiredTimers_);
    updates.swap(retiredUpdates_);
    refs.swap(retiredRefs_);
  }
}

void Scheduler::update(float dt) {
  double step = dt > 0 ? double(dt) * timeScale_ : 0;
  ++updating_;
  ++tickNumber_;
  const unsigned long long tick = tickNumber_;
  // The lists are walked as they were at the start of the tick, through plain pointers: nothing
  // removed during the tick is released before it ends (retire). The scratch lists keep their
  // room from tick to tick; a tick run from inside a callback uses lists of its own.
  const bool outer = updating_ == 1;
  std::vector<UpdateEntry*> ownUpdates;
  std::vector<Target*> ownTargets;
  std::vector<Timer*> ownTimers;
  std::vector<UpdateEntry*>& ups = outer ? updateScratch_ : ownUpdates;
  std::vector<Target*>& targets = outer ? targetScratch_ : ownTargets;
  std::vector<Timer*>& timers = outer ? timerScratch_ : ownTimers;

  // 1. Per-frame updates by priority.
  ups.clear();
  for (auto& u : updates_) ups.push_back(u.get());
  for (UpdateEntry* u : ups) {
    if (u->dead || u->born == tick) continue;
    Target* owner = u->owner;
    if (owner->dead || owner->paused) continue;
    u->fn(static_cast<float>(step));
  }
  ups.clear();

  // 2. Timers, target by target.
  targets.clear();
  for (auto& t : targets_) targets.push_back(t.get());
  for (Target* t : targets) {
    if (t->dead || t->paused) continue;
    timers.clear();
    for (auto& tm : t->timers) timers.push_back(tm.get());
    for (Timer* tmp : timers) {
      Timer& tm = *tmp;
      if (t->dead || t->paused) break;
      if (tm.cancelled || tm.born == tick) continue;
      // Fires once; false when the timer is finished or was cancelled by its callback.
      auto fire = [&](double arg) {
        ++tm.fired;
        bool last = tm.repeat != kRepeatForever && tm.fired > tm.repeat;
        if (last) {
          // Removed before the call, so that the callback may schedule the same key anew.
          tm.cancelled = true;
          auto it = std::find_if(t->timers.begin(), t->timers.end(), [&](auto& p) { return p.get() == tmp; });
          if (it != t->timers.end()) {
            retire(std::move(*it));
            t->timers.erase(it);
          }
          dropIfEmpty(t->hold.get());
        }
        tm.fn(static_cast<float>(arg));
        return !last && !tm.cancelled && !t->dead && !t->paused;
      };
      tm.elapsed += step;
      if (tm.useDelay) {
        if (tm.elapsed + kTimeEpsilon < tm.delay) continue;
        tm.elapsed = std::max(0.0, tm.elapsed - tm.delay);
        tm.useDelay = false;
        if (!fire(tm.delay)) continue;
        if (tm.interval <= 0) continue;  // the every-frame phase starts with the next tick
      }
      if (tm.interval <= 0) {
        double e = tm.elapsed;
        tm.elapsed = 0;
        fire(e);
        continue;
      }
      for (int n = 0; tm.elapsed + kTimeEpsilon >= tm.interval; ++n) {
        if (n == kMaxFiresPerTick) {
          log("Scheduler: timer \"%s\" fell %g s behind; the rest is dropped", tm.key.c_str(), tm.elapsed);
          tm.elapsed = 0;
          break;
        }
        tm.elapsed = std::max(0.0, tm.elapsed - tm.interval);
        if (!fire(tm.interval)) break;
      }
    }
  }
  timers.clear();
  targets.clear();

  if (--updating_ == 0) {
    if (dead_ * 2 > targets_.size()) purge();
    releaseRetired();
  }
}

}  // namespace mew
