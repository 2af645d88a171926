#pragma once
// The engine log: one line per message, printf-style. Every line goes to stderr and to any
// installed sink (the automation trace installs one). Main thread only.
#include <functional>
#include <string>

namespace mew {

// Writes one log line. The message must not end with a newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every log line after it is formatted. Replaces the previous sink; pass {} to remove.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// When false, lines go only to the sink (tests keep stderr quiet). Default true.
void setLogToStderr(bool enabled);

}  // namespace mew
