#pragma once
// An automation script: one command a line, '#' starts a comment, blank lines are skipped.
// Points are in the 640 x 1136 design space; times in seconds of simulated time.
//
//   wait S                     advance S seconds
//   tap X Y                    press and release
//   down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 S         press, move every tick along the segment for S seconds, release
//   path S X1 Y1 X2 Y2 ...     the same along a polyline (two points or more)
//   key back                   press and release the back key
//   host KEY VALUE             change a desktop host answer now (VALUE is the rest of the line);
//                              "host reward earned" / "host reward failed" also fire that reward
//                              callback from a worker thread, as the SDK does
//   shot FILE.png              write a screenshot
//   dump FILE.json             write the state of the running scene
//   expect-scene CLASS         fail unless the running scene's layer is of that class
//   quit                       stop here
//
// Parsing checks every line before anything runs; an error names its line.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mew::automation {

struct ScriptCommand {
  enum class Kind { Wait, Tap, Down, Move, Up, Drag, Path, KeyBack, Host, Shot, Dump, ExpectScene, Quit };
  Kind kind = Kind::Quit;
  int line = 0;
  float seconds = 0;         // Wait, Drag, Path
  std::vector<Vec2> points;  // Tap/Down/Move/Up: 1; Drag: 2; Path: 2 or more
  std::string text;          // Host key, Shot/Dump file, ExpectScene class
  std::string value;         // Host value
};

class Script {
 public:
  // Longest time a single command may span (a day), so that a typo cannot run forever.
  static constexpr float kMaxSeconds = 86400;

  // Parses `source`; on failure returns false and sets `error` to "line N: ...".
  static bool parse(const std::string& source, Script& out, std::string& error);
  // Reads and parses a file; errors start with the file name.
  static bool load(const std::string& file, Script& out, std::string& error);

  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace mew::automation
