/*
 * Sends synthetic touches and keys through a Harness and checks which listeners hear them, and in
 * what order. Listeners built by the recorder helpers append short strings to a log owned by the
 * fixture, so one comparison covers the whole delivery sequence, including the entries that must
 * be absent. The fixture runs a scene before each test body; nodes are then hung under it and
 * listeners are registered either on a node or with a fixed priority. The callbacks hold the log
 * by reference, so it must outlive the last event sent.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace mew {
namespace {
using test::Harness;
using Log = std::vector<std::string>;

// A one-by-one listener that writes "<name> <phase>" for every callback.
RefPtr<EventListenerTouchOneByOne> recorder(Log& log, const std::string& name, bool claim,
                                            bool swallow = false) {
  // The callbacks outlive this call, so name and claim are captured by value; only the log is
  // shared by reference.
  auto l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(swallow);
  // The return value is the claim. With claim false the listener still logs the press but hears
  // nothing more of that touch.
  l->onTouchBegan = [&log, name, claim](Touch*, Event*) {
    log.push_back(name + " began");
    return claim;
  };
  l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
  l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
  l->onTouchCancelled = [&log, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
  return l;
}

// Entries also carry the number of touches delivered together, as in "all began x1".
RefPtr<EventListenerTouchAllAtOnce> allRecorder(Log& log, const std::string& name) {
  auto l = EventListenerTouchAllAtOnce::create();
  // Builds one callback per phase. The inner lambda copies name and phase because rec is gone once
  // this function returns; phase may stay a bare pointer since it points at string literals.
  auto rec = [&log, name](const char* phase) {
    return [&log, name, phase](const std::vector<Touch*>& touches, Event*) {
      log.push_back(name + " " + phase + " x" + std::to_string(touches.size()));
    };
  };
  l->onTouchesBegan = rec("began");
  l->onTouchesMoved = rec("moved");
  l->onTouchesEnded = rec("ended");
  l->onTouchesCancelled = rec("cancelled");
  return l;
}

// Logs the numeric key code, so keys that share a value give the same entry: both Back and Escape
// read "down 6".
RefPtr<EventListenerKeyboard> keyRecorder(Log& log, const std::string& name) {
  auto l = EventListenerKeyboard::create();
  l->onKeyPressed = [&log, name](KeyCode k, Event*) {
    log.push_back(name + " down " + std::to_string(int(k)));
  };
  l->onKeyReleased = [&log, name](KeyCode k, Event*) {
    log.push_back(name + " up " + std::to_string(int(k)));
  };
  return l;
}

// Returns a raw pointer: after the local reference is dropped, the parent's child list keeps the
// node alive. Callers that detach the node and still need it must hold a reference of their own.
Node* child(Node* parent, int z, const std::string& name) {
  auto n = Node::create();
  n->setName(name);
  parent->addChild(n.get(), z);
  return n.get();
}

class EventDispatcherTest : public ::testing::Test {
 protected:
  // The scene runs before the test body starts, so a node added under it is running at once and
  // its listeners are not paused.
  void SetUp() override {
    scene_ = Scene::create();
    h_.run(scene_);
  }
  EventDispatcher& d() { return h_.dispatcher(); }
  // Declared before scene_ and therefore destroyed after it, so the scene reference is released
  // while the harness and its dispatcher still exist.
  Harness h_;
  RefPtr<Scene> scene_;
  Log log_;
};

// Checks three bands: negative priorities ascending, then node listeners in reverse drawing order,
// then positive priorities ascending. No recorder here claims or swallows, so each press passes
// through the complete list. The scene is drawn before its children with z 0 or more, which puts
// it behind them here.
TEST_F(EventDispatcherTest, OrderIsFixedNegativeThenTopMostDrawnNodeThenFixedPositive) {
  // Drawing order: c (z -1 under a), a, d (z 0 in a), b (z 1), e (z 1, added after b).
  Node* a = child(scene_.get(), 0, "a");
  Node* b = child(scene_.get(), 1, "b");
  Node* c = child(a, -1, "c");
  Node* d2 = child(a, 0, "d");
  Node* e = child(scene_.get(), 1, "e");
  // Registered in an order unrelated to drawing.
  d().addEventListenerWithFixedPriority(recorder(log_, "+3", false), 3);
  scene_->setName("scene");
  for (Node* n : std::vector<Node*>{c, scene_.get(), e, a, b, d2})
    d().addEventListenerWithSceneGraphPriority(recorder(log_, n->getName(), false), n);
  d().addEventListenerWithFixedPriority(recorder(log_, "-1", false), -1);
  d().addEventListenerWithFixedPriority(recorder(log_, "+1", false), 1);
  d().addEventListenerWithFixedPriority(recorder(log_, "-2", false), -2);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "a2", false), a);  // same node: added order
  h_.touchDown({1, 1});
  EXPECT_EQ(log_, (Log{"-2 began", "-1 began", "e began", "b began", "d began", "a began", "a2 began",
                       "c began", "scene began", "+1 began", "+3 began"}));

  // Priority follows drawing order at the time of the event.
  log_.clear();
  // With z 5, c is now drawn after a and d, so it moves ahead of d. With z -1, b is drawn before
  // the scene itself and drops behind it, to the last place among the nodes.
  c->setLocalZOrder(5);
  b->setLocalZOrder(-1);
  // Uses a new id because touch 0 was never released; pressing 0 again would first cancel its
  // earlier press.
  h_.touchDown({1, 1}, 1);
  EXPECT_EQ(log_, (Log{"-2 began", "-1 began", "e began", "c began", "d began", "a began", "a2 began",
                       "scene began", "b began", "+1 began", "+3 began"}));

  // And after a node moves to another parent, with nothing else changed.
  log_.clear();
  // Keeps e alive while it has no parent, since e itself is only a raw pointer.
  RefPtr<Node> moved(e);
  // Passing false skips the cleanup, which would remove the listener of e along with the node.
  e->removeFromParentAndCleanup(false);
  c->addChild(e, -1);  // now drawn first of all inside c, under c itself
  h_.touchDown({1, 1}, 2);
  EXPECT_EQ(log_, (Log{"-2 began", "-1 began", "c began", "e began", "d began", "a began", "a2 began",
                       "scene began", "b began", "+1 began", "+3 began"}));
}

// Both nodes are asked in turn, high first. Since high declines, the later phases go to low alone.
TEST_F(EventDispatcherTest, OnlyClaimersGetTheRestOfATouch) {
  Node* low = child(scene_.get(), 0, "low");
  Node* high = child(scene_.get(), 1, "high");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "low", true), low);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "high", false), high);
  h_.touchDown({5, 5});
  h_.touchMove({6, 6});
  h_.touchUp({7, 7});
  h_.touchMove({8, 8});  // after release: no touch any more
  EXPECT_EQ(log_, (Log{"high began", "low began", "low moved", "low ended"}));

  log_.clear();
  h_.touchDown({5, 5});
  // A cancel ends the touch just as a release does, so the touchUp after it finds no touch and
  // adds no entry.
  h_.touchCancel({5, 5});
  h_.touchUp({5, 5});
  EXPECT_EQ(log_, (Log{"high began", "low began", "low cancelled"}));
}

TEST_F(EventDispatcherTest, TouchCarriesLocations) {
  auto l = EventListenerTouchOneByOne::create();
  std::vector<Vec2> seen;
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    // Overwritten on each move, so the check sees the second one: the start is still the press
    // point, the previous location is where the first move ended, and the delta is (40, 30) - (15,
    // 22) = (25, 8).
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
  };
  d().addEventListenerWithFixedPriority(l, 1);
  h_.touchDown({10, 20});
  h_.touchMove({15, 22});
  h_.touchMove({40, 30});
  EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {15, 22}, {40, 30}, {25, 8}}));
  EXPECT_NE(d().getTouch(0), nullptr);
  h_.touchUp({40, 30});
  // The touch is forgotten once its release has been delivered, so a pointer from getTouch must
  // not be kept beyond that.
  EXPECT_EQ(d().getTouch(0), nullptr);
}

// Swallowing takes effect only together with a claim. Here top declines and the touch goes on to
// mid, which claims and swallows it.
TEST_F(EventDispatcherTest, SwallowingClaimerKeepsTheTouchFromEveryoneAfter) {
  Node* top = child(scene_.get(), 2, "top");
  Node* mid = child(scene_.get(), 1, "mid");
  Node* bottom = child(scene_.get(), 0, "bottom");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "top", false, /*swallow=*/true),
                                             top);  // no claim: no effect
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "mid", true, true), mid);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "bottom", true), bottom);
  // Shows that a swallowed touch is kept from all-at-once listeners too, not just from later
  // one-by-one listeners such as bottom.
  d().addEventListenerWithFixedPriority(allRecorder(log_, "all"), 1);
  h_.touchDown({0, 0});
  h_.touchMove({1, 1});
  h_.touchUp({1, 1});
  EXPECT_EQ(log_, (Log{"top began", "mid began", "mid moved", "mid ended"}));
}

