// The kitten as data before it is written out: bones with their set-up positions, slots in
// drawing order, and each slot's attachments as pictures drawn in skeleton space (y up, one unit
// = one pixel at scale 1, the feet on y = 0). Every bone is unrotated and unscaled in the set-up
// pose, so an attachment's offset from its bone is simply its centre minus the bone's position.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace mew::kitten {

struct Vec {
  double x = 0, y = 0;
};

// An axis-aligned box in skeleton space (y up).
struct WorldBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
};
// A box of half-size (hw, hh) around a centre.
inline WorldBox around(double cx, double cy, double hw, double hh) {
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Draws in skeleton space (the canvas is set up so that y points up).
using Drawer = std::function<void(cairo_t*)>;

struct Attachment {
  std::string name;  // attachment key, also the atlas region name
  WorldBox box;      // the picture's extent in skeleton space
  Drawer draw;
};

struct Slot {
  std::string name;
  std::string bone;
  std::vector<Attachment> attachments;
  std::string setup;  // attachment shown in the set-up pose ("" = none)
};

struct Bone {
  std::string name;
  std::string parent;  // "" for the root
  Vec world;           // set-up position in skeleton space
  double length = 0;
};

struct Skeleton {
  std::string name;  // file stem: "Kitty" writes Kitty.json, Kitty.atlas, Kitty.png…
  std::vector<Bone> bones;
  std::vector<Slot> slots;
};

}  // namespace mew::kitten
