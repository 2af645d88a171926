#pragma once
// The game's one entry: parses the command line (the options of `mewlington --help`), then runs
// the game in a window, headless with a script, or an asset check, and returns the process exit
// status (0 done, 1 failed, 2 usage). The executable's main calls it; so does the native entry
// that a Java activity calls, with the JNI host in place of the desktop host.
#include <memory>

namespace mew::platform {
class Host;
}

// `argv[0]` is the program name. `host` null: the desktop host answers for the Java side.
int Mewlington_Main(int argc, char** argv, std::shared_ptr<mew::platform::Host> host = nullptr);
