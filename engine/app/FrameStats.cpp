/*
 * Gathers one frame's timings in memory and writes them as a CSV row when the next frame begins or
 * the file is finished. The rowOpen_ flag ties the calls together: beginFrame sets it, add and
 * endTick do nothing without it, and writeRow clears it so that a row goes out once. Process start
 * and peak memory come from the kernel's own records.
 */
#include "engine/app/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace mew {
namespace {

// When this library was loaded: the fallback start of the process.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

// The process's start in seconds since boot, from /proc/self/stat (field 22, in clock ticks);
// negative when unknown.
double processStartSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // The text after the parenthesis begins at field 3, so the last pass, i = 22, leaves the start
  // time in `field`.
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return -1;
  long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return -1;
  // For example, 12345 ticks at 100 ticks per second give 123.45 s.
  return double(std::strtoull(field.c_str(), nullptr, 10)) / double(ticks);
}

}  // namespace

FrameStats::~FrameStats() { finish(); }

bool FrameStats::open(const std::string& file, std::string& error) {
  finish();
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error = "--frame-stats " + file + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("frame,time,scene,input_us,tick_us,draw_us,present_us\n", out_);
  frame_ = -1;
  rowOpen_ = false;
  firstFrameMs_ = -1;
  return true;
}

void FrameStats::writeRow() {
  if (!rowOpen_ || !out_) return;
  rowOpen_ = false;
  std::fprintf(out_, "%lld,%.3f,%s,%lld,%lld,%lld,%lld\n", frame_, time_, scene_.c_str(), us_[0], us_[1],
               us_[2], us_[3]);
}

void FrameStats::beginFrame() {
  if (!out_) return;
  // The old row must go out before the counter moves on and the times are cleared, since it is
  // printed from those same members. With frame_ at -1 after open, the first frame becomes number
  // 0.
  writeRow();
  ++frame_;
  rowOpen_ = true;
  for (auto& u : us_) u = 0;
}

void FrameStats::add(Phase phase, std::chrono::steady_clock::duration spent) {
  if (!rowOpen_) return;
  us_[int(phase)] += std::chrono::duration_cast<std::chrono::microseconds>(spent).count();
}

void FrameStats::endTick(double directorTime) {
  if (!rowOpen_) return;
  time_ = directorTime;
  scene_ = namer_ ? namer_() : std::string();
}

void FrameStats::presented() {
  // A negative firstFrameMs_ means nothing has been presented yet, so later frames return here.
  if (!out_ || firstFrameMs_ >= 0) return;
  firstFrameMs_ = millisecondsSinceProcessStart();
  log("view: first frame presented %.0f ms after the process started", firstFrameMs_);
}

void FrameStats::finish() {
  if (!out_) return;
  writeRow();
  std::fprintf(out_, "# first_frame_ms %.0f\n", firstFrameMs_ < 0 ? -1.0 : firstFrameMs_);
  std::fprintf(out_, "# peak_rss_kb %ld\n", peakResidentKb());
  std::fclose(out_);
  out_ = nullptr;
}

double FrameStats::millisecondsSinceProcessStart() {
  double start = processStartSinceBoot();
  timespec now{};
  // CLOCK_BOOTTIME also counts from boot, time suspended included, so the process's start can be
  // subtracted from it.
  if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    double ms = (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - start) * 1000.0;
    if (ms >= 0) return ms;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
}

long FrameStats::peakResidentKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace mew