// Delivery runs in two passes for each phase: one-by-one listeners first, then all-at-once
// listeners, each pass in its own priority order. So -5 beats the node listener within the second
// pass but does not get ahead of "one" at +1 in the first.
TEST_F(EventDispatcherTest, AllAtOnceListenersComeAfterAndGetUnswallowedTouches) {
  Node* n = child(scene_.get(), 0, "n");
  // Registered before the one-by-one listeners and with a lower fixed priority: still after them.
  d().addEventListenerWithFixedPriority(allRecorder(log_, "all-fixed"), -5);
  d().addEventListenerWithSceneGraphPriority(allRecorder(log_, "all-node"), n);
  // Claims without swallowing, which is why the all-at-once listeners still receive each phase.
  d().addEventListenerWithFixedPriority(recorder(log_, "one", true), 1);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "unclaimed", false), n);
  h_.touchDown({0, 0});
  h_.touchMove({0, 1});
  h_.touchUp({0, 1});
  EXPECT_EQ(log_, (Log{"unclaimed began", "one began", "all-fixed began x1", "all-node began x1", "one moved",
                       "all-fixed moved x1", "all-node moved x1", "one ended", "all-fixed ended x1",
                       "all-node ended x1"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsDeliveryForEveryone) {
  Node* n = child(scene_.get(), 0, "n");
  auto stopper = EventListenerTouchOneByOne::create();
  stopper->onTouchBegan = [&](Touch*, Event* e) {
    log_.push_back("stopper began");
    e->stopPropagation();
    // Declines the touch, so it is stopPropagation and not a swallowed claim that keeps the others
    // silent. The stop covers the second pass as well.
    return false;
  };
  d().addEventListenerWithSceneGraphPriority(stopper, n);
  d().addEventListenerWithFixedPriority(recorder(log_, "later", true), 1);
  d().addEventListenerWithFixedPriority(allRecorder(log_, "all"), 2);
  h_.touchDown({0, 0});
  EXPECT_EQ(log_, (Log{"stopper began"}));
}

TEST_F(EventDispatcherTest, TouchesAreTrackedPerIdAndANewPressDropsAStaleClaim) {
  Node* n = child(scene_.get(), 0, "n");
  auto l = EventListenerTouchOneByOne::create();
  // Claims by id: touch 1 is taken and touch 2 refused, although both are down at the same time.
  l->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
  l->onTouchMoved = [&](Touch* t, Event*) { log_.push_back("moved " + std::to_string(t->getId())); };
  d().addEventListenerWithSceneGraphPriority(l, n);
  h_.touchDown({0, 0}, 1);
  h_.touchDown({0, 0}, 2);
  // The refused touch moves first; had claims been kept per listener instead of per id, "moved 2"
  // would appear in the log.
  h_.touchMove({1, 1}, 2);
  h_.touchMove({1, 1}, 1);
  EXPECT_EQ(log_, (Log{"moved 1"}));
  EXPECT_TRUE(l->hasClaimed(1));
  // A press with the same id (its release was lost) starts afresh: only a new claim counts.
  l->onTouchBegan = [](Touch*, Event*) { return false; };
  // The press asks the replaced callback again. It declines, so the claim from the first press is
  // gone and the next move is not heard.
  h_.touchDown({0, 0}, 1);
  EXPECT_FALSE(l->hasClaimed(1));
  h_.touchMove({2, 2}, 1);
  EXPECT_EQ(log_, (Log{"moved 1"}));
}

TEST_F(EventDispatcherTest, APressOfAnIdStillDownCancelsTheEarlierPressFirst) {
  Node* low = child(scene_.get(), 0, "low");
  Node* high = child(scene_.get(), 1, "high");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "low", true), low);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "high", false), high);
  d().addEventListenerWithFixedPriority(allRecorder(log_, "all"), 1);
  h_.touchDown({0, 0}, 3);
  h_.touchDown({0, 0}, 4);  // another finger: nothing to cancel
  // Drops the entries of the first two presses, so the comparison below starts with the repeated
  // press of id 3.
  log_.clear();
  // Id 3 begins again without its release: its claimer and the all-at-once listener hear the
  // cancel of the earlier press first; the one that never claimed it hears nothing of it.
  h_.touchDown({5, 5}, 3);
  // The cancel passes through both kinds of listener before the new press reaches the first of
  // them, so a listener never sees two presses of one id without an end in between.
  EXPECT_EQ(log_, (Log{"low cancelled", "all cancelled x1", "high began", "low began", "all began x1"}));
  log_.clear();
  h_.touchUp({5, 5}, 3);
  EXPECT_EQ(log_, (Log{"low ended", "all ended x1"})) << "the new press is claimed and ends once";

  // A claimer that was paused misses the cancel; its stale claim is still dropped.
  log_.clear();
  h_.touchDown({0, 0}, 5);
  // While paused, low misses both the cancel and the new press, so it has no chance to claim touch
  // 5 again.
  low->pause();
  h_.touchDown({0, 0}, 5);
  // Resumed before the move, so a claim left over from the first press would show up as "low
  // moved".
  low->resume();
  h_.touchMove({1, 1}, 5);
  EXPECT_EQ(log_, (Log{"high began", "low began", "all began x1", "all cancelled x1", "high began",
                       "all began x1", "all moved x1"}));
}

