#pragma once
// The engine test harness: a clean Director with simulated time in fixed 1/60 s ticks, touches
// and keys in design points, and look-ups in the running scene's tree. No renderer is needed:
// ticks never draw; drawFrame() draws once through any renderer (a NullRenderer by default) to
// exercise drawing code.
//
// Construction resets the Director (and its event dispatcher), the texture cache, both random
// sources (seed 1 unless told otherwise) and points the writable directory (hence the store) at
// a fresh scratch directory; destruction resets the Director again, so nothing of one test leaks
// into the next. Input is delivered at once, between ticks, as the platform would deliver it at
// the start of the next tick; a scene change requested by a callback shows after the next tick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "tests/support/TempDir.h"

namespace mew {
class Director;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
}  // namespace mew

namespace mew::test {

class Harness {
 public:
  static constexpr float kTick = 1.0f / 60.0f;

  struct Options {
    uint32_t seed = 1;
    bool isolateStorage = true;  // writable directory and store in a scratch directory
  };
  Harness();
  explicit Harness(Options options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Director& director();
  EventDispatcher& dispatcher();
  Scene* scene();
  // The scratch directory (the writable directory when storage is isolated).
  const TempDir& dataDir() const { return *data_; }

  // Runs `scene` and ticks once with dt 0 so that it is running (onEnter done) at time 0.
  void run(RefPtr<Scene> scene);
  // Advances simulated time by whole ticks; fractions carry over, so advance(0.5) twice equals
  // advance(1.0) (60 ticks).
  void advance(float seconds);
  void ticks(int count);
  double now() const;

  // Touches, in design points. tap = down then up, no time between.
  void touchDown(Vec2 p, int id = 0);
  void touchMove(Vec2 p, int id = 0);
  void touchUp(Vec2 p, int id = 0);
  void touchCancel(Vec2 p, int id = 0);
  void tap(Vec2 p, int id = 0);
  // The centre of the node's content rectangle, in design points.
  static Vec2 centerOf(const Node* node);
  void tap(const Node* node, int id = 0) { tap(centerOf(node), id); }
  // Press at `from`; then every tick one move along the segment, reaching `to` after `seconds`;
  // release at `to`. At least one tick.
  void drag(Vec2 from, Vec2 to, float seconds, int id = 0);
  // The same along a polyline, at constant speed.
  void path(float seconds, const std::vector<Vec2>& points, int id = 0);

  // Keys: press / release / both.
  void keyDown(KeyCode code);
  void keyUp(KeyCode code);
  void key(KeyCode code);

  // Depth-first in drawing order over the running scene, then the notification node.
  Node* find(const std::function<bool(Node*)>& pred);
  std::vector<Node*> findAll(const std::function<bool(Node*)>& pred);
  Node* findByName(const std::string& name);
  Node* findByTag(int tag);
  template <class T>
  T* findFirst(const std::function<bool(T*)>& pred = {}) {
    return static_cast<T*>(find([&](Node* n) {
      auto* t = dynamic_cast<T*>(n);
      return t && (!pred || pred(t));
    }));
  }

  // A texture of that size under `name`, so sprites of that file have a size without a file.
  static void addTexture(const std::string& name, int width, int height);

  // Draws one frame of the running scene.
  void drawFrame(Renderer& renderer);
  void drawFrame();

 private:
  std::unique_ptr<TempDir> data_;
  double target_ = 0;  // seconds asked for by advance()
  long long ticksDone_ = 0;
};

}  // namespace mew::test
