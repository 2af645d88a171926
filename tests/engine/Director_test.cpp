/*
 * Runs scenes through the director and checks when they are entered, left, cleaned up and
 * destroyed, what is drawn, and how input and time behave meanwhile. Probe scenes write their
 * lifecycle calls to a journal owned by the fixture, and tests compare it in full where order
 * matters or count single entries where it does not. A requested scene change does not happen
 * inside the call, so tests advance the harness in ticks of 1/60 s before they look at the result.
 * Transitions spread a change over many ticks; the tick that performs the switch already counts as
 * the first one.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/DrawJournal.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {

using Journal = std::vector<std::string>;

// A scene that journals its lifecycle and destruction.
class Probe : public Scene {
 public:
  // The journal is borrowed, not owned. It must outlive the probe, because the destructor still
  // writes to it.
  Probe(std::string name, Journal* j) : name_(std::move(name)), j_(j) {}
  ~Probe() override { j_->push_back(name_ + " destroyed"); }
  void onEnter() override {
    // The overrides write their entry before calling the base class, so whatever the base call
    // sets off is journaled after it.
    j_->push_back(name_ + " enter");
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    j_->push_back(name_ + " finish");
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    j_->push_back(name_ + " exitstart");
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    j_->push_back(name_ + " exit");
    Scene::onExit();
  }
  void cleanup() override {
    j_->push_back(name_ + " cleanup");
    Scene::cleanup();
  }

 private:
  std::string name_;
  Journal* j_;
};

// Matches whole entries only, so the name and the event must both be given, as in "A enter".
size_t count(const Journal& j, const std::string& s) { return std::count(j.begin(), j.end(), s); }

struct DirectorTest : ::testing::Test {
  Journal j;  // outlives every probe
  // Members are destroyed in reverse order, so the harness and the scenes it still holds go before
  // the journal they write to.
  test::Harness h;
  Director& d = h.director();
  RefPtr<Probe> probe(const char* name) { return make<Probe>(name, &j); }
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextBoundaryInLifecycleOrder) {
  auto a = probe("A");
  h.run(a);
  EXPECT_EQ(j, (Journal{"A enter", "A finish"}));
  j.clear();
  auto b = probe("B");
  d.replaceScene(b);
  // The request is only stored; A stays the running scene until the tick below.
  EXPECT_EQ(d.getRunningScene(), a.get()) << "not before the next tick";
  h.ticks(1);
  EXPECT_EQ(d.getRunningScene(), b.get());
  EXPECT_EQ(j, (Journal{"A exitstart", "A exit", "A cleanup", "B enter", "B finish"}));
  // This was the last reference: the director let go of A during the switch, so A is destroyed
  // right here.
  a = nullptr;
  EXPECT_EQ(count(j, "A destroyed"), 1u);
}

TEST_F(DirectorTest, ReplacingFromInsideCallbacks) {
  auto a = probe("A");
  Probe* raw = a.get();
  int later = 0;
  // From a timer: the rest of A's timers do not run once it is gone.
  a->scheduleOnce([&](float) { d.replaceScene(probe("B")); }, 0.5f, "go");
  // Due 0.25 s after the replacement. The further second that the test runs would fire it if A's
  // timers had survived.
  a->schedule([&](float) { ++later; }, 0.75f, "later");
  a = nullptr;
  h.run(RefPtr<Scene>(raw));
  h.advance(0.5f);
  EXPECT_NE(d.getRunningScene(), raw);
  EXPECT_EQ(count(j, "A destroyed"), 1u);
  h.advance(1);
  EXPECT_EQ(later, 0);

  // From a touch handler.
  auto c = probe("C");
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    d.replaceScene(probe("D"));
    return true;
  };
  d.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, c.get());
  d.replaceScene(c);
  h.ticks(1);
  // The test gives up its own references, so C can be destroyed only if the director and the
  // dispatcher let go of it too, although the request comes from inside C's own listener.
  c = nullptr;
  listener = nullptr;
  h.tap({100, 100});
  h.ticks(1);
  EXPECT_EQ(count(j, "D enter"), 1u);
  EXPECT_EQ(count(j, "C destroyed"), 1u);
}

TEST_F(DirectorTest, PushedScenePausesAndResumesWhereItStood) {
  auto a = probe("A");
  auto n = Node::create();
  a->addChild(n.get());
  int fired = 0;
  // In the first 0.5 s this fires twice and the move covers half of its 100 units. The later
  // checks build on these values.
  n->schedule([&](float) { ++fired; }, 0.25f, "t");
  n->runAction(MoveBy(1, {100, 0}));
  h.run(a);
  h.advance(0.5f);
  EXPECT_EQ(fired, 2);
  j.clear();
  // The test keeps no reference to B, so the journal also shows when the director releases it:
  // after A has been entered again.
  d.pushScene(probe("B"));
  h.ticks(1);
  EXPECT_EQ(j, (Journal{"A exitstart", "A exit", "B enter", "B finish"})) << "pushed over: no cleanup";
  float x = n->getPositionX();
  h.advance(2);
  EXPECT_EQ(n->getPositionX(), x);
  EXPECT_EQ(fired, 2);
  j.clear();
  d.popScene();
  h.ticks(1);
  EXPECT_EQ(j, (Journal{"B exitstart", "B exit", "B cleanup", "A enter", "A finish", "B destroyed"}));
  // The switch of the push came before that tick's scheduler (A missed it); the pop's tick ran
  // for A after the switch.
  h.advance(0.5f - 1.0f / 60);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
  EXPECT_EQ(fired, 4);
}

TEST_F(DirectorTest, ReplacingAllScenesLeavesNothingBeneath) {
  // Plain and with a transition: the covered scenes are cleaned up and never entered again.
  for (Transition kind : {Transition::None, Transition::FadeTR}) {
    j.clear();
    h.run(probe("A"));
    d.pushScene(probe("B"));
    h.ticks(1);
    // The extra 0.1 s in the advance below lets the 0.5 s transition finish, so the stack is
    // settled at two scenes, A under C.
    d.replaceScene(probe("C"), Transition::FadeTR, 0.5f);  // replacing on top keeps the depth
    h.advance(0.6f);
    ASSERT_EQ(d.getSceneCount(), 2u);
    // Entries from the setup are dropped, so the counts below belong to replaceAllScenes alone.
    j.clear();
    d.replaceAllScenes(probe("D"), kind, 0.5f);
    h.advance(0.6f);
    EXPECT_EQ(d.getSceneCount(), 1u);
    EXPECT_EQ(count(j, "A enter"), 0u);
    for (const char* gone : {"A", "C"}) {
      EXPECT_EQ(count(j, std::string(gone) + " cleanup"), 1u) << gone;
      EXPECT_EQ(count(j, std::string(gone) + " destroyed"), 1u) << gone;
    }
    EXPECT_EQ(count(j, "D enter"), 1u);
    d.popScene();
    h.ticks(1);
    EXPECT_TRUE(d.isEnded()) << "D was the only scene left";
    // Gives the second round an empty director, since the pop has just ended this one.
    d.reset();
  }
}

TEST_F(DirectorTest, PushWithATransitionKeepsTheSceneBelowRunningThroughItAndResumesItOnPop) {
  auto a = probe("A");
  auto n = Node::create();
  a->addChild(n.get());
  n->runAction(MoveBy(2, {100, 0}));
  h.run(a);
  j.clear();
  d.pushScene(probe("B"), Transition::FadeTR, 0.5f);
  h.ticks(1);
  // With a transition the lifecycle is split: A's exit and B's finish are held back until the
  // transition is over.
  EXPECT_EQ(j, (Journal{"A exitstart", "B enter"}));
  EXPECT_TRUE(d.isInTransition());
  // A keeps running for the 0.5 s of the transition, then only exits: it is still on the stack.
  h.advance(0.5f - 1.0f / 60);
  // 100 units in 2 s is 50 per second, so 0.5 s gives 25. One tick is worth about 0.83, more than
  // the tolerance, so a scene stopped a tick early would be noticed.
  EXPECT_NEAR(n->getPositionX(), 25, 0.5f);
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(count(j, "A exit"), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 0u);
  const float x = n->getPositionX();
  h.advance(1);
  EXPECT_EQ(n->getPositionX(), x) << "paused under B";
  j.clear();
  d.popScene();
  h.ticks(1);
  EXPECT_EQ(count(j, "A enter"), 1u);
  EXPECT_EQ(count(j, "B cleanup"), 1u);
  h.advance(0.5f);
  EXPECT_GT(n->getPositionX(), x) << "resumed";
}

TEST_F(DirectorTest, APushWithAFadeKeepsTheSceneUnderItAndShowsItAgainOnThePop) {
  auto a = probe("A");
  h.run(a);
  auto b = probe("B");
  d.pushScene(b, Transition::Fade, 0.5f);
  h.ticks(1);
  EXPECT_TRUE(d.isInTransition());
  EXPECT_EQ(d.getSceneCount(), 2u);
  h.advance(0.5f);
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(d.getRunningScene(), b.get());
  EXPECT_EQ(count(j, "A exit"), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 0u) << "pushed over, kept";
  // The second half of a fade shows only the incoming scene. If the outgoing one stayed hidden
  // afterwards, the pop would bring back an invisible scene.
  EXPECT_TRUE(a->isVisible()) << "hidden by the fade only while it ran";
  d.popScene();
  h.ticks(1);
  EXPECT_EQ(d.getRunningScene(), a.get());
  EXPECT_EQ(count(j, "B cleanup"), 1u);
}

TEST_F(DirectorTest, DroppingTheScenesBelowTheTopCleansThemAtTheNextSwitch) {
  h.run(probe("A"));
  d.pushScene(probe("B"));
  h.ticks(1);
  // The count falls at once, but the dropped scene gets its cleanup only with the next switch,
  // here the one to C.
  d.dropScenesBelowTop();
  EXPECT_EQ(d.getSceneCount(), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 0u) << "not before the switch";
  d.replaceScene(probe("C"));
  h.ticks(1);
  EXPECT_EQ(d.getSceneCount(), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 1u);
  EXPECT_EQ(count(j, "B cleanup"), 1u);
  EXPECT_EQ(count(j, "A destroyed"), 1u);
  d.dropScenesBelowTop();  // a single scene stays
  EXPECT_EQ(d.getSceneCount(), 1u);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsAndEndCleansEverything) {
  auto a = probe("A");
  h.run(a);
  d.pushScene(probe("B"));
  h.ticks(1);
  j.clear();
  // Like a scene change, the end waits for the next tick. It cleans up the covered A as well as
  // the running B.
  d.end();
  EXPECT_FALSE(d.isEnded());
  h.ticks(1);
  EXPECT_TRUE(d.isEnded());
  EXPECT_EQ(d.getRunningScene(), nullptr);
  EXPECT_EQ(count(j, "B cleanup"), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 1u);

  // An ended director can be started again, and running a scene clears the ended state.
  d.runWithScene(probe("C"));
  h.ticks(1);
  EXPECT_FALSE(d.isEnded());
  d.popScene();
  h.ticks(1);
  EXPECT_TRUE(d.isEnded());
  EXPECT_EQ(count(j, "C cleanup"), 1u);
}

TEST_F(DirectorTest, ScenesThatNeverRanAreCleanedUp) {
  h.run(probe("A"));
  {
    auto b = probe("B");
    auto n = Node::create();
    b->addChild(n.get());
    n->runAction(MoveBy(5, {1, 0}));  // held paused by the action manager
    d.replaceScene(b);
  }
  // Takes the place of the pending B before any tick. B is never entered, yet it must get its
  // cleanup, because its node already has an action registered.
  d.replaceScene(probe("C"));
  h.ticks(1);
  EXPECT_EQ(count(j, "B enter"), 0u);
  EXPECT_EQ(count(j, "B cleanup"), 1u);
  EXPECT_EQ(count(j, "B destroyed"), 1u);
  EXPECT_EQ(count(j, "C enter"), 1u);
  // A push and a pop before one switch change nothing.
  j.clear();
  d.pushScene(probe("P"));
  d.popScene();
  h.ticks(1);
  EXPECT_EQ(count(j, "C exit"), 0u);
  EXPECT_EQ(count(j, "P destroyed"), 1u);
}

TEST_F(DirectorTest, FadeTransitionRunsBothScenesThenTheNewOneAlone) {
  h.addTexture("a.png", 640, 1136);
  h.addTexture("b.png", 640, 1136);
  auto a = probe("A");
  auto sa = Sprite::create("a.png");
  sa->setPosition(320, 568);
  a->addChild(sa.get());
  h.run(a);
  auto b = probe("B");
  auto sb = Sprite::create("b.png");
  sb->setPosition(320, 568);
  b->addChild(sb.get());
  // A's sprite starts moving with the coming tick, and B's action waits until B is entered in that
  // same tick. That is why the two positions can be compared later.
  sa->runAction(MoveBy(2, {100, 0}));
  sb->runAction(MoveBy(2, {100, 0}));
  j.clear();
  d.replaceScene(b, Transition::Fade, 1);
  h.ticks(1);
  EXPECT_EQ(j, (Journal{"A exitstart", "B enter"}));
  EXPECT_TRUE(d.isInTransition());
  EXPECT_FALSE(d.getEventDispatcher()->isDelivering());
  j.clear();

  // The transition started with the switch at the start of that tick.
  test::DrawJournal r;
  // With the tick above this makes 0.25 s, halfway through the first 0.5 s, in which the curtain
  // closes over A. The next 0.5 s lead to the matching point at 0.75 s, where the curtain opens
  // over B.
  h.advance(0.25f - 1.0f / 60);
  d.drawScene(r);
  // A under a curtain of about half strength; B hidden.
  ASSERT_EQ(r.draws.size(), 2u);
  EXPECT_EQ(r.draws[0].texture, sa->getTexture());
  // The curtain is a plain coloured quad, so it has no texture; the alpha of its first vertex
  // gives its strength.
  EXPECT_EQ(r.draws[1].texture, nullptr);
  EXPECT_NEAR(r.draws[1].vertices[0].color.a, 127, 5);
  r.clear();
  h.advance(0.5f);
  d.drawScene(r);
  ASSERT_EQ(r.draws.size(), 2u);
  EXPECT_EQ(r.draws[0].texture, sb->getTexture());
  EXPECT_NEAR(r.draws[1].vertices[0].color.a, 127, 5);
  // Both scenes kept running.
  EXPECT_GT(sa->getPositionX(), 320);
  EXPECT_NEAR(sa->getPositionX(), sb->getPositionX(), 1e-3f);

  h.advance(0.25f - 1.0f / 60);  // 1 s after the transition began, less one tick
  EXPECT_TRUE(d.isInTransition());
  // Empty since the switch: neither scene gets a lifecycle call while the fade runs. The next tick
  // delivers the remaining three together.
  EXPECT_TRUE(j.empty());
  h.ticks(1);
  EXPECT_EQ(d.getRunningScene(), b.get());
  EXPECT_EQ(j, (Journal{"A exit", "B finish", "A cleanup"}));
  EXPECT_TRUE(d.getEventDispatcher()->isDelivering());
  r.clear();
  d.drawScene(r);
  ASSERT_EQ(r.draws.size(), 1u);
  EXPECT_EQ(r.draws[0].texture, sb->getTexture());
}

TEST_F(DirectorTest, TileFactorsAndGrid) {
  int gx, gy;
  TransitionScene::gridSize({640, 1136}, gx, gy);
  EXPECT_EQ(gx, 6);
  EXPECT_EQ(gy, 12);
  struct Case {
    Transition kind;
    int i, j;
    float t, f;
  };
  // For FadeTR the wave front at t stands at (6 + 12) * t, which is 9 at half time. Tile (2, 2)
  // has i + j = 4 and so gets (4/9)^6. FadeUp uses rows only: 12 * 0.5 = 6, so row 3 gets (3/6)^6.
  const Case cases[] = {
      {Transition::FadeTR, 0, 0, 0.5f, 0},              // bottom-left goes first
      {Transition::FadeTR, 5, 11, 0.5f, 1},             // top-right still whole (clamped)
      {Transition::FadeTR, 3, 6, 0.5f, 1},              // on the wave front
      {Transition::FadeTR, 2, 2, 0.5f, 0.0077073f},     // (4/9)^6
      {Transition::FadeTR, 4, 4, 0, 1},                 // whole at the start
      {Transition::FadeBL, 0, 0, 0.99f, 1},             // tile (0, 0) stays until the end
      {Transition::FadeBL, 5, 11, 0.5f, 0.0316764f},    // (9/16)^6
      {Transition::FadeUp, 3, 0, 0.5f, 0},              // the bottom row goes first
      {Transition::FadeUp, 3, 3, 0.5f, 0.015625f},      // (3/6)^6
      {Transition::FadeDown, 1, 0, 0.9f, 1},            // row 0 stays until the end
      {Transition::FadeDown, 1, 11, 0.5f, 0.0263361f},  // (6/11)^6
  };
  for (const auto& c : cases) {
    // The raw factor may exceed 1 ahead of the wave front, as for tile (5, 11) with 16/9, so it is
    // clamped before the comparison.
    float f = std::min(1.0f, TransitionScene::tileFactor(c.kind, c.i, c.j, gx, gy, c.t));
    EXPECT_NEAR(f, c.f, 1e-5f) << int(c.kind) << " tile " << c.i << "," << c.j << " t " << c.t;
  }
}

TEST_F(DirectorTest, TiledFadesDrawTheOutgoingSceneInTilesOverTheNewOne) {
  h.addTexture("a.png", 640, 1136);
  h.addTexture("b.png", 640, 1136);
  // Both ways of drawing tiles are covered. When the renderer offers no target, the outgoing scene
  // is drawn once per tile under a clip instead of once into a texture.
  for (bool targets : {true, false}) {
    SCOPED_TRACE(targets ? "with render targets" : "clipped fallback");
    auto a = Scene::create();
    auto sa = Sprite::create("a.png");
    sa->setPosition(320, 568);
    a->addChild(sa.get());
    d.replaceScene(a);
    h.ticks(1);
    auto b = Scene::create();
    auto sb = Sprite::create("b.png");
    sb->setPosition(320, 568);
    b->addChild(sb.get());
    d.replaceScene(b, Transition::FadeUp, 1);
    h.ticks(1);
    h.advance(0.5f - 1.0f / 60);
    test::DrawJournal r;
    r.offerTargets = targets;
    d.drawScene(r);
    // B first, on screen.
    ASSERT_FALSE(r.draws.empty());
    EXPECT_EQ(r.draws[0].texture, sb->getTexture());
    EXPECT_EQ(r.draws[0].into, nullptr);
    // Rows 0..11 at t = 0.5: row 0 is gone, rows 1..11 show, 6 tiles each.
    if (targets) {
      ASSERT_EQ(r.targets.size(), 1u);
      // These are pointers into r.draws, so they stay valid only as long as nothing more is drawn
      // into the journal.
      auto tiles = r.drawsOf(r.targets[0].get());
      EXPECT_EQ(tiles.size(), 66u);
      auto intoTarget =
          std::count_if(r.draws.begin(), r.draws.end(), [&](auto& dr) { return dr.into != nullptr; });
      EXPECT_EQ(intoTarget, 2) << "the clearing quad and A's sprite";
      // Row 3 shrinks vertically only: (3/6)^6 of its height, full width.
      const auto* row3 = tiles[(3 - 1) * 6];
      // Vertex 0 is the lower left corner, 1 the lower right, and 2 lies on the upper edge. A full
      // row is 1136 / 12 = 94.67 high, and a 64th of that is about 1.48.
      float h3 = row3->vertices[2].position.y - row3->vertices[0].position.y;
      float w3 = row3->vertices[1].position.x - row3->vertices[0].position.x;
      EXPECT_NEAR(h3, (1136.0f / 12) / 64, 1e-2f);
      EXPECT_NEAR(w3, 640.0f / 6, 1e-2f);
    } else {
      EXPECT_EQ(r.clips.size(), 66u);
      EXPECT_EQ(r.drawsOf(sa->getTexture()).size(), 66u);
      for (auto& dr : r.draws) {
        if (dr.texture == sa->getTexture()) {
          EXPECT_EQ(dr.clipDepth, 1);
        }
      }
    }
    h.advance(0.5f);
    EXPECT_EQ(d.getRunningScene(), b.get());
  }
}

TEST_F(DirectorTest, ATransitionGatesInputItselfAndLeavesTheScenesOwnSetting) {
  // The incoming scene sets the dispatcher's switch during its 1 s opening transition (or not
  // at all); taps during the transition never arrive, and after it the scene's setting holds.
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> sets;  // (tick of the transition, on) in order
    bool on;                                 // the setting afterwards
  } cases[] = {{"left alone", {}, true},
               {"switched off during the transition", {{30, false}}, false},
               {"switched off in the transition's last tick", {{60, false}}, false},
               {"switched off, then on again", {{10, false}, {20, true}}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own director, so a dispatcher setting left by one case cannot reach the
    // next.
    test::Harness fresh;
    Director& dir = fresh.director();
    EventDispatcher* events = dir.getEventDispatcher();
    fresh.run(Scene::create());
    auto b = Scene::create();
    int presses = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
      ++presses;
      return true;
    };
    events->addEventListenerWithSceneGraphPriority(l, b.get());
    // The small subtraction makes a timer due just before its tick, so rounding cannot push it to
    // the following one: tick 30 asks for 0.4999 s, which lies between tick 29 at 0.4833 s and
    // tick 30 at 0.5 s.
    for (const auto& [tick, on] : c.sets)
      b->scheduleOnce([events, on = on](float) { events->setEnabled(on); }, tick / 60.0f - 1e-4f,
                      "set" + std::to_string(tick));
    dir.replaceScene(b, Transition::Fade, 1);
    fresh.ticks(1);
    // One tick has run already, so these 59 bring the transition to its full 60. The assertion at
    // the top of the loop shows it is still going after 59.
    for (int tick = 1; tick < 60; ++tick) {
      ASSERT_TRUE(dir.isInTransition()) << tick;
      fresh.tap({320, 568});
      fresh.ticks(1);
    }
    EXPECT_EQ(presses, 0) << "nothing arrives during the transition";
    EXPECT_FALSE(dir.isInTransition());
    // The end of the transition must not write its own value over the scene's choice, even when
    // that choice was made in the very last tick.
    EXPECT_EQ(events->isEnabled(), c.on);
    fresh.tap({320, 568});
    EXPECT_EQ(presses, c.on ? 1 : 0);
    fresh.ticks(30);
    EXPECT_EQ(events->isEnabled(), c.on) << "nothing switches it later";
  }
}

TEST_F(DirectorTest, ChangesRequestedDuringATransitionWaitForItsEnd) {
  h.run(probe("A"));
  auto b = probe("B");
  // Fires 0.2 s into B's 1 s transition, so the request for C has to wait for about 0.8 s.
  b->scheduleOnce([&](float) { d.replaceScene(probe("C")); }, 0.2f, "next");
  d.replaceScene(b, Transition::FadeTR, 1);
  b = nullptr;
  h.ticks(1);
  h.advance(0.5f);
  EXPECT_TRUE(d.isInTransition());
  EXPECT_EQ(count(j, "C enter"), 0u);
  // The total is now one tick over 1 s, enough for the transition to end and for the waiting
  // change to C to be carried out as well.
  h.advance(0.5f);
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(count(j, "C enter"), 1u);
  EXPECT_EQ(count(j, "B exit"), 1u);
  EXPECT_EQ(count(j, "B cleanup"), 1u);
  EXPECT_EQ(count(j, "A cleanup"), 1u);
  EXPECT_TRUE(d.getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, TransitionKindsAndZeroDuration) {
  for (Transition k :
       {Transition::Fade, Transition::FadeTR, Transition::FadeBL, Transition::FadeUp, Transition::FadeDown}) {
    auto s = Scene::create();
    d.replaceScene(s, k, 0.5f);
    h.ticks(1);
    EXPECT_TRUE(d.isInTransition());
    test::DrawJournal r;
    // What is drawn is not compared here; each kind only has to get through a drawing pass, with a
    // renderer that offers no render targets.
    d.drawScene(r);
    h.advance(0.5f);
    EXPECT_EQ(d.getRunningScene(), s.get());
  }
  auto now = Scene::create();
  // A duration of zero makes it a plain change, finished within a single tick.
  d.replaceScene(now, Transition::Fade, 0);
  h.ticks(1);
  EXPECT_EQ(d.getRunningScene(), now.get());
}

TEST_F(DirectorTest, ObserverSeesEveryRequest) {
  std::vector<std::string> ops;
  d.setSceneObserver([&](const char* op, Scene* s, float dur) {
    // The duration is written in tenths of a second, so 0.5 s becomes 5.
    ops.push_back(std::string(op) + (s ? " scene " : " none ") + std::to_string(int(dur * 10)));
  });
  h.run(Scene::create());
  d.replaceScene(Scene::create(), Transition::FadeUp, 0.5f);
  h.ticks(1);
  h.advance(0.5f);
  d.pushScene(Scene::create());
  // No tick separates the push and the two pops, yet each is reported, so the observer is called
  // on the request and not on the switch. The scene is null for the second pop, which leaves none
  // on the stack.
  d.popScene();
  d.popScene();
  EXPECT_EQ(ops, (std::vector<std::string>{"run scene 0", "replace scene 5", "push scene 0", "pop scene 0",
                                           "pop none 0"}));
  // The observer refers to the local list, so it is removed before that list goes out of scope.
  d.setSceneObserver({});
}

TEST_F(DirectorTest, NotificationNodeDrawsOnTopAndKeepsRunning) {
  h.addTexture("n.png", 10, 10);
  h.addTexture("s.png", 20, 20);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("s.png").get());
  h.run(scene);
  auto note = Sprite::create("n.png");
  // This node belongs to no scene, so its action runs on across the scene change below.
  d.setNotificationNode(note);
  note->runAction(MoveBy(1, {10, 0}));
  d.replaceScene(Scene::create());
  h.advance(1);
  EXPECT_NEAR(note->getPositionX(), 10, 1e-3f);
  auto s2 = Scene::create();
  s2->addChild(Sprite::create("s.png").get());
  d.replaceScene(s2);
  h.ticks(1);
  test::DrawJournal r;
  d.drawScene(r);
  ASSERT_EQ(r.draws.size(), 2u);
  EXPECT_EQ(r.draws[1].texture, note->getTexture());
}

TEST_F(DirectorTest, PausedFrameLoopAndTime) {
  auto scene = Scene::create();
  auto n = Node::create();
  scene->addChild(n.get());
  h.run(scene);
  n->runAction(MoveBy(1, {60, 0}));
  h.advance(0.5f);
  d.pause();
  // The paused second adds nothing to the move or to the total time: both continue from 30 units
  // and 0.5 s after the resume.
  h.advance(1);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
  EXPECT_NEAR(d.getTotalTime(), 0.5, 1e-4);
  d.resume();
  h.advance(0.5f);
  EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
  EXPECT_NEAR(d.getTotalTime(), 1.0, 1e-4);
}

TEST_F(DirectorTest, ViewToDesignIsAnExactFit) {
  d.setViewSize({320, 568});
  // The view's y points down and the design's points up. x becomes 160 * 640 / 320 = 320, and the
  // top edge, y 0, becomes 1136.
  Vec2 p = d.viewToDesign({160, 0});
  EXPECT_FLOAT_EQ(p.x, 320);
  EXPECT_FLOAT_EQ(p.y, 1136);
  // Now the axes scale differently, x by 0.5 and y by 1, so a single common factor would fail
  // here.
  d.setViewSize({1280, 1136});
  p = d.viewToDesign({1280, 1136});
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 0);
  Vec2 back = d.designToView(d.viewToDesign({100, 200}));
  EXPECT_NEAR(back.x, 100, 1e-3f);
  EXPECT_NEAR(back.y, 200, 1e-3f);
  d.setViewSize({640, 1136});
  EXPECT_EQ(d.getWinSize(), Size(640, 1136));
}

TEST_F(DirectorTest, ResetDropsEverything) {
  auto a = probe("A");
  auto n = Node::create();
  a->addChild(n.get());
  n->runAction(RepeatForever(MoveBy(1, {1, 0})));
  n->schedule([](float) {}, 0.1f, "t");
  h.run(a);
  d.pushScene(probe("B"));
  h.ticks(1);
  a = nullptr;
  // Unlike a scene change, this works at once: the checks below follow without a tick. A's endless
  // action and its timer must go too.
  d.reset();
  EXPECT_EQ(d.getRunningScene(), nullptr);
  EXPECT_EQ(d.getSceneCount(), 0u);
  EXPECT_EQ(d.getTotalTime(), 0);
  EXPECT_EQ(count(j, "A destroyed"), 1u);
  EXPECT_EQ(count(j, "B destroyed"), 1u);
  EXPECT_EQ(d.getActionManager()->getTargetCount(), 0u);
  // The action manager still runs after a reset.
  auto s = Scene::create();
  auto m = Node::create();
  s->addChild(m.get());
  h.run(s);
  m->runAction(MoveBy(0.5f, {10, 0}));
  h.advance(0.5f);
  EXPECT_NEAR(m->getPositionX(), 10, 1e-3f);
}

}  // namespace
}  // namespace mew
