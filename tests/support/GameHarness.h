#pragma once
// The game test harness: boots the whole game in-process as the executable would (start-up,
// desktop host, trace kept in memory) on a view of any size, headless with simulated time in
// fixed 1/60 s ticks. By default the view has no pixels at all (no SDL video; images have their
// sizes from the PNG headers); `render` opens an offscreen SDL view on the software renderer for
// screenshots.
//
// Each harness uses its own scratch data directory (store and removable files) unless given
// one, the generated assets of the build, and seed 1. `restart` stops the game and starts it
// again on the same data directory: a second process start. Input goes in as a script would
// send it (post, then one tick).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Math.h"
#include "tests/support/TempDir.h"

namespace mew {
class Layer;
class Scene;
template <class T>
class RefPtr;
}  // namespace mew

namespace mew::test {

class GameHarness {
 public:
  struct Options {
    Size size{640, 1136};
    bool render = false;  // offscreen SDL view (software renderer) instead of none
    uint32_t seed = 1;
    std::string hostConfig;  // desktop host config file
    std::string dataDir;     // "" = a fresh scratch directory
    bool start = true;       // start at construction
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Starts the game (when not started at construction). False with the reason in `error()`.
  bool start();
  // Stops and starts again on the same data directory.
  bool restart();
  void stop();
  const std::string& error() const { return error_; }
  bool started() const { return started_; }

  automation::GameSession& session() { return session_; }
  // The data directory, ending with '/'.
  const std::string& dataDir() const { return dataDir_; }

  void advance(float seconds);
  // Opens T's scene directly, without a transition, as level `level`: a short settle after
  // start-up, Selected_Level (and Random reseeded when `seed` is not 0), the scene, one tick;
  // so time 0 is the scene's first frame. T's layer, or null when it did not open.
  template <class T>
  T* openScene(int level, uint32_t seed = 0) {
    openSceneOf(level, seed, [] { return T::createScene(); });
    return layerAs<T>();
  }
  void openSceneOf(int level, uint32_t seed, const std::function<RefPtr<Scene>()>& make);
  void tap(Vec2 p);
  void down(Vec2 p);
  void move(Vec2 p);
  void up(Vec2 p);
  void drag(Vec2 from, Vec2 to, float seconds);
  void backKey();
  // Runs script text (see automation/Script.h); false with `error()` naming the line.
  bool runScript(const std::string& text);

  // Trace lines (with their times) and the details of lines of one kind ("store", "scene" ...):
  // the text after "<time> <kind> ".
  std::vector<std::string> traceLines() const;
  std::vector<std::string> traceOf(const std::string& kind) const;

  std::string sceneClass();
  Layer* layer() const;
  template <class T>
  T* layerAs() const {
    return dynamic_cast<T*>(layer());
  }

 private:
  Options options_;
  std::unique_ptr<TempDir> scratch_;
  std::string dataDir_;
  automation::GameSession session_;
  bool started_ = false;
  std::string error_;
};

}  // namespace mew::test
