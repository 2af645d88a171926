// The ninety wardrobe items of the kitten: for each family (tops, bottoms, shoes, glasses, caps,
// necklaces and the sleeves and right shoes that go with tops and shoes) ten items, each with its
// own colours and pattern from one table, drawn to sit on the right part of the body.
#pragma once

#include <string>
#include <vector>

#include "assets/common/Palette.h"
#include "assets/kitten/KittenModel.h"

namespace mew::kitten::wardrobe {

using mew::art::Rgba;

enum class Pattern { Plain, Stripes, Dots, Stars, Hearts, Checks, Zigzag, Flowers, Rainbow, Fish };

struct Look {
  Rgba base;
  Rgba accent;  // pattern and details
  Rgba trim;    // hems, cuffs, soles, frames
  Pattern pattern;
};

// The slot name prefixes, in the order the scenes list them.
const std::vector<std::string>& prefixes();
// The look of item n (1 to 10) of the family `prefix`; a sleeve or right shoe looks like its top or shoe.
Look look(const std::string& prefix, int n);
// Covers the current clip with `pattern` in `colour`, over the box (skeleton space, y up).
void fillPattern(cairo_t* cr, Pattern pattern, Rgba colour, const WorldBox& box);
// The ten slots of one family, "<prefix>1" to "<prefix>10", each showing its item in the set-up pose.
std::vector<Slot> slots(const std::string& prefix);

}  // namespace mew::kitten::wardrobe
