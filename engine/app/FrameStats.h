#pragma once
// Per-frame timings of a view, written as CSV: a header line
// "frame,time,scene,input_us,tick_us,draw_us,present_us", then one row per frame (the frame's
// number from 0, the Director's time after its tick in seconds with 3 decimals, the class of the
// scene it ran, and the microseconds spent handling input, ticking, drawing and presenting), and
// at `finish` two lines "# first_frame_ms N" (process start to the first presented frame; -1
// when no frame was presented) and "# peak_rss_kb N" (the process's peak resident memory).
//
// A frame starts at `beginFrame` and its row is written when the next frame starts or at
// `finish`, so a drawing done after a tick (a headless screenshot) counts in that tick's row.
// The first presented frame also gets one log line with its time since the process started.
// Main thread only.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace mew {

class FrameStats {
 public:
  enum class Phase { Input, Tick, Draw, Present };

  FrameStats() = default;
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  // Creates `file` and writes the header; false with `error` when it cannot.
  bool open(const std::string& file, std::string& error);
  // Names the scene a frame ran (asked once per frame, after its tick).
  void setSceneNamer(std::function<std::string()> namer) { namer_ = std::move(namer); }

  // A new frame: the previous frame's row is written.
  void beginFrame();
  // Time spent in `phase` during the current frame (added up when a phase runs twice).
  void add(Phase phase, std::chrono::steady_clock::duration spent);
  // The current frame's scene and time (called after the tick).
  void endTick(double directorTime);
  // A frame reached the screen (a window's present, a headless read-back).
  void presented();
  // Writes the last row and the closing lines, and closes the file (idempotent).
  void finish();

  bool isOpen() const { return out_ != nullptr; }
  // Milliseconds since the process started (from the kernel's record of its start, falling
  // back to the time this library was loaded).
  static double millisecondsSinceProcessStart();
  // The process's peak resident memory in KiB.
  static long peakResidentKb();

 private:
  void writeRow();
  std::FILE* out_ = nullptr;
  std::function<std::string()> namer_;
  long long frame_ = -1;
  bool rowOpen_ = false;
  double time_ = 0;
  std::string scene_;
  long long us_[4] = {0, 0, 0, 0};
  double firstFrameMs_ = -1;
};

// Times one phase of a frame into `stats` (nothing when null) from construction to destruction.
class FramePhaseTimer {
 public:
  FramePhaseTimer(FrameStats* stats, FrameStats::Phase phase)
      : stats_(stats),
        phase_(phase),
        start_(stats ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point()) {}
  ~FramePhaseTimer() {
    if (stats_) stats_->add(phase_, std::chrono::steady_clock::now() - start_);
  }
  FramePhaseTimer(const FramePhaseTimer&) = delete;
  FramePhaseTimer& operator=(const FramePhaseTimer&) = delete;

 private:
  FrameStats* stats_;
  FrameStats::Phase phase_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace mew
