#pragma once
// The mean wall time of one call of a frame function, measured after a few warm-up calls, for
// the ratios that each benchmark prints before its Google Benchmark cases.
#include <chrono>

namespace mew::bench {

inline double secondsPer(void (*fn)(), int calls, int warmUpCalls = 50) {
  for (int i = 0; i < warmUpCalls; ++i) fn();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

}  // namespace mew::bench
