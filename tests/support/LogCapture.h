#pragma once
// Collects engine log lines while it lives (and keeps them off stderr); restores the defaults
// (no sink, stderr on) when destroyed.
#include <string>
#include <vector>

namespace mew::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Lines containing `fragment`.
  int count(const std::string& fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace mew::test
