/*
 * Drives the engine's shared objects by hand: the Director's clock moves when run(), ticks(),
 * advance() or path() calls tick(), and touches and keys go straight to its event dispatcher.
 * ticks() and advance() share a tick count and a target time, and path() steps through ticks(), so
 * they can be mixed freely. Look-ups walk the live node tree afresh on each call. As the state is
 * shared, a second Harness alive at the same time would reset the first one's.
 */
#include "tests/support/Harness.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace mew::test {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : data_(std::make_unique<TempDir>("harness")) {
  Director::instance().reset();
  TextureCache::shared().clear();
  Random::shared().seed(options.seed);
  seedArc4random(options.seed);
  if (options.isolateStorage) {
    FileUtils::shared().setWritablePath(data_->path());
    UserDefault::shared().setFile("");
  }
}

// data_ is destroyed after this body, so the writable path has already left the scratch directory
// when its TempDir goes.
Harness::~Harness() {
  Director::instance().reset();
  TextureCache::shared().clear();
  UserDefault::shared().setWriteObserver({});
  UserDefault::shared().setFile("");
  FileUtils::shared().setWritablePath("");
}

Director& Harness::director() { return Director::instance(); }
EventDispatcher& Harness::dispatcher() { return *Director::instance().getEventDispatcher(); }
Scene* Harness::scene() { return Director::instance().getRunningScene(); }

void Harness::run(RefPtr<Scene> scene) {
  director().runWithScene(std::move(scene));
  // This zero tick bypasses ticksDone_, so it uses up none of the time asked of advance().
  director().tick(0);
}

void Harness::ticks(int count) {
  for (int i = 0; i < count; ++i) {
    director().tick(kTick);
    ++ticksDone_;
  }
  // Raises the target to the time already run; otherwise advance(0.5) after ticks(30) would find
  // its 30 ticks done and run none. max keeps the target from moving backwards.
  target_ = std::max(target_, ticksDone_ * double(kTick));
}

void Harness::advance(float seconds) {
  // The target keeps the unrounded sum: advance(0.005) is 0.3 of a tick and runs none, a second
  // call makes 0.6 and runs one.
  target_ += seconds;
  // Half a tick of tolerance: 0.5 s is 30 ticks, not 29 or 31 by rounding.
  long long wanted = std::llround(std::floor(target_ / kTick + 0.5));
  while (ticksDone_ < wanted) {
    director().tick(kTick);
    ++ticksDone_;
  }
}

double Harness::now() const { return Director::instance().getTotalTime(); }

void Harness::touchDown(Vec2 p, int id) { dispatcher().dispatchTouchBegan(id, p); }
void Harness::touchMove(Vec2 p, int id) { dispatcher().dispatchTouchMoved(id, p); }
void Harness::touchUp(Vec2 p, int id) { dispatcher().dispatchTouchEnded(id, p); }
void Harness::touchCancel(Vec2 p, int id) { dispatcher().dispatchTouchCancelled(id, p); }

void Harness::tap(Vec2 p, int id) {
  touchDown(p, id);
  touchUp(p, id);
}

Vec2 Harness::centerOf(const Node* node) {
  Size s = node->getContentSize();
  return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

void Harness::drag(Vec2 from, Vec2 to, float seconds, int id) { path(seconds, {from, to}, id); }

void Harness::path(float seconds, const std::vector<Vec2>& points, int id) {
  if (points.empty()) return;
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
  // Walks the segments, using up `distance` on the way: for (0,0), (30,0), (30,10) a distance of
  // 35 leaves 5 on the second segment, giving (30,5). Repeated points have len 0 and are skipped,
  // which avoids dividing by zero.
  auto at = [&](float distance) {
    for (size_t i = 1; i < points.size(); ++i) {
      float len = points[i].distance(points[i - 1]);
      if (distance <= len && len > 0) return points[i - 1] + (points[i] - points[i - 1]) * (distance / len);
      distance -= len;
    }
    return points.back();
  };
  int steps = std::max(1, static_cast<int>(std::lround(seconds / kTick)));
  touchDown(points.front(), id);
  for (int k = 1; k <= steps; ++k) {
    ticks(1);
    // The last move takes the end point itself, so rounding in the distances cannot make it miss.
    touchMove(k == steps ? points.back() : at(total * k / steps), id);
  }
  touchUp(points.back(), id);
}

void Harness::keyDown(KeyCode code) { dispatcher().dispatchKey(code, true); }
void Harness::keyUp(KeyCode code) { dispatcher().dispatchKey(code, false); }
void Harness::key(KeyCode code) {
  keyDown(code);
  keyUp(code);
}

namespace {
// Visits a node before its children; true from `visit` ends the whole walk. A null start, such as
// no running scene, counts as no match.
bool walk(Node* node, const std::function<bool(Node*)>& visit) {
  if (!node) return false;
  if (visit(node)) return true;
  for (const auto& child : node->getChildren())
    if (walk(child.get(), visit)) return true;
  return false;
}
}  // namespace

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& pred) {
  std::vector<Node*> out;
  auto collect = [&](Node* n) {
    if (pred(n)) out.push_back(n);
    // False keeps the walk going through the whole tree.
    return false;
  };
  walk(scene(), collect);
  walk(director().getNotificationNode(), collect);
  return out;
}

Node* Harness::find(const std::function<bool(Node*)>& pred) {
  Node* found = nullptr;
  auto first = [&](Node* n) {
    if (!pred(n)) return false;
    found = n;
    return true;
  };
  if (!walk(scene(), first)) walk(director().getNotificationNode(), first);
  return found;
}

Node* Harness::findByName(const std::string& name) {
  return find([&](Node* n) { return n->getName() == name; });
}

Node* Harness::findByTag(int tag) {
  return find([&](Node* n) { return n->getTag() == tag; });
}

// Call it once the Harness exists, as the constructor clears this cache.
void Harness::addTexture(const std::string& name, int width, int height) {
  TextureCache::shared().add(name, make<Texture>(name, width, height));
}

void Harness::drawFrame(Renderer& renderer) {
  renderer.beginFrame({0, 0, 0, 255});
  director().drawScene(renderer);
  renderer.endFrame();
}

void Harness::drawFrame() {
  NullRenderer renderer;
  drawFrame(renderer);
}

}  // namespace mew::test