TEST_F(EventDispatcherTest, GlobalSwitchSilencesTouchesAndKeys) {
  Node* n = child(scene_.get(), 0, "n");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "touch", true), n);
  d().addEventListenerWithFixedPriority(allRecorder(log_, "all"), 1);
  d().addEventListenerWithSceneGraphPriority(keyRecorder(log_, "key"), n);
  // While switched off the dispatcher drops the press instead of storing it, so after switching
  // on, the move and release of touch 0 belong to no known touch.
  d().setEnabled(false);
  EXPECT_FALSE(d().isEnabled());
  h_.touchDown({0, 0});
  h_.key(KeyCode::Back);
  d().setEnabled(true);
  h_.touchMove({1, 1});  // its press was dropped: nothing to continue
  h_.touchUp({1, 1});
  // The message is built only when the check fails, that is, when the log has an entry, so front()
  // is not called on an empty vector.
  EXPECT_TRUE(log_.empty()) << log_.front();
  h_.key(KeyCode::Escape);
  // One key() call sends a press and a release, hence two entries.
  EXPECT_EQ(log_, (Log{"key down 6", "key up 6"}));
}

// Keys go through the same three bands as touches but cannot be claimed: the callbacks return
// nothing, so low hears the key even though high came first.
TEST_F(EventDispatcherTest, KeysFollowThePriorityOrderAndBackIsEscape) {
  static_assert(KeyCode::Back == KeyCode::Escape && int(KeyCode::Back) == 6, "Android back is Escape");
  Node* low = child(scene_.get(), 0, "low");
  Node* high = child(scene_.get(), 1, "high");
  d().addEventListenerWithSceneGraphPriority(keyRecorder(log_, "low"), low);
  d().addEventListenerWithFixedPriority(keyRecorder(log_, "+1"), 1);
  d().addEventListenerWithSceneGraphPriority(keyRecorder(log_, "high"), high);
  d().addEventListenerWithFixedPriority(keyRecorder(log_, "-1"), -1);
  h_.keyUp(KeyCode::Back);
  EXPECT_EQ(log_, (Log{"-1 up 6", "high up 6", "low up 6", "+1 up 6"}));
}

