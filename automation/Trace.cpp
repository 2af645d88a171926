/*
 * Gathers engine events into timed text lines. install registers callbacks that format their event
 * and call add, which stamps the Director's time and writes to the file, the memory list or both.
 * add, openFile and the readers share mutex_, since add can come from other threads. The callbacks
 * hold this, so they must be removed before the object goes.
 */
#include "automation/Trace.h"

#include <cerrno>
#include <cstring>

#include "automation/SceneInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

namespace mew::automation {

Trace::~Trace() {
  // The hooks come off before the file closes, so that no later engine event reaches add with a
  // closed file_.
  uninstall();
  if (file_) std::fclose(file_);
}

bool Trace::openFile(const std::string& file, std::string& error) {
  // Opened before the old file is closed, so a failure leaves the current output in place.
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = f;
  return true;
}

std::string Trace::formatTime(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  return buf;
}

std::string Trace::formatValue(double value) {
  char buf[32];
  // %g keeps at most six significant digits and drops trailing zeros.
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

void Trace::add(const std::string& kind, const std::string& details) {
  std::string line = formatTime(Director::instance().getTotalTime()) + " " + kind;
  if (!details.empty()) line += " " + details;
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  if (keep_) lines_.push_back(std::move(line));
}

void Trace::install() {
  installed_ = true;
  Director::instance().setSceneObserver([this](const char* op, Scene* scene, float duration) {
    add("scene", std::string(op) + " " + layerClassName(scene) + " " + formatValue(duration));
  });
  AudioEngine::shared().setObserver([this](const AudioEvent& e) {
    using K = AudioEvent::Kind;
    switch (e.kind) {
      case K::PlayEffect:
        add("sound", "play " + e.file + " " + std::to_string(e.id));
        break;
      case K::StopEffect:
        add("sound", "stop " + std::to_string(e.id));
        break;
      case K::StopAllEffects:
        add("sound", "stopall");
        break;
      case K::PlayMusic:
        add("music", "play " + e.file);
        break;
      case K::MusicVolume:
        add("volume", "music " + formatValue(e.value));
        break;
      case K::EffectsVolume:
        add("volume", "effects " + formatValue(e.value));
        break;
    }
  });
  UserDefault::shared().setWriteObserver(
      [this](const std::string& key, bool value) { add("store", key + (value ? " true" : " false")); });
  setLogSink([this](const std::string& line) { add("log", line); });
}

void Trace::uninstall() {
  // The hooks belong to shared engine objects: without this check, destroying a trace that was
  // never installed would remove another trace's hooks.
  if (!installed_) return;
  installed_ = false;
  Director::instance().setSceneObserver(nullptr);
  AudioEngine::shared().setObserver(nullptr);
  UserDefault::shared().setWriteObserver(nullptr);
  setLogSink({});
}

std::vector<std::string> Trace::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> Trace::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& l : lines_) {
    // Skips the time: in "1.250 store Dress_Item true" the space is at 5, so the prefix is
    // compared from 6.
    size_t space = l.find(' ');
    if (space != std::string::npos && l.compare(space + 1, prefix.size(), prefix) == 0) out.push_back(l);
  }
  return out;
}

void Trace::clear() {
  // Empties memory only; lines already written to the file stay.
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace mew::automation
