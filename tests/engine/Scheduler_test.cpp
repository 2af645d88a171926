/*
 * Checks when the scheduler calls timers and per-frame updates, in which order, and how long it
 * holds their targets. All tests but the last drive a scheduler of their own through Clock; the
 * last goes through the harness and a running scene. A timer is found by its target and key
 * together, an update by its target alone. The callbacks write to locals of the test by reference,
 * so those locals must still exist at every tick that can fire them.
 */
#include "engine/director/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {

constexpr float kTick = 1.0f / 60.0f;

// A scheduler of its own with a clock, so each call can be stamped with its time.
struct Clock {
  RefPtr<Scheduler> s = make<Scheduler>();
  double now = 0;
  void tick(float dt) {
    // Time moves on before the update, so a callback that reads now sees the end of the running
    // tick.
    now += dt;
    s->update(dt);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick(kTick);
  }
};

struct Call {
  double at;
  // The float handed to the callback: the delay or interval that has passed, or the tick's length
  // when the interval is 0.
  float arg;
};

TEST(Scheduler, TimersFireAtExactTimes) {
  struct Case {
    const char* name;
    float interval;
    // Counts the calls after the first one, so 0 means a single call.
    unsigned repeat;
    float delay;
    int ticks;                  // of 1/60 s
    std::vector<double> times;  // when the calls come
    // Left empty to skip the check of the arguments.
    std::vector<float> args;
  };
  // A delay takes the place of the first interval: delay 0.1, interval 0.2 and repeat 2 give calls
  // at 0.1, 0.3 and 0.5. Without a delay the first call waits a whole interval, so 0.25 with
  // repeat 3 ends at 1.0.
  const Case cases[] = {
      {"once after a delay", 0, 0, 0.5f, 60, {0.5}, {0.5f}},
      {"repeat 3 = four calls", 0.25f, 3, 0, 120, {0.25, 0.5, 0.75, 1.0}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {"delay then interval", 0.2f, 2, 0.1f, 120, {0.1, 0.3, 0.5}, {0.1f, 0.2f, 0.2f}},
      {"every frame, twice", 0, 1, 0, 10, {1 / 60.0, 2 / 60.0}, {kTick, kTick}},
      {"interval of a tenth, no drift",
       0.1f,
       Scheduler::kRepeatForever,
       0,
       60,
       {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clock clk;
    auto target = Node::create();
    std::vector<Call> calls;
    clk.s->schedule(
        [&](float a) {
          calls.push_back({clk.now, a});
        },
        target.get(), c.interval, c.repeat, c.delay, false, "t");
    clk.ticks(c.ticks);
    ASSERT_EQ(calls.size(), c.times.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      // The tolerance is far below a tick of about 0.0167 s, so a call that rounding pushed into
      // the next tick would fail.
      EXPECT_NEAR(calls[i].at, c.times[i], 1e-4) << "call " << i;
      if (!c.args.empty()) {
        EXPECT_NEAR(calls[i].arg, c.args[i], 1e-5f) << "call " << i;
      }
    }
    // A timer that has used up its calls removes itself; one that repeats forever stays
    // registered.
    if (c.repeat != Scheduler::kRepeatForever) {
      EXPECT_FALSE(clk.s->isScheduled("t", target.get()));
    }
  }
}

TEST(Scheduler, LongTickCatchesUpAndKeepsTheRemainder) {
  Clock clk;
  auto target = Node::create();
  std::vector<float> args;
  clk.s->schedule([&](float a) { args.push_back(a); }, target.get(), 0.1f, false, "t");
  // 0.35 s holds three intervals of 0.1 and leaves 0.05, which the next tick of 0.05 completes to
  // a fourth call.
  clk.tick(0.35f);
  EXPECT_EQ(args, (std::vector<float>{0.1f, 0.1f, 0.1f}));
  clk.tick(0.05f);
  EXPECT_EQ(args.size(), 4u);
  // A delayed one-shot inside a long tick fires with its delay.
  std::vector<float> once;
  clk.s->schedule([&](float a) { once.push_back(a); }, target.get(), 0, 0, 0.3f, false, "once");
  // The callback gets its delay of 0.3, not the tick's 2 s, and the 1.7 s left over cause no
  // second call.
  clk.tick(2);
  EXPECT_EQ(once, std::vector<float>{0.3f});
}

TEST(Scheduler, CancellingFromInsideIsSafe) {
  Clock clk;
  auto target = Node::create();
  std::vector<std::string> log;
  int calls = 0;
  clk.s->schedule(
      [&](float) {
        log.push_back("a");
        // Removed in the third tick, so the fourth logs only "b".
        if (++calls == 3) clk.s->unschedule("a", target.get());
      },
      target.get(), 0, false, "a");
  clk.s->schedule([&](float) { log.push_back("b"); }, target.get(), 0, false, "b");
  clk.ticks(4);
  // "b" keeps running in the same tick in which "a" removed itself.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b", "b"}));

  // A timer removing another timer of the same target that has not run yet in this tick.
  log.clear();
  // Clears the "b" timer that is still running, which would otherwise write into the next log.
  clk.s->unscheduleAllForTarget(target.get());
  clk.s->schedule(
      [&](float) {
        log.push_back("x");
        // "x" was added first and so runs first, before "y" gets a turn. In the second tick the
        // key is already gone, and unscheduling it again must do nothing.
        clk.s->unschedule("y", target.get());
      },
      target.get(), 0, false, "x");
  clk.s->schedule([&](float) { log.push_back("y"); }, target.get(), 0, false, "y");
  clk.ticks(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "x"}));

  // Everything of a target removed from inside one of its callbacks.
  log.clear();
  clk.s->unscheduleAllForTarget(target.get());
  clk.s->schedule(
      [&](float) {
        log.push_back("p");
        // "q" is due in this same tick but must be skipped, and the running callback must survive
        // the removal of its own timer.
        clk.s->unscheduleAllForTarget(target.get());
      },
      target.get(), 0, false, "p");
  clk.s->schedule([&](float) { log.push_back("q"); }, target.get(), 0, false, "q");
  clk.ticks(3);
  EXPECT_EQ(log, std::vector<std::string>{"p"});
  // No empty entry may remain for a target without timers.
  EXPECT_EQ(clk.s->targetCount(), 0u);
}

TEST(Scheduler, ScheduledDuringATickNeverFiresInIt) {
  Clock clk;
  auto target = Node::create();
  std::vector<std::string> log;
  clk.s->schedule(
      [&](float) {
        log.push_back("outer");
        // With interval and delay 0 the new timer would be due at once, so the running tick must
        // not reach timers added during it. The inner callback refers to the test's own log, not
        // to the outer callback, which is finished by the time it runs.
        clk.s->schedule([&](float) { log.push_back("inner"); }, target.get(), 0, 0, 0, false, "inner");
      },
      target.get(), 0, 0, 0, false, "outer");
  clk.tick(kTick);
  EXPECT_EQ(log, std::vector<std::string>{"outer"});
  clk.tick(kTick);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));

  // A one-shot that schedules its own key again from its (last) call is armed anew.
  int n = 0;
  // Kept in a named std::function because the callback has to pass itself on when it schedules
  // again.
  std::function<void(float)> rearm = [&](float) {
    // Scheduling an existing key would only change its interval, so the finished timer must have
    // given up its key before its last call runs. Three delays of 0.1 s take about 18 ticks, well
    // within the 30 below.
    if (++n < 3) clk.s->schedule(rearm, target.get(), 0, 0, 0.1f, false, "again");
  };
  clk.s->schedule(rearm, target.get(), 0, 0, 0.1f, false, "again");
  clk.ticks(30);
  EXPECT_EQ(n, 3);
}

