// The slot and animation names the scenes use on the kitten skeleton, for the tests.
#pragma once

#include <string>
#include <vector>

namespace kitty_test {

inline std::vector<std::string> stateSlots() {
  return {"Nose_Dirt",    "Injury_1",     "Injury_2",       "Injury_3",       "Mouth_Dirt",
          "Dirty_Diaper", "Inner_Diaper", "Shampoo_Liquid", "Default_Bottom", "New_Diaper"};
}

inline std::vector<std::string> wardrobeSlots() {
  std::vector<std::string> names;
  for (const char* prefix :
       {"Top_", "Bottom_", "L_Shoes_", "Specs_", "Cap_", "Necklace_", "L_Sleeve_", "R_Sleeve_", "R_Shoes_"})
    for (int n = 1; n <= 10; ++n) names.push_back(prefix + std::to_string(n));
  return names;
}

inline std::vector<std::string> animations() {
  return {"idle_Happy", "idle_Normal", "idle_Sad",    "idle_jump", "Ear_Move",
          "Eating_2",   "Eating_3",    "Eyes_Moving", "Sleeping",  "Praying"};
}

}  // namespace kitty_test
