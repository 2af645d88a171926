// The kitten's animations as skeleton JSON (3.8 key format): idle moods, the jump, ear and eye
// play, eating, sleeping and praying. Every animation keys every bone and face slot that any of
// them moves (at least at its start and end), so that switching animations on a cleared track
// never leaves a part where the previous animation put it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mew::kitten {

class KittenAnimations {
 public:
  // animation name -> its timelines, in a fixed order.
  static nlohmann::ordered_json build();
  // The names, for the manifest and tests.
  static std::vector<std::string> names();
};

}  // namespace mew::kitten
