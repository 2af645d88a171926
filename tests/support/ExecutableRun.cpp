/*
 * Runs a program to its end for its exit status, and rewrites script text line by line to redirect
 * its output files.
 */
#include "tests/support/ExecutableRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

extern char** environ;

namespace mew::test {

int runProcess(const std::vector<std::string>& args) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  // These pointers borrow from `args`, which outlives the spawn call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] must be a usable path.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string placeScriptOutputs(const std::string& script, const std::string& dir,
                               std::vector<std::string>* shots) {
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shot ", 0) == 0) {
      if (shots) shots->push_back(line.substr(5));
      line = "shot " + dir + line.substr(5);
    } else if (line.rfind("dump ", 0) == 0) {
      line = "dump " + dir + line.substr(5);
    }
    // The last line gains a newline even if `script` had none.
    rewritten += line + "\n";
  }
  return rewritten;
}

}  // namespace mew::test
