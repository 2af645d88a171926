#pragma once
// Touches one at a time. BEGAN reaches `onTouchBegan` (required); returning true claims the touch,
// and only claimers receive its MOVED, ENDED and CANCELLED. A claimer with swallowing on keeps the
// touch from every later listener, all-at-once listeners included.
#include <functional>
#include <set>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace mew {

class EventListenerTouchOneByOne : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

  // Touch ids this listener currently holds.
  bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::set<int> claimed_;
};

}  // namespace mew
