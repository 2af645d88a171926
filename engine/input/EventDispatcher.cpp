/*
 * Keeps the registered input listeners and turns each touch or key, delivered at once or taken
 * from a queue, into callback calls. A dispatch takes a sorted snapshot from ordered(), skips
 * entries that are not live at that moment, and raises depth_ while callbacks run. Removal only
 * marks a listener and addition during a dispatch goes to pending_, so callbacks may change the
 * registrations; the outermost dispatch then merges and compacts. listenerVersion_ ties these
 * changes to the cached order: whatever alters the set of registered listeners in listeners_ must
 * raise it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace mew {
namespace {

// Every dispatcher alive, so that a node's destructor can reach them. Never destroyed: nodes may
// outlive static destruction order.
std::vector<EventDispatcher*>& liveDispatchers() {
  static auto* live = new std::vector<EventDispatcher*>();
  return *live;
}

// In-order walk: children with z < 0, the node, then the rest. Later = drawn above. Only the
// nodes already in `rank` (those with listeners) get their place.
void rankNodes(Node* node, std::unordered_map<Node*, int>& rank, int& next) {
  // The split below relies on this list being sorted by local z, since the first loop stops at the
  // first child that is not negative.
  const auto& children = node->getChildren();  // drawing order
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    rankNodes(children[i].get(), rank, next);
  auto it = rank.find(node);
  if (it != rank.end()) it->second = next;
  // Advances for nodes without listeners too; only the relative order of ranks matters. A node
  // with one child at z -1 and one at z 0 gives child 0, node 1, child 2.
  ++next;
  for (; i < children.size(); ++i) rankNodes(children[i].get(), rank, next);
}

void collectSubtree(Node* node, bool recursive, std::vector<Node*>& out) {
  out.push_back(node);
  if (!recursive) return;
  for (const auto& child : node->getChildren()) collectSubtree(child.get(), true, out);
}

}  // namespace

EventDispatcher::EventDispatcher() { liveDispatchers().push_back(this); }

EventDispatcher::~EventDispatcher() {
  auto& live = liveDispatchers();
  // Must come before any release below, because a node destroyed by a release looks up the live
  // dispatchers.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Releasing listeners may destroy nodes; they no longer find this dispatcher.
  std::vector<RefPtr<EventListener>> dying;
  dying.swap(listeners_);
  dying.insert(dying.end(), pending_.begin(), pending_.end());
  pending_.clear();
  for (auto& l : dying) {
    // Someone else may still hold the listener, so it must not go on reporting itself as
    // registered or point to a node.
    l->registered_ = false;
    l->node_ = nullptr;
  }
}

// Passes recursive = false, so the node pointer is only compared and its children are not read
// while it is being destroyed.
void EventDispatcher::nodeDestroyed(Node* node) {
  // Copy: removing listeners may destroy further nodes (and, in theory, dispatchers).
  std::vector<EventDispatcher*> live = liveDispatchers();
  for (EventDispatcher* d : live)
    if (std::find(liveDispatchers().begin(), liveDispatchers().end(), d) != liveDispatchers().end())
      d->removeEventListenersForTarget(node, false);
}

// order_ keeps growing and breaks ties between equal ranks or priorities. The version is raised
// only when listeners_ itself changes; for a pending listener applyPending() does that.
void EventDispatcher::add(RefPtr<EventListener> listener) {
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  if (depth_ > 0) {
    pending_.push_back(std::move(listener));
  } else {
    listeners_.push_back(std::move(listener));
    ++listenerVersion_;
  }
}

bool EventDispatcher::canRegister(const EventListener& listener) {
  if (listener.registered_) {
    log("EventDispatcher: listener is already registered; ignored");
    return false;
  }
  if (!listener.checkAvailable()) {
    log("EventDispatcher: listener has no callbacks (a one-by-one listener needs onTouchBegan); ignored");
    return false;
  }
  return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
  if (!listener || !node) {
    log("EventDispatcher: scene-graph listener needs a listener and a node; ignored");
    return;
  }
  if (!canRegister(*listener)) return;
  listener->node_ = node;
  // A listener can be registered again after removal, so values from its former registration are
  // overwritten here.
  listener->fixedPriority_ = 0;
  listener->paused_ = !node->isRunning();
  add(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority) {
  if (!listener) return;
  // order() would file a 0 with the positive priorities, after the scene graph.
  if (priority == 0) {
    log("EventDispatcher: fixed priority 0 is reserved for the scene graph; listener ignored");
    return;
  }
  if (!canRegister(*listener)) return;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->paused_ = false;
  add(std::move(listener));
}

// Marks the listener but leaves it in its vector, so loops over listeners_ or pending_ remain
// valid and the reference is still held. compact() releases it later. A second call does nothing.
void EventDispatcher::unregister(EventListener* l) {
  if (!l->registered_) return;
  // Makes the raw pointers in the order cache stale before the listener can be released.
  ++listenerVersion_;
  l->registered_ = false;
  l->node_ = nullptr;
  // Forgets claimed touches, so that a listener registered again does not receive the rest of an
  // old gesture.
  if (l->type_ == EventListener::Type::TouchOneByOne)
    static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
  needsCompaction_ = true;
}

void EventDispatcher::compact() {
  // Waits for the outermost dispatch to end; applyPending() calls this again then.
  if (!needsCompaction_ || depth_ > 0) return;
  // Cleared before the work, because releasing `dead` can re-enter through a node's destructor and
  // set it again for a nested compaction.
  needsCompaction_ = false;
  std::vector<RefPtr<EventListener>> dead;
  auto split = [&](std::vector<RefPtr<EventListener>>& v) {
    std::vector<RefPtr<EventListener>> keep;
    for (auto& l : v) (l->registered_ ? keep : dead).push_back(std::move(l));
    v.swap(keep);
  };
  split(listeners_);
  split(pending_);
  // `dead` is released here, after both containers are consistent again.
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  // The registered flag does not tell which dispatcher holds the listener, so membership is
  // checked by pointer. A listener of another dispatcher is left alone.
  bool ours = false;
  for (auto& l : listeners_) ours = ours || l.get() == listener;
  for (auto& l : pending_) ours = ours || l.get() == listener;
  if (!ours) return;
  unregister(listener);
  // May drop the last reference, so the caller's pointer can be dangling afterwards unless it
  // holds one of its own.
  compact();
}

void EventDispatcher::forTarget(Node* node, bool recursive, const std::function<void(EventListener*)>& fn) {
  if (!node) return;
  std::vector<Node*> nodes;
  collectSubtree(node, recursive, nodes);
  auto visit = [&](const std::vector<RefPtr<EventListener>>& v) {
    // Index loop: fn never adds, but keep it robust against growth.
    for (size_t i = 0; i < v.size(); ++i) {
      EventListener* l = v[i].get();
      // Fixed-priority listeners have no node and so are never matched, whatever subtree is given.
      if (l->registered_ && l->node_ && std::find(nodes.begin(), nodes.end(), l->node_) != nodes.end()) fn(l);
    }
  };
  visit(listeners_);
  visit(pending_);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  // The callback only marks, which keeps the vectors intact during the visit; erasing waits for
  // compact().
  forTarget(node, recursive, [this](EventListener* l) { unregister(l); });
  compact();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  // The cached order stays valid, since pausing is checked per listener at delivery. It therefore
  // also takes effect within a running dispatch.
  forTarget(node, recursive, [](EventListener* l) { l->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  forTarget(node, recursive, [](EventListener* l) { l->paused_ = false; });
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : listeners_) unregister(l.get());
  for (auto& l : pending_) unregister(l.get());
  compact();
}

void EventDispatcher::reset() {
  removeAllEventListeners();
  // Touches still down are forgotten without a CANCELLED callback; later moves or ends for their
  // ids are ignored.
  touches_.clear();
  posted_.clear();
  enabled_ = true;
  gateClosed_ = false;
}

void EventDispatcher::applyPending() {
  if (!pending_.empty()) ++listenerVersion_;
  for (auto& l : pending_)
    if (l->registered_) listeners_.push_back(l);
  pending_.clear();
  compact();
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  // Counts flags rather than sizes, because removed entries stay until compaction: three listeners
  // with one removed during a dispatch count as 2.
  for (auto& l : listeners_) n += l->registered_;
  for (auto& l : pending_) n += l->registered_;
  return n;
}

Touch* EventDispatcher::getTouch(int id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? nullptr : it->second.get();
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) {
  std::vector<Node*> roots;
  if (roots_) roots = roots_();
  OrderCache& cache = orderCache_[int(type)];
  // The cache starts with listener version 0 while listenerVersion_ starts at 1, so the first call
  // for each type always computes the order.
  if (cache.graph != Node::graphVersion() || cache.listeners != listenerVersion_ || cache.roots != roots) {
    cache.order.clear();
    for (auto& l : order(type, roots)) cache.order.push_back(l.get());
    cache.graph = Node::graphVersion();
    cache.listeners = listenerVersion_;
    cache.roots = std::move(roots);
  }
  // Held for the dispatch: a callback may unregister (and so release) any of them.
  return std::vector<RefPtr<EventListener>>(cache.order.begin(), cache.order.end());
}

std::vector<RefPtr<EventListener>> EventDispatcher::order(EventListener::Type type,
                                                          const std::vector<Node*>& roots) {
  std::vector<RefPtr<EventListener>> negative, graph, positive;
  for (auto& l : listeners_) {
    if (!l->registered_ || l->type_ != type) continue;
    if (l->node_)
      graph.push_back(l);
    else
      (l->fixedPriority_ < 0 ? negative : positive).push_back(l);
  }
  auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return a->order_ < b->order_;
  };
  std::sort(negative.begin(), negative.end(), byPriority);
  std::sort(positive.begin(), positive.end(), byPriority);
  if (!graph.empty()) {
    std::unordered_map<Node*, int> rank;
    // Listeners on the same node share one entry. The -1 remains for nodes the walk does not
    // reach, which puts them behind every ranked node.
    for (auto& l : graph) rank.emplace(l->node_, -1);
    int next = 0;
    // `next` runs on across the roots, so nodes of a later root rank above those of an earlier
    // one.
    for (Node* root : roots)
      if (root) rankNodes(root, rank, next);
    auto rankOf = [&](Node* n) { return rank.find(n)->second; };
    std::sort(graph.begin(), graph.end(),
              [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                int ra = rankOf(a->node_), rb = rankOf(b->node_);
                // Higher rank first: with ranks 0, 1 and 2 the node with 2 is served first.
                if (ra != rb) return ra > rb;
                return a->order_ < b->order_;
              });
  }
  std::vector<RefPtr<EventListener>> out;
  out.reserve(negative.size() + graph.size() + positive.size());
  for (auto* part : {&negative, &graph, &positive})
    for (auto& l : *part) out.push_back(std::move(l));
  return out;
}

namespace {
// Checked right before each call instead of when sorting, since an earlier callback in the same
// dispatch may have removed, disabled or paused the listener.
bool live(const EventListener* l) { return l->isRegistered() && l->isEnabled() && !l->isPaused(); }
}  // namespace

void EventDispatcher::dispatchTouch(Phase phase, int id, Vec2 point) {
  // Dropped events leave touches_ as it was. If touch 3 is down and its ENDED is dropped, its
  // entry stays, and the next BEGAN for 3 that is delivered first cancels the old press.
  if (!isDelivering()) return;
  RefPtr<Touch> touch;
  if (phase == Phase::Began) {
    // The earlier press of this id never ended (the system took it away): cancel it first, as
    // platforms do for an interrupted touch, so that its claimers let go of it.
    auto earlier = touches_.find(id);
    // Recurses one level only, as the cancel takes the other branch and erases the entry before
    // the new touch is stored.
    if (earlier != touches_.end()) dispatchTouch(Phase::Cancelled, id, earlier->second->getLocation());
    touch = make<Touch>(id, point);
    touches_[id] = touch;
    for (auto* v : {&listeners_, &pending_})
      for (auto& l : *v)
        if (l->type_ == EventListener::Type::TouchOneByOne)
          static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_.erase(id);
  } else {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // no press seen (or it was dropped): nothing to continue
    touch = it->second;
    touch->moveTo(point);
    // The local reference keeps the touch alive for the callbacks, while getTouch(id) already
    // returns null in them.
    if (phase != Phase::Moved) touches_.erase(it);
  }

  ++depth_;
  Event event(Event::Type::Touch);
  bool swallowed = false;
  for (auto& ref : ordered(EventListener::Type::TouchOneByOne)) {
    auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
    if (!live(l)) continue;
    event.setCurrentTarget(l->node_);
    bool holds = false;
    if (phase == Phase::Began) {
      holds = l->onTouchBegan && l->onTouchBegan(touch.get(), &event);
      // The callback may have removed its own listener; unregister() has then cleared the claims
      // and none may be added after it.
      if (holds && l->registered_) l->claimed_.insert(id);
    } else {
      if (!l->hasClaimed(id)) continue;
      holds = true;
      if (phase == Phase::Moved) {
        if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
      } else {
        // Released before the callback, so hasClaimed(id) is already false inside it.
        l->claimed_.erase(id);
        auto& fn = phase == Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (fn) fn(touch.get(), &event);
      }
    }
    if (event.isStopped()) break;
    // Swallowing needs a claim: a listener that refused the BEGAN lets the touch pass on even with
    // swallow_ set.
    if (holds && l->swallow_) {
      swallowed = true;
      break;
    }
  }
  if (!swallowed && !event.isStopped()) {
    // Each event carries exactly one touch, so simultaneous fingers arrive as separate calls with
    // a list of one.
    std::vector<Touch*> list{touch.get()};
    // Ordered afresh after the one-by-one callbacks, so listeners they unregistered are already
    // left out.
    for (auto& ref : ordered(EventListener::Type::TouchAllAtOnce)) {
      auto* l = static_cast<EventListenerTouchAllAtOnce*>(ref.get());
      if (!live(l)) continue;
      event.setCurrentTarget(l->node_);
      const auto& fn = phase == Phase::Began   ? l->onTouchesBegan
                       : phase == Phase::Moved ? l->onTouchesMoved
                       : phase == Phase::Ended ? l->onTouchesEnded
                                               : l->onTouchesCancelled;
      if (fn) fn(list, &event);
      if (event.isStopped()) break;
    }
  }
  // A dispatch started from a callback leaves pending_ alone; only the outermost one merges it.
  if (--depth_ == 0) applyPending();
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 point) { dispatchTouch(Phase::Began, id, point); }
void EventDispatcher::dispatchTouchMoved(int id, Vec2 point) { dispatchTouch(Phase::Moved, id, point); }
void EventDispatcher::dispatchTouchEnded(int id, Vec2 point) { dispatchTouch(Phase::Ended, id, point); }
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 point) {
  dispatchTouch(Phase::Cancelled, id, point);
}

// Keeps no record of keys held down, so a release is delivered even if its press was dropped.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
  if (!isDelivering()) return;
  ++depth_;
  Event event(Event::Type::Keyboard);
  for (auto& ref : ordered(EventListener::Type::Keyboard)) {
    auto* l = static_cast<EventListenerKeyboard*>(ref.get());
    if (!live(l)) continue;
    event.setCurrentTarget(l->node_);
    const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (fn) fn(code, &event);
    if (event.isStopped()) break;
  }
  if (--depth_ == 0) applyPending();
}

// Queues even while delivery is off; the check is made when the event is dispatched, so one posted
// behind a closed gate arrives if the gate has opened by then.
void EventDispatcher::postTouch(Phase phase, int id, Vec2 point) {
  posted_.push_back({phase, id, point, KeyCode::None});
}

void EventDispatcher::postKey(KeyCode code, bool pressed) {
  posted_.push_back({pressed ? Phase::KeyDown : Phase::KeyUp, 0, {}, code});
}

void EventDispatcher::dispatchPosted() {
  // Events posted by callbacks wait for the next call.
  std::vector<Posted> batch;
  // Also keeps the loop valid, since callbacks that post would otherwise grow the vector being
  // iterated.
  batch.swap(posted_);
  for (const Posted& p : batch) {
    switch (p.phase) {
      case Phase::KeyDown:
        dispatchKey(p.key, true);
        break;
      case Phase::KeyUp:
        dispatchKey(p.key, false);
        break;
      default:
        dispatchTouch(p.phase, p.id, p.point);
        break;
    }
  }
}

}  // namespace mew
