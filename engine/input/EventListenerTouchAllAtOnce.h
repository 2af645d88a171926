#pragma once
// Touches as lists. Receives every touch event after the one-by-one listeners, minus the touches
// one of them swallowed; nothing needs to be claimed.
#include <functional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace mew {

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static RefPtr<EventListenerTouchAllAtOnce> create() { return make<EventListenerTouchAllAtOnce>(); }
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}

  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;

  bool checkAvailable() const override {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
  }
};

}  // namespace mew
