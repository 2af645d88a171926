#pragma once
// One run of the game with everything the executable and the game tests need around it: a view
// (a window, an offscreen SDL surface, or no pixels at all), the desktop host with its config,
// call trace, URL and vibrate hooks and ad placeholders, the automation trace, the seeds, the
// data and asset directories, and the game's own start-up. It is the ScriptTarget of scripts.
//
// Time: headless sessions advance by fixed ticks of 1/60 s of simulated time through `step`; a
// window session's `runWindowed` uses real frame time. Reward callbacks of the desktop host are
// delivered before the next tick in headless sessions, so runs are reproducible.
// One session at a time per process; `stop` (or the destructor) tears everything down so that a
// new session starts from the process start state. Main thread only.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/ScriptRunner.h"
#include "automation/Trace.h"
#include "engine/core/Math.h"

class AppDelegate;

namespace mew {
class AppView;
class FrameStats;
class Layer;
class TextureScaleRecorder;
namespace platform {
class DesktopHost;
class Host;
}  // namespace platform
}  // namespace mew

namespace mew::automation {

struct SessionOptions {
  enum class Display { Window, Offscreen, None };
  Display display = Display::Offscreen;
  Size size;                     // view pixels; 0 x 0 = default (640 x 1136 off a window)
  std::string renderer;          // pinned SDL render driver ("software", ...); "" = automatic
  std::optional<uint32_t> seed;  // seeds Random::shared() and arc4random; none = fixed default
  std::string dataDir;           // writable directory; "" = the platform default
  std::string assetsDir;         // "" = keep FileUtils' search path as it is
  std::string hostConfig;        // desktop host config file; "" = none
  std::string traceFile;         // "" = none
  std::string frameStatsFile;    // per-frame timings as CSV (see FrameStats); "" = none
  // Where to write, at stop, the largest scale each image was drawn at ("name scale" lines, see
  // TextureScaleRecorder); "" = none. Every tick then also draws the scene into the recorder.
  std::string textureScalesFile;
  bool traceInMemory = true;
  bool silentAudio = false;  // no SDL audio even with a display (always silent with None)
  bool showAds = false;      // draw the desktop host's ad placeholders (also host show_ads)
  // The host to run on instead of the desktop host (the JNI host when a Java process loaded
  // the game); its calls are traced like the desktop host's and host answers go to it.
  std::shared_ptr<platform::Host> host;
};

class GameSession : public ScriptTarget {
 public:
  GameSession();
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sets everything up and runs the game's start-up. False with `error` when it cannot start.
  bool start(const SessionOptions& options, std::string& error);
  // Traces "quit" and tears down (idempotent).
  void stop();

  // ScriptTarget.
  void step() override;
  void postTouch(TouchPhase phase, Vec2 design) override;
  void postBackKey(bool pressed) override;
  bool setHostAnswer(const std::string& key, const std::string& value, std::string& error) override;
  bool screenshot(const std::string& file, std::string& error) override;
  bool dump(const std::string& file, std::string& error) override;
  std::string sceneClass() override;
  bool finished() override;

  // Runs ticks for `seconds` of simulated time (rounded to whole ticks).
  void advance(float seconds);
  // A press and release at a design point, one tick each.
  void tap(Vec2 design);

  // Runs a script; false with `error` naming the line on failure.
  bool runScript(const Script& script, std::string& error);
  // A window's loop with real frame time until the window closes or the game ends.
  void runWindowed();

  Trace& trace() { return trace_; }
  std::vector<std::string> traceLines() const { return trace_.lines(); }
  platform::DesktopHost* host() const { return host_.get(); }
  AppView* view() const { return view_; }
  // The running scene's layer (the screen object), or null.
  Layer* runningLayer() const;
  bool isHeadless() const { return options_.display != SessionOptions::Display::Window; }
  // Draws the running scenes into `recorder`, each under its own name (a transition's two
  // apart), and the notification node under none.
  static void recordSceneScales(TextureScaleRecorder& recorder);

 private:
  // The game's own start-up, once the view and the host are in place.
  bool startApp(std::string& error);
  // Stores images at the resolution the view needs, by the table of drawn scales among the
  // assets (every image whole when there is none).
  void installStorageScales();
  // Once a frame: follows the view's size for the storage rule, and draws the running scenes
  // into the scale recorder (when recording).
  void recordScales();
  SessionOptions options_;
  bool started_ = false;
  Trace trace_;
  std::shared_ptr<platform::DesktopHost> host_;  // null when running on options.host
  std::shared_ptr<platform::Host> outerHost_;    // options.host behind its trace
  std::unique_ptr<AppView> ownedView_;
  AppView* view_ = nullptr;
  std::unique_ptr<AppDelegate> app_;
  std::unique_ptr<FrameStats> frameStats_;
  std::unique_ptr<TextureScaleRecorder> scaleRecorder_;
  // View pixels per design point, read by the storage rule (which may run off the main thread).
  std::shared_ptr<std::atomic<float>> pixelsPerPoint_;
};

}  // namespace mew::automation
