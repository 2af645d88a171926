// Programs a test starts (the game executable above all) run without LeakSanitizer's check at
// exit. The sanitizer runtime of this toolchain can crash inside that check ("Tracer caught
// signal 11") when it walks the dynamic thread-local storage of libraries the game loads, which
// turns a clean run into a failed one. The test process itself keeps its leak check: it read its
// options before this runs, and the in-process tests cover the same game code.
#include <cstdlib>
#include <string>

namespace {

const bool kChildOptions = [] {
  const char* current = std::getenv("ASAN_OPTIONS");
  std::string options = current ? current : "";
  if (!options.empty()) options += ':';
  options += "detect_leaks=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  return true;
}();

}  // namespace
