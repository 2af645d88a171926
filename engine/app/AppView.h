#pragma once
// The surface the game is shown on: a window, an offscreen surface, or nothing at all (tests).
// The platform host makes the view and installs it as `current`; start-up code asks for the
// current one and, when there is none, has one made by name through the installed factory.
//
// The design resolution is fixed by the game (640 x 1136) and mapped to the view's pixels by
// exact fit: each axis is scaled on its own, no borders, no cropping. Setting it tells the
// Director the view's pixel size. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace mew {

enum class ResolutionPolicy { ExactFit };

class AppView {
 public:
  virtual ~AppView();

  // The installed view, or null. Not owned: the host keeps it alive while it is installed.
  static AppView* current();
  static void setCurrent(AppView* view);
  // Makes views by name for `create` (the host installs one). Returns null when none can be made.
  using Factory = std::function<AppView*(const std::string& name)>;
  static void setFactory(Factory factory);
  // A view made by the factory and installed as current; null without a factory.
  static AppView* create(const std::string& name);

  // Size of the view in pixels.
  virtual Size getFrameSize() const = 0;
  // Sets the design resolution and the policy; the Director maps view pixels through it.
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  // Frame interval of a window's loop (headless runs tick at 1/60 s of simulated time anyway).
  virtual void setAnimationInterval(float seconds) { interval_ = seconds; }
  float getAnimationInterval() const { return interval_; }
  // Frame-rate statistics overlay; this engine draws none, the setting is only remembered.
  void setDisplayStats(bool on) { stats_ = on; }
  bool isDisplayStats() const { return stats_; }
  const std::string& getName() const { return name_; }

  // Draws the running scene now and shows it (windows) or keeps it for a screenshot.
  virtual void drawFrame() {}
  // Writes what the view shows (drawing a fresh frame first) as a PNG. False with `error` set
  // when it cannot.
  virtual bool saveScreenshot(const std::string& file, std::string& error);
  // Shakes the window briefly (the desktop stand-in for vibration); nothing without a window.
  virtual void shake(float /*seconds*/) {}

 protected:
  explicit AppView(std::string name) : name_(std::move(name)) {}
  Size design_{640, 1136};

 private:
  std::string name_;
  float interval_ = 1.0f / 60;
  bool stats_ = false;
};

}  // namespace mew
