#pragma once
// Runs a parsed Script against a running game (the ScriptTarget: a headless or windowed session).
// Time only moves through fixed ticks: `wait S` runs round(S / tick) ticks; each input command
// posts its event and runs one tick so that the event is delivered (input is handled at the start
// of a tick). `tap` is a press, a tick, a release, a tick. `drag` and `path` press at the first
// point (one tick), then for round(S / tick) ticks move to the point that far along the line
// (by length) before each tick, ending on the last point, then release (one tick). Touches from a
// script use touch id 0, the id of the mouse. Main thread only.
#include <string>

#include "automation/Script.h"
#include "engine/core/Math.h"

namespace mew::automation {

class ScriptTarget {
 public:
  enum class TouchPhase { Began, Moved, Ended };
  virtual ~ScriptTarget() = default;
  virtual float tickSeconds() const { return 1.0f / 60; }
  // Runs one tick of simulated time.
  virtual void step() = 0;
  virtual void postTouch(TouchPhase phase, Vec2 design) = 0;
  virtual void postBackKey(bool pressed) = 0;
  virtual bool setHostAnswer(const std::string& key, const std::string& value, std::string& error) = 0;
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  virtual bool dump(const std::string& file, std::string& error) = 0;
  // Class of the running scene's layer.
  virtual std::string sceneClass() = 0;
  // True once the game ended by itself (the Director ended, the host quit).
  virtual bool finished() { return false; }
};

class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptTarget& target) : target_(target) {}

  // Runs the commands in order until the end, `quit`, or the game finishing. Returns true when
  // every command succeeded; otherwise false with `error` = "line N: ...".
  bool run(const Script& script, std::string& error);
  // True when the run stopped at a `quit` command.
  bool quitCommand() const { return quit_; }

 private:
  void ticks(float seconds);
  void touchPath(const std::vector<Vec2>& points, float seconds);
  ScriptTarget& target_;
  bool quit_ = false;
};

}  // namespace mew::automation
