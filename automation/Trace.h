#pragma once
// The automation trace: one line per observable event,
//   <simulated seconds, 3 decimals> <kind> <details>
// Kinds and details:
//   scene run|replace|push|pop <LayerClass> <duration>
//   sound play <file> <id> | sound stop <id> | sound stopall
//   music play <file>
//   volume music|effects <value>
//   host <JavaMethodName> <arguments...>
//   store <key> <true|false>
//   log <message>            (every engine log line)
//   url <address>
//   quit
// Times come from the Director's simulated clock. `install` hooks the engine's observers (scene
// changes, audio, store writes, log); the host's calls, URLs and quit are added by whoever owns
// the host. Lines go to a file (flushed per line, so a crash keeps them) and/or are kept in
// memory. One trace is installed at a time; `uninstall` (and the destructor) removes the hooks.
// Main thread only, except `add`, which may be called from any thread (host reward callbacks).
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace mew::automation {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes lines to `file` too (truncating it). False with `error` when it cannot be opened.
  bool openFile(const std::string& file, std::string& error);
  void keepInMemory(bool keep) { keep_ = keep; }

  void install();
  void uninstall();

  // Adds one line "<time> <kind> <details>" (details may be empty).
  void add(const std::string& kind, const std::string& details);

  // Lines kept in memory (copies: the list may grow from another thread).
  std::vector<std::string> lines() const;
  // Lines whose text after the time starts with `prefix` (e.g. "store Dress_Item").
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;
  void clear();

  // "%.3f" of a time, and the shortest form of a value ("0.05", "1").
  static std::string formatTime(double seconds);
  static std::string formatValue(double value);

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool keep_ = true;
  bool installed_ = false;
  std::vector<std::string> lines_;
};

}  // namespace mew::automation
