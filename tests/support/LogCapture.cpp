/*
 * Gathers engine log lines through a sink that holds `this`, so the destructor has to remove it.
 */
#include "tests/support/LogCapture.h"

#include "engine/core/Log.h"

namespace mew::test {

LogCapture::LogCapture() {
  setLogToStderr(false);
  setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  setLogSink({});
  setLogToStderr(true);
}

// A line containing the fragment twice counts once.
int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace mew::test
