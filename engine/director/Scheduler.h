#pragma once
// Per-frame updates and keyed timers for targets (nodes, or any Ref). Targets are held while
// they have anything scheduled.
//
// Each update(dt), in this order:
//  1. per-frame updates by priority, ascending (the Director's action manager runs at the lowest
//     priority, so before anything else); equal priorities in the order they were scheduled;
//  2. timers, target by target in the order the targets were first registered, then timer by
//     timer in the order they were scheduled.
// Paused targets are skipped (their timers keep their elapsed time).
//
// Exact timing (deliberately not the classic engines' "first tick only initialises" quirk):
// a timer of interval i, repeat r and delay d scheduled at time t fires at t + d (when d > 0),
// then every i seconds after that (t + d + i, t + d + 2i, ...; without a delay t + i, t + 2i...),
// r + 1 times in all (kRepeatForever = without end). A tick that spans several firing times
// fires them all in that tick (catch-up), each call receiving the interval (the delay for the
// delayed first call), and keeps the remainder, so no time is lost or invented. An interval of
// 0 fires once per tick with that tick's dt (with a delay: first at t + d, then once in each
// later tick). Comparisons allow 1e-6 s, so 60 ticks of float(1/60) make one second.
// Time of a timer scheduled during update() starts at the end of that tick: it never fires in
// the tick in which it was scheduled.
//
// Scheduling an existing (target, key) again only changes its interval (the classic rule).
// Unscheduling is safe anywhere, inside the timer's own callback included: a removed timer or
// update is never called again, and the callback running at the moment stays alive until it
// returns. Main thread only.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace mew {

class Scheduler : public Ref {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  static constexpr double kTimeEpsilon = 1e-6;

  Scheduler();
  ~Scheduler() override;

  // A per-frame update for `target` (one per target; scheduling again replaces the callback and
  // priority, and revives one unscheduled during this tick). `paused` applies when the target
  // is not yet known; otherwise the target's paused state holds.
  void scheduleUpdate(Ref* target, int priority, bool paused, Callback fn);
  void unscheduleUpdate(Ref* target);
  bool hasUpdate(Ref* target) const;

  // A timer keyed by (target, key). repeat = extra calls; kRepeatForever = endless.
  void schedule(Callback fn, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback fn, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, kRepeatForever, 0, paused, key);
  }
  void unschedule(const std::string& key, Ref* target);
  bool isScheduled(const std::string& key, Ref* target) const;
  // Timers and the update of `target`.
  void unscheduleAllForTarget(Ref* target);
  // Everything, for every target.
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  // Multiplies the dt of every update (default 1).
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float getTimeScale() const { return timeScale_; }

  void update(float dt);
  bool isUpdating() const { return updating_ > 0; }
  // Targets known (with any update or timer).
  size_t targetCount() const { return byTarget_.size(); }

 private:
  struct Timer;
  struct UpdateEntry;
  struct Target;

  Target* find(Ref* target) const;
  Target& obtain(Ref* target, bool paused);
  void dropIfEmpty(Ref* target);
  void purge();
  // Lets go of a removed timer or update: at once, or at the end of the tick when one is
  // running (its callback may be on the stack).
  void retire(std::shared_ptr<Timer> timer);
  void retire(std::shared_ptr<UpdateEntry> entry);
  void releaseRetired();

  std::vector<std::shared_ptr<Target>> targets_;  // in order of registration
  std::unordered_map<Ref*, std::shared_ptr<Target>> byTarget_;
  std::vector<std::shared_ptr<UpdateEntry>> updates_;  // sorted by priority, then arrival
  float timeScale_ = 1;
  int updating_ = 0;
  size_t dead_ = 0;  // dead targets still in targets_
  unsigned long long tickNumber_ = 0;
  // What update() walks, kept from tick to tick so that a tick allocates nothing.
  std::vector<UpdateEntry*> updateScratch_;
  std::vector<Target*> targetScratch_;
  std::vector<Timer*> timerScratch_;
  // Let go of during a tick; released when it ends.
  std::vector<std::shared_ptr<Timer>> retiredTimers_;
  std::vector<std::shared_ptr<UpdateEntry>> retiredUpdates_;
  std::vector<RefPtr<Ref>> retiredRefs_;
};

}  // namespace mew
