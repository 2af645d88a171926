/*
 * Implements the scene graph: transforms, the sorted child list, the enter and exit hooks, and
 * drawing. A parent owns its children through children_, while parent_ is a plain back pointer
 * that insertChild() sets and detachChild() or the parent's destructor clears. Actions, timers and
 * listeners live in managers reached through the Director, with the node as their key, and
 * running_ decides whether new actions and timers start paused. Code that calls hooks walks a copy
 * of the child list and checks state again afterwards, because a hook may change the graph.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"

namespace mew {

namespace {

// Shared by all nodes and starting at 1, so an arrival of 0 marks a node that was never inserted.
unsigned long long nextArrival() {
  static unsigned long long counter = 0;
  return ++counter;
}

unsigned long long graphChanges = 1;

Scheduler& scheduler() { return *Director::instance().getScheduler(); }
ActionManager& actions() { return *Director::instance().getActionManager(); }
// Returned as a pointer, unlike the two above, because callers test it for null before use.
EventDispatcher* dispatcher() { return Director::instance().getEventDispatcher(); }

// Returning by value copies the RefPtrs, so the children stay alive and the loop stays valid while
// callbacks edit children_.
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children) { return children; }

}  // namespace

RefPtr<Node> Node::create() { return make<Node>(); }

unsigned long long Node::graphVersion() { return graphChanges; }

Node::Node() { ++graphChanges; }

Node::~Node() {
  ++graphChanges;
  // A child held elsewhere can outlive this node, so its back pointer must not be left dangling.
  for (auto& child : children_) child->parent_ = nullptr;
  EventDispatcher::nodeDestroyed(this);
}

// ---- transform -------------------------------------------------------------------------------

void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

void Node::setContentSize(Size size) { contentSize_ = size; }

AffineTransform Node::getNodeToParentTransform() const {
  // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
  float rad = degToRad(rotation_);
  float cs = 1, sn = 0;
  // Unrotated nodes skip the trigonometry and keep exact factors of 1 and 0.
  if (rotation_ != 0) {
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  AffineTransform t;
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  Vec2 ap = getAnchorPointInPoints();
  Vec2 pos = position_;
  if (ignoreAnchor_) pos += ap;
  // The translation is chosen so that the anchor lands on pos after scaling and rotation. For a
  // 100x40 node at (200, 100) with anchor (0.5, 0.5), scale 2 and no rotation, ap is (50, 20) and
  // tx, ty are 200 - 100 = 100 and 100 - 40 = 60.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent multiplies from the left, so a point goes through the node's own transform first
  // and the root's last.
  for (Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- appearance ------------------------------------------------------------------------------

uint8_t Node::displayedOpacity(uint8_t parentOpacity) const {
  // Adding 127 rounds to nearest: 200 * 200 = 40000 gives 40127 / 255 = 157, where plain division
  // gives 156. The product is computed as int, so it cannot overflow, and 255 * 255 still gives
  // 255.
  return static_cast<uint8_t>((opacity_ * parentOpacity + 127) / 255);
}

uint8_t Node::getDisplayedOpacity() const {
  uint8_t inherited = 255;
  // Climbs only while parents cascade; the first one that does not ends the recursion with 255.
  if (parent_ && parent_->cascadeOpacity_) inherited = parent_->getDisplayedOpacity();
  return displayedOpacity(inherited);
}

// ---- hierarchy -------------------------------------------------------------------------------

void Node::insertChild(Node* child, int z) {
  child->z_ = z;
  child->arrival_ = nextArrival();
  // Drawing order: by z, then by arrival; the newcomer goes after its equals.
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const RefPtr<Node>& n) { return zz < n->z_; });
  // The binary search relies on children_ being sorted by z already. With children at z 0, 0, 5, a
  // new child of z 0 goes in at index 2.
  children_.insert(at, RefPtr<Node>(child));
  child->parent_ = this;
  ++graphChanges;
}

// Keeps the z the child already has. The other overloads also end in the (child, z) form, which
// does the checks and the insertion.
void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
  if (!child) {
    log("Node: addChild with a null child ignored");
    return;
  }
  if (child->parent_) {
    log("Node: addChild of a node that already has a parent ignored");
    return;
  }
  if (child == this) {
    log("Node: a node cannot be its own child");
    return;
  }
  // Keeps the child alive through the hooks below, even if onEnter() removes it from this node.
  RefPtr<Node> hold(child);
  insertChild(child, z);
  if (running_) {
    child->onEnter();
    // The child may have been removed by its own onEnter.
    if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int z, int tag) {
  // Set before the insertion so that the child's onEnter() already sees its tag.
  if (child) child->tag_ = tag;
  addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, z);
}

void Node::setLocalZOrder(int z) {
  if (!parent_) {
    z_ = z;
    return;
  }
  // Re-insert at its new place among the siblings (after those of equal z).
  Node* parent = parent_;
  // Erasing the list entry may drop the last reference to this node, so it is held until it is
  // back in the list.
  RefPtr<Node> hold(this);
  auto& sib = parent->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it != sib.end()) sib.erase(it);
  // Inserting directly, without addChild(), avoids the enter hooks: the node keeps running
  // undisturbed and only gets a new arrival number.
  parent->insertChild(this, z);
}

// Runs the exit hooks and the cleanup while the child is still linked, so they can reach the
// parent, and unlinks it last. The index is only good on entry, before any hook has run.
void Node::detachChild(size_t index, bool cleanup) {
  RefPtr<Node> child = children_[index];
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Callbacks may have changed the children: find the child again.
  auto it = std::find(children_.begin(), children_.end(), child.get());
  // A hook may already have removed the child, in which case there is nothing left to unlink.
  if (it != children_.end() && child->parent_ == this) {
    child->parent_ = nullptr;
    children_.erase(it);
    ++graphChanges;
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // The parent's reference may be the last one, so a caller that uses the node afterwards must
  // hold it.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  RefPtr<Node> self(this);
  for (auto& child : snapshot(children_)) {
    // Skips a child that an earlier child's exit hooks have already taken out.
    if (child->parent_ == this) removeChild(child.get(), cleanup);
  }
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void Node::keepTextures(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (RefPtr<Texture> texture = TextureCache::shared().get(name)) kept_.push_back(std::move(texture));
}

Node* Node::getRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
  RefPtr<Node> self(this);
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
  // Whatever the children started on this node while entering was registered paused, as running_
  // was still false; resuming after them starts it too.
  resume();
  running_ = true;
}

void Node::onEnterTransitionDidFinish() {
  RefPtr<Node> self(this);
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  RefPtr<Node> self(this);
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  RefPtr<Node> self(this);
  pause();
  // Cleared before the children exit, so anything they start on this node is registered paused.
  running_ = false;
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  // Dropping the actions and timers may release the last references to this node, so it holds
  // itself until the end.
  RefPtr<Node> self(this);
  stopAllActions();
  unscheduleAllCallbacks();
  if (auto* d = dispatcher()) d->removeEventListenersForTarget(this);
  for (auto& child : snapshot(children_)) child->cleanup();
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
  if (!action) {
    log("Node: runAction with a null action ignored");
    return nullptr;
  }
  // Taken before the move below empties the RefPtr.
  Action* a = action.get();
  actions().addAction(std::move(action), this, !running_);
  return a;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  // An action that belongs to another node is left alone.
  if (action && action->getOriginalTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, const_cast<Node*>(this)); }

int Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
  // The call goes through the virtual update(), so an override in a derived class is what runs.
  scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // Refused here because calling an empty std::function would throw later, inside the scheduler's
  // tick.
  if (!fn) {
    log("Node: schedule of an empty callback \"%s\" ignored", key.c_str());
    return;
  }
  scheduler().schedule(std::move(fn), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  schedule(std::move(fn), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
  schedule(std::move(fn), 0, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  // No extra repeats, so it fires a single time, once the delay has passed.
  schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::pause() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  if (auto* d = dispatcher()) d->pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  if (auto* d = dispatcher()) d->resumeEventListenersForTarget(this);
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  if (!visible_) return;
  RefPtr<Node> self(this);
  AffineTransform world = parentWorld * getNodeToParentTransform();
  // This is what the children receive. draw() gets the untouched parentOpacity instead, because it
  // applies this node's own opacity itself.
  uint8_t handed = cascadeOpacity_ ? displayedOpacity(parentOpacity) : 255;
  // A leaf needs no copy of the child list.
  if (children_.empty()) {
    draw(renderer, world, parentOpacity);
    return;
  }
  auto kids = snapshot(children_);
  size_t i = 0;
  // Works because the list is sorted by z: with children at -1, 0 and 3, this loop visits the
  // first, the node draws itself, and the last loop carries on from the same index with the other
  // two.
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, world, handed);
  draw(renderer, world, parentOpacity);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, handed);
}

}  // namespace mew