TEST(Scheduler, SchedulingAnExistingKeyOnlyChangesTheInterval) {
  Clock clk;
  auto target = Node::create();
  int a = 0, b = 0;
  clk.s->schedule([&](float) { ++a; }, target.get(), 0.5f, false, "k");
  // The first callback stays and only the interval becomes 0.25, so the 60 ticks, one second, give
  // four calls to a and none to b.
  clk.s->schedule([&](float) { ++b; }, target.get(), 0.25f, false, "k");
  clk.ticks(60);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 0);
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimers) {
  Clock clk;
  auto t1 = Node::create(), t2 = Node::create(), t3 = Node::create(), t4 = Node::create();
  std::vector<std::string> log;
  // Registered first yet expected last, since all updates come before any timer. Among updates the
  // lower priority number goes first, and equal ones keep the order in which they were added.
  clk.s->schedule([&](float) { log.push_back("timer"); }, t1.get(), 0, false, "t");
  clk.s->scheduleUpdate(t1.get(), 5, false, [&](float) { log.push_back("p5"); });
  clk.s->scheduleUpdate(t2.get(), 0, false, [&](float) { log.push_back("p0 first"); });
  clk.s->scheduleUpdate(t3.get(), 0, false, [&](float) { log.push_back("p0 second"); });
  clk.s->scheduleUpdate(t4.get(), -3, false, [&](float) { log.push_back("p-3"); });
  clk.tick(kTick);
  EXPECT_EQ(log, (std::vector<std::string>{"p-3", "p0 first", "p0 second", "p5", "timer"}));

  // Unscheduling an update inside it: skipped from then on.
  log.clear();
  // The target already has an update, and here the new callback takes effect, unlike a timer's
  // existing key, which keeps its old one.
  clk.s->scheduleUpdate(t2.get(), 0, false, [&](float) {
    log.push_back("self-removing");
    clk.s->unscheduleUpdate(t2.get());
  });
  clk.tick(kTick);
  clk.tick(kTick);
  EXPECT_EQ(std::count(log.begin(), log.end(), "self-removing"), 1);
  EXPECT_FALSE(clk.s->hasUpdate(t2.get()));
}

