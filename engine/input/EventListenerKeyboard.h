#pragma once
// Key presses and releases, in the same priority order as touches. Handle the back key on
// release (onKeyReleased) so that it acts once per press.
#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace mew {

class EventListenerKeyboard : public EventListener {
 public:
  static RefPtr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace mew
