#pragma once
// The event handed to listener callbacks with a touch or a key. A callback may stop propagation:
// no later listener (of any kind) receives this event. `getCurrentTarget()` is the node of the
// listener being called (null for fixed-priority listeners).
namespace mew {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard };

  explicit Event(Type type) : type_(type) {}

  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

}  // namespace mew
