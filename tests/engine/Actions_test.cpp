/*
 * Runs the engine's actions on nodes of a small running scene and checks what they leave behind at
 * chosen moments: positions, opacity, textures, callback order and the number of running actions.
 * Each test builds a Stage, gives actions to its sprite or to other nodes of the scene, and then
 * moves time on either through the harness in 1/60 s ticks or through Stage::tick in one tick of
 * any length. The first kind proves exact end times, the second that time left over from one part
 * is carried into the next. A Stage holds its own harness and clock, so expected times count from
 * the Stage's creation.
 */
#include "engine/action/Actions.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace mew {
namespace {

// A running scene with one sprite; long ticks go straight to the director.
struct Stage {
  // Members are built in this order and destroyed in reverse, so the harness exists before the
  // scene is created and outlives the reference to it.
  test::Harness h;
  RefPtr<Scene> scene = Scene::create();
  // Not an owner: the scene holds the sprite once the constructor's own reference is gone, so this
  // pointer is good only while the sprite stays in the scene.
  Sprite* node = nullptr;
  Stage() {
    // Three different sizes, so that the animation test can tell from the content size which frame
    // is showing.
    test::Harness::addTexture("f1.png", 10, 10);
    test::Harness::addTexture("f2.png", 20, 20);
    test::Harness::addTexture("f4.png", 40, 40);
    auto s = Sprite::create("f1.png");
    node = s.get();
    scene->addChild(s.get());
    h.run(scene);
  }
  // The whole dt is one director tick. Use it where several parts or cycles must fall inside a
  // single step, and h.advance or h.ticks where the normal frame rate matters.
  void tick(float dt) { h.director().tick(dt); }
};

// One row of the tween table. setUp runs before the action starts, so its values are the ones the
// action starts from. read returns a single number, which is why a move has one row for x and
// another for y. The fractions in expect must rise, because the loop advances by the difference
// between neighbours.
struct ValueCase {
  const char* name;
  std::function<void(Node*)> setUp;
  std::function<RefPtr<Action>()> make;
  std::function<float(Node*)> read;
  // (fraction of the duration, expected value); the last one is at the end.
  std::vector<std::pair<float, float>> expect;
};

TEST(Actions, TweenValuesAtFractionsAndAtTheEnd) {
  auto x = [](Node* n) { return n->getPositionX(); };
  auto y = [](Node* n) { return n->getPositionY(); };
  auto rot = [](Node* n) { return n->getRotation(); };
  auto sx = [](Node* n) { return n->getScaleX(); };
  auto sy = [](Node* n) { return n->getScaleY(); };
  // Opacity and colour are whole numbers, and the table expects fractions to be cut off, not
  // rounded: a quarter of a fade out is 255 * 0.75 = 191.25 and reads 191, and half of a fade in
  // is 127.5 and reads 127.
  auto op = [](Node* n) { return float(n->getOpacity()); };
  auto red = [](Node* n) { return float(n->getColor().r); };
  auto green = [](Node* n) { return float(n->getColor().g); };
  auto blue = [](Node* n) { return float(n->getColor().b); };
  // Returns a setter that holds its own copy of p, so it can be stored in the table and called
  // later.
  auto at = [](Vec2 p) { return [p](Node* n) { n->setPosition(p); }; };
  auto none = [](Node*) {};
  // Every action here lasts 1 s, so a fraction is also a time in seconds. The RotateTo rows show
  // that the start angle is first brought within one turn with its sign kept, and that the end is
  // not wrapped: 350 to 10 runs up to 370, 710 counts as 350 and ends at 360, and -350 to 0 ends
  // at -360.
  const ValueCase cases[] = {
      {"MoveBy x",
       at({10, 10}),
       [] {
         return MoveBy(1, {100, -50});
       },
       x,
       {{0.25f, 35}, {0.5f, 60}, {1, 110}}},
      {"MoveBy y",
       at({10, 10}),
       [] {
         // From y = 10, a quarter of -50 gives 10 - 12.5 = -2.5, and the whole of it gives -40.
         return MoveBy(1, {100, -50});
       },
       y,
       {{0.25f, -2.5f}, {1, -40}}},
      {"MoveTo",
       at({0, 0}),
       [] {
         return MoveTo(1, {100, 0});
       },
       x,
       {{0.5f, 50}, {1, 100}}},
      // Two hops of 50: the top of the first hop at a quarter, the ground at a half.
      {"JumpBy y",
       at({0, 0}),
       [] {
         return JumpBy(1, {100, 0}, 50, 2);
       },
       y,
       {{0.25f, 50}, {0.5f, 0}, {1, 0}}},
      {"JumpBy x",
       at({0, 0}),
       [] {
         return JumpBy(1, {100, 0}, 50, 2);
       },
       x,
       {{0.25f, 25}, {1, 100}}},
      {"JumpTo",
       at({20, 0}),
       [] {
         // The hop is added to the straight path: halfway, the line from 0 to 10 is at 5 and the
         // single hop is at its top of 30, which makes 35.
         return JumpTo(1, {120, 10}, 30, 1);
       },
       y,
       {{0.5f, 35}, {1, 10}}},
      {"RotateBy", none, [] { return RotateBy(1, 90); }, rot, {{0.5f, 45}, {1, 90}}},
      {"RotateTo the short way",
       [](Node* n) { n->setRotation(350); },
       [] { return RotateTo(1, 10); },
       rot,
       {{0.5f, 360}, {1, 370}}},
      {"RotateTo from 710",
       [](Node* n) { n->setRotation(710); },
       [] { return RotateTo(1, 0); },
       rot,
       {{0.5f, 355}, {1, 360}}},
      {"RotateTo negative",
       [](Node* n) { n->setRotation(-350); },
       [] { return RotateTo(1, 0); },
       rot,
       {{1, -360}}},
      {"ScaleBy",
       [](Node* n) { n->setScale(0.5f); },
       [] { return ScaleBy(1, 2); },
       sx,
       {{0.5f, 0.75f}, {1, 1}}},
      {"ScaleTo x", none, [] { return ScaleTo(1, 2, 3); }, sx, {{0.5f, 1.5f}, {1, 2}}},
      {"ScaleTo y", none, [] { return ScaleTo(1, 2, 3); }, sy, {{0.5f, 2}, {1, 3}}},
      {"FadeTo",
       [](Node* n) { n->setOpacity(200); },
       [] { return FadeTo(1, 100); },
       op,
       {{0.5f, 150}, {1, 100}}},
      {"FadeOut truncates", none, [] { return FadeOut(1); }, op, {{0.25f, 191}, {1, 0}}},
      {"FadeIn from the current opacity",
       [](Node* n) { n->setOpacity(0); },
       [] { return FadeIn(1); },
       op,
       {{0.5f, 127}, {1, 255}}},
      {"TintTo red", none, [] { return TintTo(1, 0, 128, 255); }, red, {{0.5f, 127}, {1, 0}}},
      {"TintTo green", none, [] { return TintTo(1, 0, 128, 255); }, green, {{0.5f, 191}, {1, 128}}},
      {"TintBy",
       [](Node* n) {
         // Set below white so that the red change of -100 shows in full: 150 halfway and 100 at
         // the end.
         n->setColor({200, 200, 200});
       },
       [] { return TintBy(1, -100, 0, 50); },
       red,
       {{0.5f, 150}, {1, 100}}},
      {"TintBy clamps",
       [](Node* n) {
         // Blue would reach 200 + 100 = 300. At a quarter it is still in range at 225, and at the
         // end it must stop at 255 and not wrap round.
         n->setColor({200, 200, 200});
       },
       [] { return TintBy(1, -100, 0, 100); },
       blue,
       {{0.25f, 225}, {1, 255}}},
      {"DelayTime changes nothing", at({5, 5}), [] { return DelayTime(1); }, x, {{0.5f, 5}, {1, 5}}},
      {"EaseBackOut overshoots",
       at({0, 0}),
       [] {
         // The curve passes its goal and comes back: about 8.77 points beyond 100 halfway, and
         // exactly 100 at the end.
         return EaseBackOut(MoveBy(1, {100, 0}));
       },
       x,
       {{0.5f, 108.76975f}, {1, 100}}},
      {"EaseBackIn dips",
       at({0, 0}),
       [] {
         // The mirror image of EaseBackOut: the move first goes backwards, to about -8.77 halfway.
         return EaseBackIn(MoveBy(1, {100, 0}));
       },
       x,
       {{0.5f, -8.76975f}, {1, 100}}},
      {"EaseIn",
       at({0, 0}),
       [] {
         // The rate is an exponent on the time fraction: 0.5 squared is 0.25, so a quarter of the
         // way is done at half time.
         return EaseIn(MoveBy(1, {100, 0}), 2);
       },
       x,
       {{0.5f, 25}, {1, 100}}},
      {"EaseOut",
       at({0, 0}),
       [] {
         // The inverse exponent of EaseIn: 0.25 to the power 1/2 is 0.5, so half of the way is
         // done after a quarter of the time.
         return EaseOut(MoveBy(1, {100, 0}), 2);
       },
       x,
       {{0.25f, 50}, {1, 100}}},
      {"EaseInOut",
       at({0, 0}),
       [] {
         // Each half is eased on its own. At 0.25 the first half is at 0.5, and half of 0.5
         // squared is 0.125, giving 12.5; at 0.75 the same distance is missing from the end,
         // giving 87.5.
         return EaseInOut(MoveBy(1, {100, 0}), 2);
       },
       x,
       {{0.25f, 12.5f}, {0.75f, 87.5f}, {1, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each row, so that no position, colour or running action is left from the row
    // before.
    Stage st;
    c.setUp(st.node);
    st.node->runAction(c.make());
    float done = 0;
    for (auto [fraction, value] : c.expect) {
      // Only the time since the last check is added: fractions 0.25, 0.5 and 1 advance the clock
      // by 0.25, 0.25 and 0.5 s.
      st.h.advance(fraction - done);
      done = fraction;
      EXPECT_NEAR(c.read(st.node), value, 1e-3f) << "at " << fraction;
    }
    // The last check falls exactly on the end of the duration, and the action must already be gone
    // by then, not one tick later.
    EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  }
}

// Checks the curves as plain functions, without a node or a clock. If a tween row with an ease
// fails while this test passes, look at how the ease wraps its action, not at the formula.
TEST(Actions, EasingCurves) {
  struct Case {
    const char* name;
    // Only curves that take the time fraction alone fit this pointer; the ones with a rate are
    // checked one by one after the loop.
    float (*fn)(float);
    float t, value;
  };
  // In and out curves mirror each other, which helps when checking the numbers: backIn(0.5) and
  // backOut(0.5) add up to 1, and so do backInOut at 0.25 and at 0.75. The sine values come from
  // 45 degrees: 1 - cos, sin, and half of 1 - cos.
  const Case cases[] = {
      {"backIn 0", ease::backIn, 0, 0},
      {"backIn 0.5", ease::backIn, 0.5f, -0.0876975f},
      {"backIn 1", ease::backIn, 1, 1},
      {"backOut 0", ease::backOut, 0, 0},
      {"backOut 0.5", ease::backOut, 0.5f, 1.0876975f},
      {"backOut 1", ease::backOut, 1, 1},
      {"backInOut 0.25", ease::backInOut, 0.25f, -0.0996818f},
      {"backInOut 0.5", ease::backInOut, 0.5f, 0.5f},
      {"backInOut 0.75", ease::backInOut, 0.75f, 1.0996818f},
      {"sineIn 0.5", ease::sineIn, 0.5f, 0.2928932f},
      {"sineOut 0.5", ease::sineOut, 0.5f, 0.7071068f},
      {"sineInOut 0.25", ease::sineInOut, 0.25f, 0.1464466f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.fn(c.t), c.value, 1e-5f) << c.name;
  // With a rate of 3: 0.5 cubed is 0.125, out takes the cube root and leads back to 0.5, and inOut
  // at 0.25 is half of 0.5 cubed, 0.0625, with 0.9375 as its mirror at 0.75.
  EXPECT_NEAR(ease::in(0.5f, 3), 0.125f, 1e-6f);
  EXPECT_NEAR(ease::out(0.125f, 3), 0.5f, 1e-6f);
  EXPECT_NEAR(ease::inOut(0.25f, 3), 0.0625f, 1e-6f);
  EXPECT_NEAR(ease::inOut(0.75f, 3), 0.9375f, 1e-6f);
}

TEST(Actions, DoneExactlyAtStartPlusDuration) {
  Stage st;
  // Starts away from time zero, at 7/60 s, so that an end time reckoned from zero and not from the
  // start would be caught.
  st.h.ticks(7);
  double start = st.h.now();
  double calledAt = -1;
  st.node->runAction(Sequence({DelayTime(0.5f), CallFunc([&] { calledAt = st.h.now(); })}));
  st.node->runAction(MoveBy(0.5f, {30, 0}));
  // 29 ticks are about 0.483 s, one short of the 0.5 s both actions need, so neither may be
  // finished; the 30th tick ends both.
  st.h.ticks(29);
  EXPECT_EQ(calledAt, -1);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 2);
  st.h.ticks(1);
  EXPECT_NEAR(calledAt, start + 0.5, 1e-6);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  EXPECT_FLOAT_EQ(st.node->getPositionX(), 30);
  // A lone instant action waits for the next action tick.
  bool ran = false;
  st.node->runAction(CallFunc([&] { ran = true; }));
  EXPECT_FALSE(ran);
  st.h.ticks(1);
  EXPECT_TRUE(ran);
}

TEST(Actions, StartedFromACallbackATimerAnUpdateOrATouchDoneAtStartPlusDuration) {
  // Each case runs `start` at 0.25 s from somewhere inside a tick (or from a touch, which comes
  // before the tick's action step). The started action's front CallFunc fires in the tick at
  // whose time the starter ran (a touch's in the step right after it), its 0.5 s move ends
  // exactly 0.5 s after the start, and its end CallFunc fires then.
  struct Case {
    const char* from;
    bool movesOther;  // the started action runs on the second node, which has actions already
    int frontTicks;   // ticks from the start to the front CallFunc
    std::function<void(Stage&, Node* other, std::function<void()> start)> arrange;
  } cases[] = {
      {"a CallFunc in a sequence on the same node", false, 0,
       [](Stage& st, Node*, std::function<void()> start) {
         // The new action joins the node while the node's only sequence is in its last step, so
         // the end of the old one must not take the new one with it.
         st.node->runAction(Sequence({DelayTime(0.25f), CallFunc(start)}));
       }},
      {"a CallFunc of a node stepped earlier in the tick than the started one", true, 0,
       [](Stage& st, Node* other, std::function<void()> start) {
         st.node->runAction(Sequence({DelayTime(0.25f), CallFunc(start)}));
         other->runAction(DelayTime(5));  // the started node is stepped after this one
       }},
      {"a CallFunc after a tween, in a nested sequence", false, 0,
       [](Stage& st, Node*, std::function<void()> start) {
         // The first move goes along y only, because the check below measures the started move
         // along x.
         st.node->runAction(Sequence({Sequence({MoveBy(0.25f, {0, 1}), CallFunc(start)}), DelayTime(1)}));
       }},
      {"a timer", false, 0,
       [](Stage& st, Node*, std::function<void()> start) {
         st.node->scheduleOnce([start](float) { start(); }, 0.25f, "start");
       }},
      {"a per-frame update", false, 0,
       [](Stage& st, Node*, std::function<void()> start) {
         // The flag is shared, not held by value, so that it stays set from one frame to the next
         // even if the callback is copied. Without it the update would start a new action in each
         // later tick.
         auto fired = std::make_shared<bool>(false);
         st.h.director().getScheduler()->scheduleUpdate(st.node, 0, false, [&st, start, fired](float) {
           // The small margin is for rounding: fifteen ticks of 1/60 s may add up to slightly less
           // than 0.25, and a plain comparison could then start one tick late.
           if (!*fired && st.h.now() >= 0.25 - 1e-6) {
             *fired = true;
             start();
           }
         });
       }},
      {"a touch handler", false, 1,
       [](Stage& st, Node*, std::function<void()> start) {
         auto l = EventListenerTouchOneByOne::create();
         l->onTouchBegan = [start](Touch*, Event*) {
           start();
           return true;
         };
         st.h.dispatcher().addEventListenerWithFixedPriority(l, 1);
         // Brings the clock to 15/60 = 0.25 s first, so that the touch starts its action at the
         // same time as the other cases do.
         st.h.ticks(15);
         st.h.tap({1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Stage st;
    auto other = Sprite::create("f1.png");
    st.scene->addChild(other.get());
    double startedAt = -1, frontAt = -1, endAt = -1;
    // The case decides which node gets the action; both nodes are in the scene.
    Node* mover = c.movesOther ? other.get() : st.node;
    const float x0 = mover->getPositionX();
    std::function<void()> start = [&] {
      startedAt = st.h.now();
      mover->runAction(Sequence({CallFunc([&] { frontAt = st.h.now(); }), MoveBy(0.5f, {30, 0}),
                                 CallFunc([&] { endAt = st.h.now(); })}));
    };
    // This only sets the starter up. The loop after it ticks until the starter has fired and gives
    // up after 1 s, so a starter that does not fire fails the assertion and does not hang the
    // test.
    c.arrange(st, other.get(), start);
    while (startedAt < 0 && st.h.now() < 1) st.h.ticks(1);
    ASSERT_GE(startedAt, 0);
    EXPECT_NEAR(startedAt, 0.25, 1e-6);
    st.h.ticks(c.frontTicks);
    EXPECT_NEAR(frontAt, startedAt + c.frontTicks * test::Harness::kTick, 1e-6);
    // Together with the front ticks this makes 29 ticks since the start, whichever case it is: 0 +
    // 29, or 1 + 28 for the touch.
    st.h.ticks(29 - c.frontTicks);
    EXPECT_EQ(endAt, -1) << "one tick before the end";
    EXPECT_LT(mover->getPositionX(), x0 + 30);
    st.h.ticks(1);
    EXPECT_NEAR(endAt, startedAt + 0.5, 1e-6);
    EXPECT_FLOAT_EQ(mover->getPositionX(), x0 + 30);
  }
}

TEST(Actions, LongTickRunsEverythingInsideInOrderAndCarriesTheRest) {
  Stage st;
  std::vector<std::string> log;
  st.node->setPosition(0, 0);
  st.node->runAction(Sequence({MoveBy(0.5f, {100, 0}), CallFunc([&] { log.push_back("a"); }),
                               MoveBy(0.5f, {0, 100}), CallFunc([&] { log.push_back("b"); })}));
  // The first move uses 0.5 s of the tick, "a" is called, and the 0.25 s left take the second move
  // halfway: x = 100, y = 50.
  st.tick(0.75f);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_NEAR(st.node->getPositionX(), 100, 1e-3f);
  EXPECT_NEAR(st.node->getPositionY(), 50, 1e-3f);
  st.tick(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_NEAR(st.node->getPositionY(), 100, 1e-3f);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);

  // One tick longer than the whole sequence: every part, in order, each seeing the previous.
  log.clear();
  st.node->setPosition(0, 0);
  st.node->runAction(
      Sequence({CallFunc([&] { log.push_back("first"); }), MoveTo(0.1f, {10, 0}),
                CallFunc([&] { log.push_back("x=" + std::to_string(int(st.node->getPositionX()))); }),
                DelayTime(0.2f), Place({-5, -5}),
                CallFunc([&] { log.push_back("y=" + std::to_string(int(st.node->getPositionY()))); })}));
  // The parts take only 0.3 s of this 3 s tick. The logged positions prove that each callback runs
  // after the part before it has been applied, and before the part after it.
  st.tick(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "x=10", "y=-5"}));
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
}

TEST(Actions, RepeatCompletesEveryCycleOfALongTick) {
  Stage st;
  int cycles = 0;
  st.node->setPosition(0, 0);
  st.node->runAction(Repeat(Sequence({MoveBy(0.1f, {10, 0}), CallFunc([&] { ++cycles; })}), 5u));
  // 0.25 s hold two whole cycles of 0.1 s and half of a third: 10 + 10 + 5 = 25 points.
  st.tick(0.25f);
  EXPECT_EQ(cycles, 2);
  EXPECT_NEAR(st.node->getPositionX(), 25, 1e-3f);
  // Only three cycles are left, so the time beyond 0.5 s in total is dropped and the count stops
  // at 5.
  st.tick(1);
  EXPECT_EQ(cycles, 5);
  EXPECT_NEAR(st.node->getPositionX(), 50, 1e-3f) << "MoveBy re-captures its start each cycle";
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);

  // Repeat(MoveTo) stops moving after the first cycle.
  st.node->setPosition(0, 0);
  // From the second cycle on the move starts where it ends, at 10, so nothing changes.
  st.node->runAction(Repeat(MoveTo(0.1f, {10, 0}), 3u));
  st.tick(0.15f);
  EXPECT_NEAR(st.node->getPositionX(), 10, 1e-3f);
  st.tick(1);
  EXPECT_NEAR(st.node->getPositionX(), 10, 1e-3f);

  // Repeat of an instant action: all its runs in the first step.
  int calls = 0;
  st.node->runAction(Repeat(CallFunc([&] { ++calls; }), 4u));
  st.h.ticks(1);
  EXPECT_EQ(calls, 4);
}

TEST(Actions, RepeatMinusOneMeansUintMax) {
  Stage st;
  int cycles = 0;
  // The -1 becomes the largest unsigned count, so the repeat is finite but lasts about 1.07
  // billion seconds. A float is coarse at that size, hence the wide tolerance of 250 s.
  auto r = Repeat(Sequence({DelayTime(0.25f), CallFunc([&] { ++cycles; })}), -1);
  EXPECT_NEAR(r->getDuration(), 0.25 * double(UINT_MAX), 1e3 * 0.25);
  st.node->runAction(r);
  st.h.advance(10);
  // 10 s / 0.25 s = 40 cycles, and the action is still counted as running.
  EXPECT_EQ(cycles, 40);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 1);
}

TEST(Actions, RepeatForeverReFeedsTheOvershoot) {
  Stage st;
  int calls = 0;
  st.node->runAction(RepeatForever(Sequence({DelayTime(0.3f), CallFunc([&] { ++calls; })})));
  // A cycle of 0.3 s is 18 ticks. Rounding may end a cycle a hair early or late, and what is left
  // over must go into the next cycle, or the tenth call would miss 3.0 s.
  st.h.advance(3);
  EXPECT_EQ(calls, 10) << "no drift across cycles with 1/60 ticks";
  st.tick(1.0f);  // 3.0 + 1.0 = 4.0: cycles at 3.3, 3.6, 3.9
  EXPECT_EQ(calls, 13);
  st.tick(0.2f);  // 4.2 is the 14th
  EXPECT_EQ(calls, 14);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 1);

  // RepeatForever(MoveBy) keeps moving by the same pace.
  Stage s2;
  s2.node->setPosition(0, 0);
  s2.node->runAction(RepeatForever(MoveBy(0.5f, {10, 0})));
  // Two and a half cycles of 10 points: each cycle starts from where the last one ended.
  s2.tick(1.25f);
  EXPECT_NEAR(s2.node->getPositionX(), 25, 1e-3f);
}

TEST(Actions, ARepeatedSequenceRunsAsARepeatOfAnyOtherActionDoes) {
  // The same parts looped three ways: a repeated sequence, a clone of it, and a repeated spawn
  // that holds the sequence (which goes through the general repeat). Ticks of every length,
  // several cycles in one included, must leave the three nodes alike.
  Stage st;
  // Builds new actions on each call, since the three loops must not share any. The two scalings
  // cancel out, so the scale does not grow from cycle to cycle, and the zero-length delay checks a
  // part that takes no time.
  auto parts = [](int* calls) {
    return std::vector<RefPtr<Action>>{MoveBy(0.3f, {10, 0}),  CallFunc([calls] { ++*calls; }),
                                       ScaleBy(0.2f, 1.1f),    DelayTime(0),
                                       FadeTo(0.25f, 50),      FadeTo(0.25f, 255),
                                       ScaleBy(0.2f, 1 / 1.1f)};
  };
  int calls[3] = {0, 0, 0};
  Node* nodes[3];
  for (auto*& n : nodes) {
    auto s = Sprite::create("f1.png");
    s->setPosition(0, 0);
    n = s.get();
    st.scene->addChild(n);
  }
  RefPtr<Action> looped = RepeatForever(Sequence(parts(&calls[0])));
  nodes[0]->runAction(looped);
  // The callback holds this pointer by value, so the clone still counts into calls[1] after the
  // action it was cloned from is gone.
  int* cloneCalls = &calls[1];
  RefPtr<Action> cloned = RepeatForever(Sequence(parts(cloneCalls)))->clone();
  nodes[1]->runAction(cloned);
  nodes[2]->runAction(RepeatForever(Spawn({Sequence(parts(&calls[2]))})));
  EXPECT_TRUE(looped->isEndless());
  EXPECT_FLOAT_EQ(looped->getDuration(), 1.2f);
  // Normal ticks come first, then the odd lengths, then normal ticks again, to show that the loops
  // still agree after the long steps.
  std::vector<float> dts(20, test::Harness::kTick);
  // Includes an empty tick, one of exactly a whole cycle, and 2.3 s and 3.61 s, which span several
  // cycles.
  for (float dt : {0.7f, 0.0f, 2.3f, 0.05f, 1.2f, 0.3f, 3.61f}) dts.push_back(dt);
  dts.insert(dts.end(), 45, test::Harness::kTick);
  double t = 0;
  for (float dt : dts) {
    st.tick(dt);
    t += dt;
    SCOPED_TRACE(t);
    for (int i : {1, 2}) {
      EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), nodes[0]->getPositionX()) << i;
      EXPECT_FLOAT_EQ(nodes[i]->getScale(), nodes[0]->getScale()) << i;
      EXPECT_EQ(nodes[i]->getOpacity(), nodes[0]->getOpacity()) << i;
      EXPECT_EQ(calls[i], calls[0]) << i;
    }
  }
  // 9.24 s of 1.2 s cycles: the eighth cycle's move is done.
  EXPECT_EQ(calls[0], 8);
  EXPECT_NEAR(nodes[0]->getPositionX(), 80, 1e-3);
  for (Node* n : nodes) EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

TEST(Actions, AnEndlessLastPartKeepsItsSequenceRunningAndIsRefusedAnywhereElse) {
  // ScaleTo sets absolute sizes, so each pulse ends at 2 exactly and errors do not pile up over
  // the cycles.
  auto pulse = [] { return RepeatForever(Sequence({ScaleTo(0.1f, 2.5f), ScaleTo(0.1f, 2)})); };
  struct Case {
    const char* name;
    std::function<RefPtr<Action>()> make;
  } cases[] = {
      {"last part of a sequence",
       [&] {
         return Sequence({ScaleTo(0.5f, 2), pulse()});
       }},
      {"last part of a nested last part",
       [&] {
         // The two quarters add up to 0.5 s, so the pulse starts at the same time as in the other
         // cases and the checks below fit all of them.
         return Sequence({DelayTime(0.25f), Sequence({ScaleTo(0.25f, 2), pulse()})});
       }},
      {"beside a tween in a spawn, after a tween",
       [&] {
         // The move ends after 1 s, but a spawn lasts as long as its longest part, so the pulse
         // keeps it running.
         return Sequence({ScaleTo(0.5f, 2), Spawn({pulse(), MoveBy(1, {10, 0})})});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    RefPtr<Action> a = c.make();
    // Being endless passes upwards: from the last part to its sequence, and from a part to its
    // spawn.
    EXPECT_TRUE(a->isEndless());
    st.node->runAction(a);
    st.h.advance(0.5f);
    EXPECT_NEAR(st.node->getScale(), 2, 1e-4);
    // Pulses every 0.2 s for as long as it runs: 2.5 at the odd tenths, 2 at the even ones.
    for (int k = 0; k < 25; ++k) {
      st.h.advance(0.1f);
      EXPECT_NEAR(st.node->getScale(), 2.5f, 1e-3) << "at " << st.h.now();
      st.h.advance(0.1f);
      EXPECT_NEAR(st.node->getScale(), 2, 1e-3) << "at " << st.h.now();
    }
    st.h.advance(0.05f);
    // 0.05 s into a pulse is halfway from 2 to 2.5.
    EXPECT_NEAR(st.node->getScale(), 2.25f, 1e-3) << "still moving after 5.5 s";
    EXPECT_EQ(st.node->getNumberOfRunningActions(), 1);
    st.node->stopAllActions();
    EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  }

  // Anywhere but last, the next part could never run: refused with a log line, and it does
  // nothing at all.
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "endless sequence before another part" : "endless action before another part");
    Stage st;
    test::LogCapture logs;
    bool called = false;
    // Both forms are endless, but in the nested one only through its own last part, which the
    // check must see as well.
    RefPtr<Action> first = nested ? Sequence({DelayTime(0.1f), pulse()}) : pulse();
    RefPtr<Action> a = Sequence({ScaleTo(0.5f, 2), first, CallFunc([&] { called = true; })});
    // The log line counts parts from 1: the endless part is the second of the three.
    EXPECT_EQ(logs.count("part 2 of 3 is endless"), 1) << (logs.lines().empty() ? "" : logs.lines()[0]);
    EXPECT_FALSE(a->isEndless());
    // The refused sequence is empty, not cut short: even the valid ScaleTo in front does not run,
    // so the scale below stays at 1.
    EXPECT_EQ(a->getDuration(), 0);
    st.node->runAction(a);
    st.h.advance(2);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(st.node->getScale(), 1);
    EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  }
}

TEST(Actions, SpawnRunsPartsTogether) {
  Stage st;
  st.node->setPosition(0, 0);
  // The spawn lasts as long as its longest part, 1 s. The fade is over at 0.5 s and the callback
  // runs at the start, while the move goes on.
  st.node->runAction(Spawn({MoveBy(1, {100, 0}), FadeTo(0.5f, 0), CallFunc([&] { st.node->setTag(9); })}));
  st.h.advance(0.5f);
  EXPECT_NEAR(st.node->getPositionX(), 50, 1e-3f);
  EXPECT_EQ(st.node->getOpacity(), 0);
  EXPECT_EQ(st.node->getTag(), 9);
  st.h.advance(0.5f);
  EXPECT_NEAR(st.node->getPositionX(), 100, 1e-3f);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
}

TEST(Actions, StackableMovesAddUp) {
  Stage st;
  st.node->setPosition(0, 0);
  st.node->runAction(MoveBy(1, {100, 0}));
  // Both moves write the same position, so each has to add its own change to what it finds;
  // setting start plus progress would wipe out the other one.
  st.node->runAction(MoveBy(1, {0, 100}));
  st.h.advance(0.5f);
  EXPECT_NEAR(st.node->getPositionX(), 50, 1e-3f);
  EXPECT_NEAR(st.node->getPositionY(), 50, 1e-3f);
  // An outside move shifts the rest of the path.
  st.node->setPosition(st.node->getPositionX() + 1000, st.node->getPositionY());
  // 50 points already made, 1000 from outside and the 50 still to come: 1100.
  st.h.advance(0.5f);
  EXPECT_NEAR(st.node->getPositionX(), 1100, 1e-3f);
  EXPECT_NEAR(st.node->getPositionY(), 100, 1e-3f);
}

TEST(Actions, InstantsOnTheirTarget) {
  Stage st;
  // Seven instant parts in a single tick. The callback sees the effect of Hide, and
  // ToggleVisibility after Show leaves the node hidden at the end.
  st.node->runAction(Sequence({Hide(), CallFunc([&] { EXPECT_FALSE(st.node->isVisible()); }), Show(),
                               FlipX(true), FlipY(true), ToggleVisibility(), Place({7, 8})}));
  st.h.ticks(1);
  EXPECT_FALSE(st.node->isVisible());
  EXPECT_TRUE(st.node->isFlippedX());
  EXPECT_TRUE(st.node->isFlippedY());
  EXPECT_EQ(st.node->getPosition(), Vec2(7, 8));
  Node* seen = nullptr;
  st.node->runAction(CallFuncN([&](Node* n) { seen = n; }));
  st.h.ticks(1);
  EXPECT_EQ(seen, st.node);
}

TEST(Actions, StoppingRemovesWithoutStopAndIsSafeFromInside) {
  Stage st;
  // Blink restores the visibility on normal completion only.
  st.node->runAction(Blink(1, 2));
  st.h.advance(1);
  EXPECT_TRUE(st.node->isVisible());
  // Two blinks in 1 s take 0.5 s each, with the node hidden for the first 0.25 s.
  st.node->runAction(Blink(1, 2));
  st.h.advance(0.1f);  // first half of the first blink: hidden
  EXPECT_FALSE(st.node->isVisible());
  st.node->stopAllActions();
  // Stopping does not put the visibility back, so code that stops a blink must show the node
  // itself.
  EXPECT_FALSE(st.node->isVisible());

  // A callback that stops every action of its node ends its own sequence at once.
  bool after = false;
  st.node->runAction(
      Sequence({CallFunc([&] { st.node->stopAllActions(); }), CallFunc([&] { after = true; })}));
  // Added after the sequence, so the callback stops this move as well, and the count below must be
  // 0.
  st.node->runAction(MoveBy(1, {5, 0}));
  st.h.ticks(2);
  EXPECT_FALSE(after);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);

  // By tag.
  auto a = MoveBy(1, {1, 0});
  a->setTag(42);
  st.node->runAction(a);
  EXPECT_EQ(st.node->getActionByTag(42), a.get());
  st.node->stopActionByTag(42);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);

