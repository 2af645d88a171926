#pragma once
// Records a script's run as frames: a ScriptTarget that passes everything to the real target and
// takes a screenshot every `every` ticks of simulated time into `dir` as frame_00000.png,
// frame_00001.png, … (a steady frame rate, whatever the script does between its commands).
// Used to make animated pictures of play; main thread only.
#include <string>

#include "automation/ScriptRunner.h"

namespace mew::automation {

class FrameRecorder : public ScriptTarget {
 public:
  // `dir` ends with '/'. `every` >= 1.
  FrameRecorder(ScriptTarget& target, std::string dir, int every);

  float tickSeconds() const override { return target_.tickSeconds(); }
  void step() override;
  void postTouch(TouchPhase phase, Vec2 design) override { target_.postTouch(phase, design); }
  void postBackKey(bool pressed) override { target_.postBackKey(pressed); }
  bool setHostAnswer(const std::string& key, const std::string& value, std::string& error) override {
    return target_.setHostAnswer(key, value, error);
  }
  bool screenshot(const std::string& file, std::string& error) override {
    return target_.screenshot(file, error);
  }
  bool dump(const std::string& file, std::string& error) override { return target_.dump(file, error); }
  std::string sceneClass() override { return target_.sceneClass(); }
  bool finished() override { return target_.finished(); }

  // Frames written so far; the first failure to write one, if any.
  int frames() const { return frames_; }
  const std::string& error() const { return error_; }

 private:
  ScriptTarget& target_;
  std::string dir_;
  int every_;
  long long ticks_ = 0;
  int frames_ = 0;
  std::string error_;
};

}  // namespace mew::automation
