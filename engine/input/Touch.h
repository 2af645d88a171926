#pragma once
// One finger (or the mouse) on the screen, from press to release. Locations are in the 640 x 1136
// design space with the origin at the bottom left; a node converts them into its own space with
// Node::convertToNodeSpace. The dispatcher owns touches; listeners get plain pointers that stay
// valid for the callback.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace mew {

class Touch : public Ref {
 public:
  Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Movement since the previous event of this touch.
  Vec2 getDelta() const { return location_ - previous_; }

  // A new position: the current one becomes the previous one.
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_, previous_, start_;
};

}  // namespace mew