  // Pausing keeps the elapsed time.
  st.node->setPosition(0, 0);
  st.node->runAction(MoveBy(1, {60, 0}));
  st.h.advance(0.5f);
  st.node->pause();
  // The second spent in pause must not count: the move stays at 30 and needs its other half second
  // after resume.
  st.h.advance(1);
  EXPECT_NEAR(st.node->getPositionX(), 30, 1e-3f);
  st.node->resume();
  st.h.advance(0.5f);
  EXPECT_NEAR(st.node->getPositionX(), 60, 1e-3f);
}

// Counts its own destruction.
class Mortal : public Node {
 public:
  explicit Mortal(int* deaths) : deaths_(deaths) {}
  ~Mortal() override { ++*deaths_; }

 private:
  // Not owned: the counter must outlive the node, which writes to it while being destroyed.
  int* deaths_;
};

TEST(Actions, ANodeRemovedByItsOwnActionLivesThroughTheStepAndIsFreedAfterIt) {
  // The last reference to the node goes when its own callback removes it with cleanup, in the
  // middle of a step: the node must stay usable until the callback returns, its other action,
  // due at the same time but stepped later, must get nothing more once it is removed, and the
  // node must be freed by the end of the tick. Each case removes it from a different place.
  struct Case {
    const char* name;
    float at;             // when the removal is due
    bool otherRunsFirst;  // the other action's step comes before the removal
    std::function<RefPtr<Action>(Node*, std::function<void()>)> make;
  } cases[] = {
      {"a lone callback", 0, false, [](Node*, std::function<void()> f) { return CallFunc(f); }},
      {"a sequence after a tween", 0.1f, false,
       [](Node*, std::function<void()> f) {
         return Sequence({MoveBy(0.1f, {1, 0}), CallFunc(f)});
       }},
      {"a repeat forever", 0.05f, false,
       [](Node*, std::function<void()> f) {
         return RepeatForever(Sequence({DelayTime(0.05f), CallFunc(f)}));
       }},
      {"an action started during the tick", 0.05f, true,
       [](Node* n, std::function<void()> f) {
         // The new callback joins the node's actions behind the other sequence, so in this case
         // the other one still runs before the removal.
         return Sequence({DelayTime(0.05f), CallFunc([n, f] { n->runAction(CallFunc(f)); })});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    int deaths = 0;
    bool usable = false, otherRan = false;
    Node* raw = nullptr;
    {
      // This reference ends with the block, which leaves the scene as the owner of the node;
      // otherwise the removal would not drop the last reference.
      RefPtr<Mortal> n = createNode<Mortal>(&deaths);
      raw = n.get();
      st.scene->addChild(raw);
    }
    auto removeSelf = [&] {
      // The looping case could call this again after the removal. raw would then point at a freed
      // node, so the counter is checked before it is touched.
      if (deaths) return;
      raw->removeFromParentAndCleanup(true);
      // Writes to the node and reads it back after the removal, while its own callback is still
      // running.
      raw->setPositionX(7);
      usable = deaths == 0 && raw->getPositionX() == 7;
    };
    raw->runAction(c.make(raw, removeSelf));
    // The long delay at the end keeps this sequence unfinished, so it is the removal that has to
    // clear it away and not its normal end.
    raw->runAction(Sequence({DelayTime(c.at), CallFunc([&] { otherRan = true; }), DelayTime(1)}));
    st.h.advance(0.2f);
    EXPECT_TRUE(usable);
    EXPECT_EQ(otherRan, c.otherRunsFirst);
    EXPECT_EQ(deaths, 1) << "freed once the step is over";
    // Besides the node itself, the manager's entry for it must be gone too.
    EXPECT_EQ(st.h.director().getActionManager()->getTargetCount(), 0u);
  }
}

TEST(Actions, ACallbackThatChangesItsOwnNodesActionsTakesEffectInTheSameTick) {
  // A sequence's callback at 0.1 s changes the actions of its own node; `log` records what ran,
  // with "|" before each later tick.
  struct Case {
    const char* name;
    bool withVictim;  // a second action, run after the changer: a move of 60 points a second
    std::function<void(Node*, std::vector<std::string>&, Action* changer, Action* victim)> change;
    std::vector<std::string> expect;
  } cases[] = {
      {"the only action stops itself and runs another",
       false,
       [](Node* n, std::vector<std::string>& log, Action* changer, Action*) {
         n->stopAction(changer);
         // "new" comes in the same tick as the change, and the 0.05 s delay counts from that time,
         // so "new done" follows three ticks later.
         n->runAction(Sequence({CallFunc([&log] { log.push_back("new"); }), DelayTime(0.05f),
                                CallFunc([&log] { log.push_back("new done"); })}));
       },
       {"change", "new", "|", "|", "|", "new done", "|"}},
      {"the only action runs an endless one beside itself",
       false,
       [](Node* n, std::vector<std::string>& log, Action*, Action*) {
         // Each cycle is one tick long. It starts at the time of the change, so its first call
         // comes in the next tick and not in the same one.
         n->runAction(
             RepeatForever(Sequence({DelayTime(1 / 60.0f), CallFunc([&log] { log.push_back("second"); })})));
       },
       {"change", "|", "second", "|", "second", "|", "second", "|", "second"}},
      {"the first of two stops the second before its turn",
       true,
       [](Node* n, std::vector<std::string>&, Action*, Action* victim) { n->stopAction(victim); },
       {"change", "|", "|", "|", "|"}},
      {"the first of two stops both",
       true,
       [](Node* n, std::vector<std::string>&, Action*, Action*) { n->stopAllActions(); },
       {"change", "|", "|", "|", "|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    std::vector<std::string> log;
    Action* changer = nullptr;
    Action* victim = nullptr;
    // The callback holds changer and victim by reference. Both are still null here and are set
    // before the clock moves, so the callback finds the real pointers at 0.1 s.
    changer = st.node->runAction(Sequence({DelayTime(0.1f), CallFunc([&] {
                                             log.push_back("change");
                                             c.change(st.node, log, changer, victim);
                                           })}));
    st.node->setPosition(0, 0);
    if (c.withVictim) victim = st.node->runAction(MoveBy(10, {600, 0}));
    st.h.advance(0.1f);
    for (int i = 0; i < 4; ++i) {
      log.push_back("|");
      st.h.ticks(1);
    }
    EXPECT_EQ(log, c.expect);
    // Stopped in the tick that ends at 0.1 s, before its turn: it got the ticks up to 5/60 s.
    if (c.withVictim) EXPECT_NEAR(st.node->getPositionX(), 5, 1e-3);
  }
}

TEST(Actions, ACallbackThatStartsActionsOnManyNewNodesLetsItsTickGoOnAsBefore) {
  // At 0.1 s a callback gives actions to many nodes that had none (more targets than the
  // manager had room for), and its own sequence ends in that same step. The targets stepped
  // after it in the tick, and the new ones (which start at the time the tick has reached), keep
  // their exact timing.
  Stage st;
  std::vector<Node*> fresh;
  st.node->runAction(Sequence({DelayTime(0.1f), CallFunc([&] {
                                 // Enough new targets to make the manager's storage grow in the
                                 // middle of its walk over the targets.
                                 for (int i = 0; i < 300; ++i) {
                                   auto n = Node::create();
                                   st.scene->addChild(n.get());
                                   n->runAction(MoveBy(0.5f, {30, 0}));
                                   // A raw pointer is enough, because the scene keeps the node
                                   // alive.
                                   fresh.push_back(n.get());
                                 }
                               })}));
  auto later = Node::create();
  st.scene->addChild(later.get());
  // Given its action after st.node, so it is stepped after the callback in the same tick. At 60
  // points a second it must be at 6 after 0.1 s, without a lost or doubled step.
  later->runAction(MoveBy(1, {60, 0}));
  st.h.advance(0.1f);
  ASSERT_EQ(fresh.size(), 300u);
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  EXPECT_NEAR(later->getPositionX(), 6, 1e-3);
  st.h.advance(0.25f);
  EXPECT_NEAR(later->getPositionX(), 21, 1e-3);
  // The first and the last of the new nodes started at 0.1 s like the rest, so after 0.25 s of
  // their 0.5 s both are halfway, at 15.
  for (Node* n : {fresh.front(), fresh.back()}) EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
  st.h.advance(0.25f);
  for (Node* n : {fresh.front(), fresh.back()}) {
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  }
}

TEST(Actions, ClonesRunIndependentlyAndRerunningRestarts) {
  Stage st;
  auto other = Sprite::create();
  st.scene->addChild(other.get());
  auto move = Sequence({MoveBy(1, {100, 0}), MoveBy(1, {0, 10})});
  st.node->setPosition(0, 0);
  st.node->runAction(move);
  // The clone has its own progress and start position; running the same object on both nodes would
  // make them share these.
  other->runAction(move->clone());
  st.h.advance(1.5f);
  EXPECT_NEAR(st.node->getPositionX(), 100, 1e-3f);
  EXPECT_NEAR(other->getPositionX(), 100, 1e-3f);
  EXPECT_NEAR(other->getPositionY(), 5, 1e-3f);
  // The same object run again starts from the beginning (and only once).
  st.node->runAction(move);
  // The action was still running when it was started again, so it has to replace itself and not be
  // listed twice.
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 1);
  st.h.advance(0.5f);
  // The first move begins again from the current x of 100 and adds half of its 100 points.
  EXPECT_NEAR(st.node->getPositionX(), 150, 1e-3f);
}

TEST(Actions, AnimateShowsFramesSkipsMissingOnesAndLoops) {
  test::LogCapture logs;
  Stage st;
  std::vector<std::string> frames{"f1.png", "f2.png", "nope.png", "f4.png"};
  // Starts on a different frame from the first one, so that the check for f1.png proves a change.
  st.node->setTexture("f4.png");
  // Four names of 0.1 s each, shown twice, make 0.8 s; the missing frame keeps its place in the
  // timing.
  st.node->runAction(Animate(frames, 0.1f, 2));
  struct Step {
    float dt;
    const char* file;
  };
  // The first six checks fall in the middle of a frame, at 0.05, 0.15 and so on up to 0.55 s,
  // where rounding cannot change the answer. The last tick goes from there to the end at 0.8 s.
  const Step steps[] = {{0.05f, "f1.png"},
                        {0.1f, "f2.png"},
                        {0.1f, "f2.png"} /* missing: kept */,
                        {0.1f, "f4.png"},
                        {0.1f, "f1.png"} /* second pass */,
                        {0.1f, "f2.png"},
                        {0.25f, "f4.png"} /* the end: last frame stays */};
  for (const auto& s : steps) {
    st.tick(s.dt);
    EXPECT_EQ(st.node->getTextureFile(), s.file) << "after " << s.dt;
  }
  EXPECT_EQ(st.node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(st.node->getContentSize(), Size(40, 40));
  EXPECT_EQ(logs.count("nope.png"), 1) << "logged once, not once per pass";

  // Restoring the original frame on normal completion.
  st.node->setTexture("f2.png");
  // With the last argument true, f2.png, which the sprite showed before, must come back once both
  // frames are over at 0.2 s.
  st.node->runAction(Animate({"f1.png", "f4.png"}, 0.1f, 1, true));
  st.tick(0.15f);
  EXPECT_EQ(st.node->getTextureFile(), "f4.png");
  st.tick(0.1f);
  EXPECT_EQ(st.node->getTextureFile(), "f2.png");

  // On a plain node: one log line, nothing else.
  auto plain = Node::create();
  st.scene->addChild(plain.get());
  plain->runAction(Animate(frames, 0.1f, 1));
  st.tick(1);
  EXPECT_EQ(logs.count("Animate: the target is not a sprite"), 1);
}

TEST(Actions, ProgressToAndFromTo) {
  Stage st;
  auto bar = ProgressTimer::create(Sprite::create("f1.png").get());
  st.scene->addChild(bar.get());
  bar->setPercentage(20);
  // Starts from the current 20, so halfway is 20 + 80 / 2 = 60.
  bar->runAction(ProgressTo(1, 100));
  st.h.advance(0.5f);
  EXPECT_NEAR(bar->getPercentage(), 60, 1e-3f);
  st.h.advance(0.5f);
  EXPECT_NEAR(bar->getPercentage(), 100, 1e-3f);
  // Ignores the 100 the bar has now and starts from 10: a quarter of the way to 90 is 30.
  bar->runAction(ProgressFromTo(1, 10, 90));
  st.h.advance(0.25f);
  EXPECT_NEAR(bar->getPercentage(), 30, 1e-3f);
  st.h.advance(1);
  EXPECT_NEAR(bar->getPercentage(), 90, 1e-3f);
  // Over 100 it is clamped by the timer.
  bar->runAction(ProgressTo(0.5f, 150));
  st.h.advance(1);
  EXPECT_EQ(bar->getPercentage(), 100);
}

}  // namespace
}  // namespace mew

namespace mew {
namespace {

TEST(Actions, RepeatedBackAndForthInsideASequence) {
  Stage st;
  st.node->setPosition(10000, 10000);
  st.node->setPosition(0, 0);
  // The inner moves take 2 s a cycle, so the node is at 100 after 1 and 3 s and at 0 after 2 s.
  // Each MoveTo must take its start from where the one before it ended, in the second cycle too.
  st.node->runAction(
      Sequence({DelayTime(0), CallFunc([] {}), Repeat(Sequence({MoveTo(1, {100, 0}), MoveTo(1, {0, 0})}), 2),
                Place({10000, 10000})}));
  st.h.advance(1);
  EXPECT_NEAR(st.node->getPositionX(), 100, 1e-2f);
  st.h.advance(1);
  EXPECT_NEAR(st.node->getPositionX(), 0, 1e-2f);
  st.h.advance(1);
  EXPECT_NEAR(st.node->getPositionX(), 100, 1e-2f);
  // The second cycle ends at 4 s and Place runs in the same tick, so the node is already at 10000
  // and the final 0 is not seen.
  st.h.advance(1);
  EXPECT_NEAR(st.node->getPositionX(), 10000, 1e-2f);
}

}  // namespace
}  // namespace mew