TEST_F(EventDispatcherTest, ListenersOfANodeThatIsNotRunningArePaused) {
  // A detached subtree, held by this reference throughout, so it survives each removal from the
  // scene below.
  auto offstage = Node::create();
  Node* inner = child(offstage.get(), 0, "inner");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "inner", true), inner);
  d().addEventListenerWithSceneGraphPriority(keyRecorder(log_, "key"), inner);
  h_.tap({0, 0});
  h_.key(KeyCode::Back);
  EXPECT_TRUE(log_.empty()) << "added before its node entered: starts paused";

  scene_->addChild(offstage.get());  // enters: resumes
  // This press is claimed by inner and deliberately left open, so the removal below happens in the
  // middle of a touch.
  h_.touchDown({0, 0});
  EXPECT_EQ(log_, (Log{"inner began"}));

  // Leaving the scene (without cleanup) pauses; the claimer misses the release.
  offstage->removeFromParentAndCleanup(false);
  h_.touchUp({0, 0});
  h_.key(KeyCode::Back);
  EXPECT_EQ(log_, (Log{"inner began"}));

  // The listeners were only paused, not removed, so adding the subtree back is enough for them to
  // hear events again without a new registration.
  scene_->addChild(offstage.get());
  h_.key(KeyCode::Back);
  EXPECT_EQ(log_.back(), "key up 6");

  // node.pause() / resume() too.
  log_.clear();
  inner->pause();
  h_.key(KeyCode::Back);
  inner->resume();
  h_.key(KeyCode::Menu);
  // Only the Menu key shows up: the Back key sent during the pause is dropped, not saved up for
  // resume().
  EXPECT_EQ(log_, (Log{"key down 15", "key up 15"}));
}

