#pragma once
// Running the built executable from a test: start a program and wait for its exit status, and
// point a script's screenshots and dumps into a test's own directory.
#include <string>
#include <vector>

namespace mew::test {

// Starts args[0] with `args` (no shell involved) and waits for it: its exit status, or -1 when
// it could not be started or did not exit normally.
int runProcess(const std::vector<std::string>& args);

// `script` with the file of every "shot FILE" and "dump FILE" line put under `dir` (which ends
// with '/'); the shots' plain names are appended to `shots` when it is given.
std::string placeScriptOutputs(const std::string& script, const std::string& dir,
                               std::vector<std::string>* shots = nullptr);

}  // namespace mew::test
