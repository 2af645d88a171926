#pragma once
// Small checks the game tests share: counting trace lines and texts, comparing points, and the
// touch switch of the dispatcher.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mew::test {

class GameHarness;

// Lines of `lines` that hold `needle`.
size_t count(const std::vector<std::string>& lines, const std::string& needle);
// Places where `needle` stands in `text` (overlapping ones too).
size_t occurrences(const std::string& text, const std::string& needle);
// Both coordinates closer than `eps`.
bool near(Vec2 a, Vec2 b, float eps = 0.5f);
// Whether the event dispatcher delivers touches.
bool touchOn();
// How often the game's trace played the one-shot or looping sound `file`.
size_t played(const GameHarness& game, const std::string& file);

}  // namespace mew::test