TEST(Scheduler, PausedTargetsKeepTheirTime) {
  Clock clk;
  auto target = Node::create();
  std::vector<double> at;
  clk.s->schedule([&](float) { at.push_back(clk.now); }, target.get(), 0, 0, 1.0f, false, "t");
  clk.ticks(30);
  // Half of the 1 s delay has passed. The 60 paused ticks do not count, so the call comes after
  // another 30, at 0.5 + 1.0 + 0.5 = 2.0 on the clock.
  clk.s->pauseTarget(target.get());
  EXPECT_TRUE(clk.s->isTargetPaused(target.get()));
  clk.ticks(60);
  EXPECT_TRUE(at.empty());
  clk.s->resumeTarget(target.get());
  clk.ticks(30);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 2.0, 1e-4);
  // Registered paused (a node not yet running): nothing until resumed.
  int n = 0;
  auto later = Node::create();
  clk.s->schedule([&](float) { ++n; }, later.get(), 0, true, "u");
  clk.ticks(5);
  EXPECT_EQ(n, 0);
  clk.s->resumeTarget(later.get());
  clk.ticks(5);
  // One call for each tick since resuming; the paused ticks are not made up for.
  EXPECT_EQ(n, 5);
}

TEST(Scheduler, TargetsAreHeldWhileScheduled) {
  // Each case lets go of the target's last hold (but the running tick's) from inside its own
  // callback, which then still uses the target; the target must be freed once the tick is over.
  struct Watched : Node {
    // Points outside the node, so that the test can still read it once the node is destroyed.
    bool* flag;
    explicit Watched(bool* f) : flag(f) {}
    ~Watched() override { *flag = true; }
  };
  using Use = std::function<void(Watched*)>;
  struct Case {
    const char* name;
    // The callbacks capture the target as a raw pointer, because a counted reference would itself
    // keep the target alive and hide what is being tested.
    std::function<void(Scheduler&, Watched*, Use)> arrange;
  } cases[] = {
      {"a timer that removes everything of its target",
       [](Scheduler& s, Watched* w, Use use) {
         s.schedule(
             [&s, w, use](float) {
               s.unscheduleAllForTarget(w);
               use(w);
             },
             w, 0.1f, false, "t");
       }},
      {"the last call of a timer (removed before it runs)",
       [](Scheduler& s, Watched* w, Use use) {
         s.schedule([w, use](float) { use(w); }, w, 0.1f, 0, 0, false, "t");
       }},
      {"a per-frame update that unschedules itself",
       [](Scheduler& s, Watched* w, Use use) {
         s.scheduleUpdate(w, 0, false, [&s, w, use](float) {
           s.unscheduleUpdate(w);
           use(w);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock clk;
    bool gone = false, usable = false;
    {
      // Leaving this block drops the test's own reference, so from then on only the scheduler
      // holds the node.
      auto w = make<Watched>(&gone);
      c.arrange(*clk.s, w.get(), [&](Watched* self) {
        self->setTag(5);
        // The flag is checked along with the tag, since freed memory could still happen to hold
        // the 5.
        usable = !gone && self->getTag() == 5;
      });
    }
    EXPECT_FALSE(gone);
    // Six ticks make 0.1 s, just enough for the timers; the update already runs in the first tick.
    clk.ticks(6);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(gone);
    EXPECT_EQ(clk.s->targetCount(), 0u);
  }
}

TEST(Scheduler, NodeHelpersUseTheDirectorsScheduler) {
  test::Harness h;
  auto scene = Scene::create();
  auto n = Node::create();
  scene->addChild(n.get());
  std::vector<double> at;
  // Set before the scene runs: the timers must be kept meanwhile and begin with it.
  n->scheduleOnce([&](float) { at.push_back(h.now()); }, 0.25f, "once");
  // Interval 0.5, one repeat, no delay: calls at 0.5 and 1.0. Advancing by 2 s goes well past them
  // to show that no further call follows.
  n->schedule([&](float) { at.push_back(h.now()); }, 0.5f, 1, 0, "twice");
  EXPECT_TRUE(n->isScheduled("once"));
  h.run(scene);
  h.advance(2);
  EXPECT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.25, 1e-4);
  EXPECT_NEAR(at[1], 0.5, 1e-4);
  EXPECT_NEAR(at[2], 1.0, 1e-4);
  struct Counter : Node {
    int n = 0;
    void update(float) override { ++n; }
  };
  auto c = make<Counter>();
  scene->addChild(c.get());
  // The scene is already running, so the updates start with the next tick. Only the three ticks
  // before unscheduleUpdate() may count.
  c->scheduleUpdate();
  h.ticks(3);
  c->unscheduleUpdate();
  h.ticks(3);
  EXPECT_EQ(c->n, 3);
}

}  // namespace
}  // namespace mew
