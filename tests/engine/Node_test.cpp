/*
 * Exercises the scene-graph node: defaults, the transform to the parent, draw order and opacity,
 * parent links, and how callbacks, actions and timers follow a node into and out of a running
 * scene. Geometry tests build bare nodes and compare them with rectangles and points worked out by
 * hand. Ordering tests use a node subclass that writes a line to a shared journal before passing
 * each lifecycle call on, so comparing one vector checks a whole sequence. Tests that need time or
 * a running scene create a harness, give it the scene through run, and then step it with advance
 * or ticks.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/DrawJournal.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace mew {
namespace {

// The tolerance of 0.001 is absolute, because sine and cosine in floats leave a small residue at
// 90 or 180 degrees where the expected values are whole numbers.
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3f);
  EXPECT_NEAR(r.origin.y, y, 1e-3f);
  EXPECT_NEAR(r.size.width, w, 1e-3f);
  EXPECT_NEAR(r.size.height, h, 1e-3f);
}

void expectVec(Vec2 v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-3f);
  EXPECT_NEAR(v.y, y, 1e-3f);
}

// A plain node hangs from its corner and a sprite from its centre. The scene's box must start at
// the origin: a centred anchor that was not ignored would push the corner out to (-320, -568).
TEST(Node, DefaultsFollowTheirKind) {
  auto n = Node::create();
  EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(n->getTag(), -1);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_TRUE(n->isCascadeOpacityEnabled());
  auto s = Sprite::create();
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  auto l = Layer::create();
  EXPECT_EQ(l->getContentSize(), Size(640, 1136));
  EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
  auto sc = Scene::create();
  EXPECT_EQ(sc->getContentSize(), Size(640, 1136));
  expectRect(sc->getBoundingBox(), 0, 0, 640, 1136);
}

// One row of inputs with two expected results that catch different mistakes. The box encloses the
// whole node, so it looks the same for a mirrored or half-turned node as for an upright one;
// topRight follows a single corner and tells them apart.
struct TransformCase {
  const char* name;
  Vec2 position, anchor;
  Size size;
  float sx, sy, rotation;
  bool ignoreAnchor;
  Rect box;       // expected bounding box in the parent
  Vec2 topRight;  // where local (w, h) lands in the parent
};

// Scaling about the anchor, worked through: the anchor of a 100 by 50 node lies at local (50, 25),
// so the corner (100, 50) is (50, 25) away from it. Doubled, that is (100, 50), and added to the
// position (100, 100) it gives (200, 150).
TEST(Node, TransformAndBoundingBox) {
  const TransformCase cases[] = {
      {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {10, 20, 100, 50}, {110, 70}},
      {"centred anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 75, 100, 50}, {150, 125}},
      {"scaled about the anchor",
       {100, 100},
       {0.5f, 0.5f},
       {100, 50},
       2,
       2,
       0,
       false,
       {0, 50, 200, 100},
       {200, 150}},
      {"unequal scale", {0, 0}, {0, 0}, {10, 10}, 3, 0.5f, 0, false, {0, 0, 30, 5}, {30, 5}},
      // Clockwise: the local x axis turns downward.
      {"rotated 90 clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, false, {0, -100, 50, 100}, {50, -100}},
      {"rotated -90", {0, 0}, {0, 0}, {100, 50}, 1, 1, -90, false, {-50, 0, 50, 100}, {-50, 100}},
      {"rotated 180 about centre",
       {50, 50},
       {0.5f, 0.5f},
       {20, 10},
       1,
       1,
       180,
       false,
       {40, 45, 20, 10},
       {40, 45}},
      {"mirrored by scale", {100, 100}, {0.5f, 0.5f}, {20, 10}, -1, 1, 0, false, {90, 95, 20, 10}, {90, 105}},
      {"layer, anchor ignored, scaled",
       {0, 0},
       {0.5f, 0.5f},
       {640, 1136},
       0.5f,
       0.5f,
       0,
       true,
       {160, 284, 320, 568},
       {480, 852}},
      {"anchor ignored, moved",
       {30, 40},
       {0.5f, 0.5f},
       {100, 100},
       1,
       1,
       0,
       true,
       {30, 40, 100, 100},
       {130, 140}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    // When the anchor is ignored, the position places the corner of the unscaled node, yet scale
    // and rotation still pivot on the anchor. The 640 by 1136 row at scale 0.5 keeps (320, 568)
    // fixed, so its box starts at (160, 284).
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    expectRect(n->getBoundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
    expectVec(n->getNodeToParentTransform().apply({c.size.width, c.size.height}), c.topRight.x, c.topRight.y);
  }
}

TEST(Node, ConvertsBetweenNodeAndWorldThroughAncestors) {
  auto root = Node::create();
  root->setPosition(100, 200);
  root->setScale(2);
  root->setRotation(90);
  auto child = Node::create();
  child->setPosition(10, 0);
  child->setContentSize({4, 4});
  root->addChild(child.get());
  // (10, 0) in root space, scaled by 2 and turned clockwise: (0, -20), then moved.
  expectVec(child->convertToWorldSpace({0, 0}), 100, 180);
  expectVec(child->convertToNodeSpace({100, 180}), 0, 0);
  // A point off both axes goes out and back, so the two conversions have to be inverses of each
  // other through the root's move, scale and turn together.
  Vec2 p(3, -7);
  expectVec(child->convertToNodeSpace(child->convertToWorldSpace(p)), p.x, p.y);
  // A new anchor shifts the child's corner but not the place where the anchor sits, so the AR
  // results below equal the plain ones taken while the anchor was still (0, 0).
  child->setAnchorPoint({0.5f, 0.5f});
  // The anchor sits at the position; AR conversions are relative to it.
  expectVec(child->convertToWorldSpaceAR({0, 0}), 100, 180);
  expectVec(child->convertToNodeSpaceAR({100, 180}), 0, 0);
}

// Records draws and lifecycle events into a shared journal.
class Probe : public Node {
 public:
  // The journal is borrowed and the destructor still writes to it, so a test must declare the
  // vector before anything that can keep a probe alive, the harness included.
  Probe(std::string name, std::vector<std::string>* journal) : tag_(std::move(name)), journal_(journal) {}
  ~Probe() override { journal_->push_back("destroyed " + tag_); }
  // Journals the opacity after the parent's share is applied, not the probe's own setting.
  void draw(Renderer&, const AffineTransform&, uint8_t parentOpacity) override {
    journal_->push_back("draw " + tag_ + " " + std::to_string(displayed(parentOpacity)));
  }
  // The line is written before the base call, which enters the children, so a parent is listed
  // ahead of them. The suffix samples the parent's running flag at that moment and so reveals
  // whether the flag is set before or after the children enter.
  void onEnter() override {
    journal_->push_back("enter " + tag_ +
                        (getParent() && getParent()->isRunning() ? " (parent running)" : ""));
    Node::onEnter();
    // The hook runs once the base call is done, so changes it makes to the graph land in the
    // middle of the parent's walk over its children, not in the middle of this probe's own entry.
    if (onEnterHook) onEnterHook(this);
  }
  void onEnterTransitionDidFinish() override {
    journal_->push_back("finish " + tag_);
    Node::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    journal_->push_back("exitstart " + tag_);
    Node::onExitTransitionDidStart();
  }
  // As on entry, the line and the parent's flag are taken before the base call exits the children.
  void onExit() override {
    journal_->push_back("exit " + tag_ +
                        (getParent() && getParent()->isRunning() ? " (parent running)" : ""));
    Node::onExit();
    if (onExitHook) onExitHook(this);
  }
  void cleanup() override {
    journal_->push_back("cleanup " + tag_);
    Node::cleanup();
  }
  int displayed(uint8_t p) const { return displayedOpacity(p); }
  std::function<void(Probe*)> onEnterHook, onExitHook;

 private:
  std::string tag_;
  std::vector<std::string>* journal_;
};

// Children below zero draw before the parent and the rest after it: d at -1, then P, then b at 0,
// then a and c, which share 1 and keep the order they were added in.
TEST(Node, ChildrenDrawInZOrderStableByArrival) {
  std::vector<std::string> j;
  auto parent = make<Probe>("P", &j);
  auto a = make<Probe>("a", &j), b = make<Probe>("b", &j), c = make<Probe>("c", &j), d = make<Probe>("d", &j);
  parent->addChild(a.get(), 1);
  parent->addChild(b.get(), 0);
  parent->addChild(c.get(), 1);
  parent->addChild(d.get(), -1);
  NullRenderer r;
  parent->visit(r, {}, 255);
  EXPECT_EQ(j,
            (std::vector<std::string>{"draw d 255", "draw P 255", "draw b 255", "draw a 255", "draw c 255"}));
  // A re-ordered child goes after its new equals.
  b->setLocalZOrder(1);
  // No visit runs between the change and this read, so getChildren itself must already give the
  // new order d, a, c, b.
  ASSERT_EQ(parent->getChildren().size(), 4u);
  EXPECT_EQ(parent->getChildren()[0].get(), d.get());
  EXPECT_EQ(parent->getChildren()[3].get(), b.get());
  j.clear();
  c->setVisible(false);
  parent->visit(r, {}, 255);
  EXPECT_EQ(j, (std::vector<std::string>{"draw d 255", "draw P 255", "draw a 255", "draw b 255"}));
}

// Two half opacities multiply: 128 * 128 / 255 is 64.25, kept as 64. With cascading off, the
// parent still draws at its own 128 but no longer dims the child, which goes back to 128. The
// value asked of the node and the one worked out during a visit must agree in both states.
TEST(Node, OpacityCascadesUnlessDisabled) {
  std::vector<std::string> j;
  auto parent = make<Probe>("P", &j);
  auto child = make<Probe>("c", &j);
  parent->addChild(child.get());
  parent->setOpacity(128);
  child->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  NullRenderer r;
  parent->visit(r, {}, 255);
  EXPECT_EQ(j, (std::vector<std::string>{"draw P 128", "draw c 64"}));
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  j.clear();
  parent->visit(r, {}, 255);
  EXPECT_EQ(j, (std::vector<std::string>{"draw P 128", "draw c 128"}));
}

// A refused add leaves both sides as they were and logs a line: the child keeps its first parent
// and the second parent stays empty.
TEST(Node, LookupsAndRefusedAdds) {
  test::LogCapture logs;
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create();
  parent->addChild(a.get(), 0, 7);
  parent->addChild(b.get(), 0, std::string("bee"));
  EXPECT_EQ(parent->getChildByTag(7), a.get());
  EXPECT_EQ(parent->getChildByName("bee"), b.get());
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(a->getParent(), parent.get());
  auto other = Node::create();
  other->addChild(a.get());  // already has a parent
  EXPECT_EQ(a->getParent(), parent.get());
  EXPECT_EQ(other->getChildrenCount(), 0u);
  parent->addChild(nullptr);
  // One line for the child that already had a parent, one for the null child.
  EXPECT_EQ(logs.count("Node: addChild"), 2);
  parent->removeChildByTag(7);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(Node, LifecycleOrderOfEnterExitAndCleanup) {
  std::vector<std::string> j;  // outlives the probes
  test::Harness h;
  auto scene = Scene::create();
  auto p = make<Probe>("P", &j);
  auto c = make<Probe>("C", &j);
  p->addChild(c.get());
  scene->addChild(p.get());
  h.run(scene);
  // Children enter before their parent is marked running; onExit marks the parent not running
  // before its children exit (they see no running parent).
  EXPECT_EQ(j, (std::vector<std::string>{"enter P", "enter C", "finish P", "finish C"}));
  EXPECT_TRUE(p->isRunning());
  EXPECT_TRUE(c->isRunning());
  j.clear();
  // A node added to a running parent enters and finishes its transition within the addChild call.
  // The parent's flag is already set by then, hence the suffix.
  auto late = make<Probe>("L", &j);
  p->addChild(late.get());
  EXPECT_EQ(j, (std::vector<std::string>{"enter L (parent running)", "finish L"}));
  j.clear();
  // Removal makes three passes over the subtree, each with the parent first: exitstart, exit,
  // cleanup. P still sees a running parent because the scene itself goes on running.
  p->removeFromParent();
  EXPECT_EQ(j,
            (std::vector<std::string>{"exitstart P", "exitstart C", "exitstart L", "exit P (parent running)",
                                      "exit C", "exit L", "cleanup P", "cleanup C", "cleanup L"}));
  EXPECT_FALSE(c->isRunning());
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST(Node, RemovalDuringCallbacksIsSafe) {
  std::vector<std::string> j;  // outlives the probes
  test::Harness h;
  auto scene = Scene::create();
  auto p = make<Probe>("P", &j);
  Probe* first = nullptr;
  Probe* second = nullptr;
  {
    // The handles end with this scope, so the parent is left as the owner of a and b, and a
    // removal during the walk can really free a node.
    auto a = make<Probe>("a", &j), b = make<Probe>("b", &j);
    first = a.get();
    second = b.get();
    p->addChild(a.get());
    p->addChild(b.get());
  }
  // a removes its sibling b while the parent enters its children; b must not enter.
  first->onEnterHook = [&](Probe* self) {
    self->getParent()->removeChild(second);
    // The removal may have freed b, so the raw pointer is cleared along with it.
    second = nullptr;
  };
  scene->addChild(p.get());
  h.run(scene);
  EXPECT_EQ(p->getChildrenCount(), 1u);
  EXPECT_EQ(std::count(j.begin(), j.end(), "enter b"), 0);
  // a removes its parent from the scene while the scene exits (the graph is walked on a copy).
  first->onExitHook = [](Probe* self) {
    if (Node* parent = self->getParent()) parent->removeFromParent();
  };
  p = nullptr;
  scene = nullptr;
  h.director().replaceScene(Scene::create());
  // The old graph is checked only after a tick, which gives the director its chance to carry out
  // the switch.
  h.ticks(1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "destroyed P"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "destroyed a"), 1);
}

TEST(Node, RemoveSelfAndRemovingTheParentFromActions) {
  test::Harness h;
  auto scene = Scene::create();
  auto parent = Node::create();
  auto child = Node::create();
  // The raw pointer keeps the child reachable once the handle is dropped, so that the test itself
  // does not keep the node alive.
  Node* c = child.get();
  parent->addChild(child.get());
  scene->addChild(parent.get());
  child = nullptr;
  h.run(scene);
  // The child removes its own parent from inside its own action; both stay alive until the
  // step returns and are freed afterwards (ASan checks the rest).
  bool called = false;
  // The delay puts the removal inside a director step. Removing the parent cleans up its subtree,
  // which stops the very sequence that is running, so the second callback is not reached.
  c->runAction(Sequence({DelayTime(0.1f), CallFunc([&] { c->getParent()->removeFromParent(); }),
                         CallFunc([&] { called = true; })}));
  Node* p = parent.get();
  parent = nullptr;
  h.advance(0.2f);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_FALSE(called) << "cleanup stops the rest of the sequence";
  (void)p;
  // RemoveSelf on a running sprite.
  auto s = Sprite::create();
  scene->addChild(s.get());
  // The sprite leaves at 0.05 s, half way through the 0.1 s advance below.
  s->runAction(Sequence({DelayTime(0.05f), RemoveSelf()}));
  Sprite* raw = s.get();
  s = nullptr;
  EXPECT_EQ(raw->getParent(), scene.get());
  h.advance(0.1f);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Node, CleanupStopsActionsAndTimersRecursivelyButDetachingKeepsThem) {
  test::Harness h;
  auto scene = Scene::create();
  h.run(scene);
  auto p = Node::create();
  auto c = Node::create();
  p->addChild(c.get());
  scene->addChild(p.get());
  int fired = 0;
  c->schedule([&](float) { ++fired; }, 0.1f, "tick");
  c->runAction(MoveBy(1, {100, 0}));
  // Half a second at an interval of 0.1 s fires five times, and half of a one-second move by 100
  // puts x at 50.
  h.advance(0.5f);
  EXPECT_EQ(fired, 5);
  EXPECT_NEAR(c->getPositionX(), 50, 1e-3);

  // Detached without cleanup: paused, then resumed where they stood on re-entry.
  scene->removeChild(p.get(), false);
  h.advance(0.5f);
  EXPECT_EQ(fired, 5);
  EXPECT_NEAR(c->getPositionX(), 50, 1e-3);
  EXPECT_EQ(c->getNumberOfRunningActions(), 1);
  scene->addChild(p.get());
  // Only attached time counts: the timer fires at 0.6 s and 0.7 s, making seven, and the move
  // stands at 75 after 0.75 s.
  h.advance(0.25f);
  EXPECT_EQ(fired, 7);
  EXPECT_NEAR(c->getPositionX(), 75, 1e-3);

  // With cleanup (the default): gone for good, also after re-adding.
  p->removeFromParent();
  EXPECT_EQ(c->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(c->isScheduled("tick"));
  scene->addChild(p.get());
  h.advance(0.5f);
  EXPECT_EQ(fired, 7);
  // Cleanup stops the move where it stands; it neither jumps to the end nor goes back.
  EXPECT_NEAR(c->getPositionX(), 75, 1e-3);
}

TEST(Node, ActionsAndTimersSetUpBeforeRunningStartOnEnter) {
  test::Harness h;
  auto scene = Scene::create();
  auto n = Node::create();
  scene->addChild(n.get());
  // Both are set up on a node that is not running yet, so they have to wait and start their clocks
  // when the node enters.
  int once = 0;
  n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  n->runAction(MoveTo(1, {60, 0}));
  // Ticks before the scene runs change nothing.
  h.ticks(30);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(n->getPositionX(), 0);
  h.run(scene);
  // Counted from entry, half a second fires the one-shot and takes the one-second move half way to
  // 60.
  h.advance(0.5f);
  EXPECT_EQ(once, 1);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  h.advance(0.5f);
  EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
  // A finished action leaves the count by itself, with no cleanup call.
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace mew
