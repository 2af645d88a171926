/*
 * Passes each tick on, then saves a numbered screenshot if one is due; a failed shot ends the
 * capturing but not the run.
 */
#include "automation/FrameRecorder.h"

#include <cstdio>

namespace mew::automation {

FrameRecorder::FrameRecorder(ScriptTarget& target, std::string dir, int every)
    : target_(target), dir_(std::move(dir)), every_(every < 1 ? 1 : every) {}

void FrameRecorder::step() {
  target_.step();
  // With every_ 3, ticks 3, 6 and 9 are captured.
  if (++ticks_ % every_ != 0 || !error_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%05d.png", frames_);
  std::string why;
  if (target_.screenshot(dir_ + name, why)) {
    ++frames_;
  } else {
    error_ = why;
  }
}

}  // namespace mew::automation