TEST_F(EventDispatcherTest, CleanupAndDestructionRemoveANodesListeners) {
  Node* n = child(scene_.get(), 0, "n");
  auto l = recorder(log_, "n", true);
  d().addEventListenerWithSceneGraphPriority(l, n);
  // Taken after registering, so before - 1 stands for the count without this listener, whatever
  // else is registered.
  size_t before = d().listenerCount();
  // May free n, which is only a raw pointer and is not used again. The listener survives through
  // l, so its registration state can still be asked for.
  n->removeFromParent();  // cleanup
  EXPECT_EQ(d().listenerCount(), before - 1);
  EXPECT_FALSE(l->isRegistered());
  h_.tap({0, 0});
  EXPECT_TRUE(log_.empty());

  // A node destroyed without cleanup leaves no dangling listener either.
  {
    auto loose = Node::create();
    d().addEventListenerWithSceneGraphPriority(recorder(log_, "loose", true), loose.get());
    scene_->addChild(loose.get());
    // The local reference is now the last one, so the node dies at the end of the block with its
    // listener still registered. Destroying it has to bring the count back to before - 1.
    loose->removeFromParentAndCleanup(false);
  }
  EXPECT_EQ(d().listenerCount(), before - 1);
  h_.tap({0, 0});
  EXPECT_TRUE(log_.empty());
}

// The two changes show at different moments: the removed listener is not called even in the
// dispatch under way, while the added one is first heard in the next.
TEST_F(EventDispatcherTest, ChangesDuringDispatchTakeEffectAfterIt) {
  Node* top = child(scene_.get(), 1, "top");
  Node* bottom = child(scene_.get(), 0, "bottom");
  auto victim = recorder(log_, "victim", true);
  // Kept outside the callback so the new listener can be assigned from within it and remains held
  // after the callback returns.
  RefPtr<EventListenerTouchOneByOne> added;
  auto actor = EventListenerTouchOneByOne::create();
  actor->onTouchBegan = [&](Touch*, Event*) {
    log_.push_back("actor began");
    d().removeEventListener(victim.get());
    added = recorder(log_, "added", false);
    d().addEventListenerWithFixedPriority(added, -1);  // would come first, but not in this dispatch
    return false;
  };
  d().addEventListenerWithSceneGraphPriority(actor, top);
  d().addEventListenerWithSceneGraphPriority(victim, bottom);
  h_.touchDown({0, 0});
  EXPECT_EQ(log_, (Log{"actor began"}));
  log_.clear();
  // Replaced by a silent callback, so the second press neither removes nor registers anything
  // again and the log shows only the listener added before.
  actor->onTouchBegan = [&](Touch*, Event*) { return false; };
  // A new id, because touch 0 is still down and pressing it again would bring in a cancel.
  h_.touchDown({0, 0}, 1);
  EXPECT_EQ(log_, (Log{"added began"}));
}

