#pragma once
// Helpers shared by the screen tests: a game harness whose desktop host answers as told, and
// look-ups in its trace by time.
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace screens_test {

using Answers = std::map<std::string, std::string>;

// Boots the game with the desktop host configured by `answers` (keys of the host config).
class Game {
 public:
  explicit Game(const Answers& answers = {}, mew::Size size = {640, 1136}, bool render = false)
      : config_("host") {
    std::string text;
    for (const auto& [key, value] : answers) text += key + "=" + value + "\n";
    mew::test::writeTextFile(config_.file("host.cfg"), text);
    mew::test::GameHarness::Options o;
    o.size = size;
    o.render = render;
    o.hostConfig = config_.file("host.cfg");
    harness_ = std::make_unique<mew::test::GameHarness>(o);
  }
  mew::test::GameHarness& operator*() { return *harness_; }
  mew::test::GameHarness* operator->() { return harness_.get(); }

 private:
  mew::test::TempDir config_;
  std::unique_ptr<mew::test::GameHarness> harness_;
};

struct TraceLine {
  double time;
  std::string text;  // "<kind> <details>"
};

inline std::vector<TraceLine> parse(const std::vector<std::string>& lines) {
  std::vector<TraceLine> out;
  for (const auto& line : lines) {
    auto space = line.find(' ');
    if (space == std::string::npos) continue;
    out.push_back({std::strtod(line.c_str(), nullptr), line.substr(space + 1)});
  }
  return out;
}

// The first trace line whose text starts with `prefix`.
inline std::optional<TraceLine> first(mew::test::GameHarness& game, const std::string& prefix) {
  for (const auto& l : parse(game.traceLines()))
    if (l.text.rfind(prefix, 0) == 0) return l;
  return std::nullopt;
}

// Every trace line whose text starts with `prefix`.
inline std::vector<TraceLine> all(mew::test::GameHarness& game, const std::string& prefix) {
  std::vector<TraceLine> out;
  for (const auto& l : parse(game.traceLines()))
    if (l.text.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

}  // namespace screens_test
