#pragma once
// Base of the input listeners. A listener is registered with the EventDispatcher either for a
// node (its priority then follows the node's place in the drawn scene graph, top-most first) or
// with a fixed priority. A node's listeners are paused while the node is not running and go away
// when the node is cleaned up. A disabled or paused listener receives nothing.
#include "engine/core/Ref.h"

namespace mew {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

  Type getType() const { return type_; }

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Set by the dispatcher.
  bool isPaused() const { return paused_; }
  bool isRegistered() const { return registered_; }
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

  // True when the listener has what its kind needs (a one-by-one listener needs onTouchBegan).
  virtual bool checkAvailable() const = 0;

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool paused_ = false;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long order_ = 0;  // registration order, ties between equal priorities
};

}  // namespace mew