TEST_F(EventDispatcherTest, ANodeMayRemoveItselfFromItsOwnCallback) {
  Node* n = child(scene_.get(), 0, "n");
  Node* below = child(scene_.get(), -1, "below");
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [n, this](Touch*, Event*) {
    // The callback reads its captured this after this line, so the listener and its closure must
    // stay alive until the callback returns, even though the node and the registration are gone.
    n->removeFromParent();  // frees n and this listener's registration while it runs
    log_.push_back("removed");
    return true;
  };
  d().addEventListenerWithSceneGraphPriority(l, n);
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "below", false), below);
  // With the local reference gone, keeping the listener alive during its own callback is up to the
  // dispatcher; otherwise l would hide a lifetime mistake.
  l = nullptr;  // the dispatcher holds it
  h_.touchDown({0, 0});
  // Sent after n is gone, to exercise a release whose claimer is no longer registered.
  h_.touchUp({0, 0});
  EXPECT_EQ(log_, (Log{"removed", "below began"}));
}

TEST_F(EventDispatcherTest, ReplacingTheSceneFromATouchCallback) {
  Node* n = child(scene_.get(), 0, "n");
  auto next = Scene::create();
  Node* m = child(next.get(), 0, "m");
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) {
    log_.push_back("old began");
    h_.director().replaceScene(next);
    return true;
  };
  l->onTouchEnded = [&](Touch*, Event*) { log_.push_back("old ended"); };
  d().addEventListenerWithSceneGraphPriority(l, n);
  // The scene holding m is not running yet, so this listener starts paused and hears nothing of
  // the first touch.
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "new", true), m);
  h_.touchDown({0, 0});
  EXPECT_EQ(h_.scene(), scene_.get()) << "the switch waits for the next tick";
  // The old scene is still running, so its listener gets the end of the touch it claimed, even
  // though the replacement was already requested.
  h_.touchUp({0, 0});
  h_.ticks(1);
  EXPECT_EQ(h_.scene(), next.get());
  scene_ = nullptr;  // the old scene may go now
  h_.tap({0, 0});
  EXPECT_EQ(log_, (Log{"old began", "old ended", "new began", "new ended"}));
}

// Posted touches and keys share one queue: the key release stays between the press and the release
// of the touch, and none of them is delivered before the tick.
TEST_F(EventDispatcherTest, PostedEventsArriveAtTheNextTickInOrder) {
  Node* n = child(scene_.get(), 0, "n");
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "n", true), n);
  d().addEventListenerWithSceneGraphPriority(keyRecorder(log_, "k"), n);
  d().postTouch(EventDispatcher::Phase::Began, 0, {0, 0});
  // The false argument makes this a release, logged as "k up 6".
  d().postKey(KeyCode::Back, false);
  d().postTouch(EventDispatcher::Phase::Ended, 0, {0, 0});
  EXPECT_TRUE(log_.empty());
  h_.ticks(1);
  EXPECT_EQ(log_, (Log{"n began", "k up 6", "n ended"}));
}

TEST_F(EventDispatcherTest, RefusesBadRegistrations) {
  test::LogCapture logs;
  Node* n = child(scene_.get(), 0, "n");
  size_t before = d().listenerCount();
  // Zero lies between the negative and positive bands, where the node listeners go, so it is
  // refused as a fixed priority.
  d().addEventListenerWithFixedPriority(recorder(log_, "zero", true), 0);
  d().addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), n);  // no onTouchBegan
  d().addEventListenerWithSceneGraphPriority(recorder(log_, "nonode", true), nullptr);
  auto twice = recorder(log_, "twice", true);
  // The first registration of this listener is accepted; the second, on a node, is refused and
  // leaves the first in force.
  d().addEventListenerWithFixedPriority(twice, 1);
  d().addEventListenerWithSceneGraphPriority(twice, n);
  // Five attempts give one registration and four log lines, one for each refusal.
  EXPECT_EQ(d().listenerCount(), before + 1);
  EXPECT_EQ(logs.lines().size(), 4u);
  h_.touchDown({0, 0});
  EXPECT_EQ(log_, (Log{"twice began"}));
}

// A disabled listener stays registered: switching it on again is enough, and the tap sent in
// between is lost.
TEST_F(EventDispatcherTest, DisabledListenerIsSkipped) {
  Node* n = child(scene_.get(), 0, "n");
  auto l = recorder(log_, "n", true);
  d().addEventListenerWithSceneGraphPriority(l, n);
  l->setEnabled(false);
  h_.tap({0, 0});
  l->setEnabled(true);
  h_.tap({0, 0});
  EXPECT_EQ(log_, (Log{"n began", "n ended"}));
}

}  // namespace
}  // namespace mew
