#pragma once
// Delivers touches and keys to listeners. The Director owns one (Director::getEventDispatcher());
// the platform calls the dispatch entry points with points in design space, or posts events that
// Director::tick delivers first thing in the next frame.
//
// Order for every event: fixed priorities < 0 (ascending), then scene-graph listeners with the
// top-most drawn node first, then fixed priorities > 0 (ascending); equal priorities in the order
// they were added. Scene-graph rank comes from an in-order walk of the roots (children with local
// z < 0, the node, the other children, children in drawing order); a later position is served
// first. Listeners of nodes outside the roots come last. The order is worked out again only when
// the graph (Node::graphVersion), the roots or the registered listeners have changed since the
// last event, so a drag does not walk the whole graph on every move.
//
// One-by-one listeners: a BEGAN that onTouchBegan answers with true is claimed; MOVED, ENDED and
// CANCELLED go only to that touch's claimers, in the same order; a claimer that swallows keeps the
// touch from every later listener. ENDED and CANCELLED release the claim. A BEGAN for a touch id
// that is still down (its press never ended) first delivers CANCELLED for the earlier press, to
// its claimers and the all-at-once listeners as for any cancel; a claim left over after that (a
// claimer that was paused, and so missed ENDED or the cancel) is dropped.
// All-at-once listeners come after, with the touches nobody swallowed. Event::stopPropagation()
// ends delivery for everyone.
//
// Safety: listeners added during a dispatch take part from the next dispatch on; a listener
// removed during a dispatch receives nothing more. Listeners are held (retained) while
// registered. setEnabled(false) drops every event, keys included: the game's own on/off switch.
// A transition closes a gate of its own (setTransitionGate) for as long as it runs: events are
// dropped while either is off, and the end of a transition leaves setEnabled's value as the
// scenes left it (a scene that switched touch off during its opening transition stays off).
// Node hooks: the node's onEnter / onExit / pause / resume call resumeEventListenersForTarget /
// pauseEventListenersForTarget, cleanup and destruction call removeEventListenersForTarget.
// Main thread only.
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace mew {

class Node;
class Event;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Registers `listener` for `node`; it starts paused unless the node is running.
  void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
  // Registers `listener` with priority p (p != 0; 0 is the scene graph's and is refused).
  void addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  // Drops every listener, touch and posted event and switches dispatching back on (tests,
  // Director::reset).
  void reset();
  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Closed by a transition while it runs (see the header comment).
  void setTransitionGate(bool closed) { gateClosed_ = closed; }
  bool isTransitionGateClosed() const { return gateClosed_; }
  // Whether events are delivered now: enabled and no transition running.
  bool isDelivering() const { return enabled_ && !gateClosed_; }

  // The scene-graph roots in drawing order (the running scene, then anything drawn above it).
  using RootProvider = std::function<std::vector<Node*>()>;
  void setRootProvider(RootProvider provider) { roots_ = std::move(provider); }

  // Platform entry points: deliver at once. Points are in design space.
  void dispatchTouchBegan(int id, Vec2 point);
  void dispatchTouchMoved(int id, Vec2 point);
  void dispatchTouchEnded(int id, Vec2 point);
  void dispatchTouchCancelled(int id, Vec2 point);
  void dispatchKey(KeyCode code, bool pressed);

  // Queued form: post now, deliver in order with dispatchPosted() (the Director does at the start
  // of each tick).
  enum class Phase { Began, Moved, Ended, Cancelled, KeyDown, KeyUp };
  void postTouch(Phase phase, int id, Vec2 point);
  void postKey(KeyCode code, bool pressed);
  void dispatchPosted();

  // Touches currently down, by id.
  Touch* getTouch(int id) const;
  // Registered listeners (those added during a dispatch count once it ends).
  size_t listenerCount() const;
  bool isDispatching() const { return depth_ > 0; }

  // Called by Node's destructor: forgets the node in every live dispatcher.
  static void nodeDestroyed(Node* node);

 private:
  struct Posted {
    Phase phase;
    int id;
    Vec2 point;
    KeyCode key;
  };

  // False (with a log line) for a listener already registered or without callbacks.
  static bool canRegister(const EventListener& listener);
  void add(RefPtr<EventListener> listener);
  void dispatchTouch(Phase phase, int id, Vec2 point);
  // Registered listeners of one kind in delivery order.
  std::vector<RefPtr<EventListener>> ordered(EventListener::Type type);
  // The same, worked out from scratch for the scene graph under `roots`.
  std::vector<RefPtr<EventListener>> order(EventListener::Type type, const std::vector<Node*>& roots);
  void forTarget(Node* node, bool recursive, const std::function<void(EventListener*)>& fn);
  void applyPending();
  void unregister(EventListener* listener);
  // Erases unregistered listeners; releasing them may destroy nodes, which calls back in.
  void compact();

  // The last delivery order per listener type, and what it was worked out from. Plain pointers:
  // any unregistering changes listenerVersion_, so a matching entry holds only live listeners.
  struct OrderCache {
    unsigned long long graph = 0, listeners = 0;
    std::vector<Node*> roots;
    std::vector<EventListener*> order;
  };
  OrderCache orderCache_[3];
  unsigned long long listenerVersion_ = 1;

  bool enabled_ = true;
  bool gateClosed_ = false;
  int depth_ = 0;
  unsigned long long nextOrder_ = 1;
  std::vector<RefPtr<EventListener>> listeners_;  // registered, any order
  std::vector<RefPtr<EventListener>> pending_;    // added during a dispatch
  bool needsCompaction_ = false;
  std::map<int, RefPtr<Touch>> touches_;
  std::vector<Posted> posted_;
  RootProvider roots_;
};

}  // namespace mew
