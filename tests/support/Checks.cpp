/*
 * Answers test questions by substring search over trace lines and text, by comparing points, and
 * by asking the shared Director's dispatcher.
 */
#include "tests/support/Checks.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/GameHarness.h"

namespace mew::test {

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(needle) != std::string::npos;
  }));
}

size_t occurrences(const std::string& text, const std::string& needle) {
  // An empty needle would otherwise match text.size() + 1 times.
  if (needle.empty()) return 0;
  size_t n = 0;
  // Advancing by one keeps overlaps: "aa" in "aaa" matches at 0 and 1.
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

bool near(Vec2 a, Vec2 b, float eps) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

bool touchOn() { return Director::instance().getEventDispatcher()->isEnabled(); }

size_t played(const GameHarness& game, const std::string& file) {
  // The closing space rejects longer names that begin with `file`.
  return count(game.traceOf("sound"), "play " + file + " ");
}

}  // namespace mew::test
