#pragma once
// Shared pieces of the juice chain's tests: a small table scene that opens the chain the way
// the eating scene does (a push from the middle of an action sequence that goes on after the
// pop), and a player that plays the chain through the game harness with touches only, reading
// every hint off the hint layer: it taps where a hint stands still, presses down along a hint
// whose hand is upright, and drags a tool from where a moving hint starts to where it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/Activity_View.h"
#include "scenes/food/FruitCutting_View.h"
#include "scenes/food/FruitMixing_View.h"
#include "scenes/food/JuiceMaking_View.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"

namespace juice_test {

using mew::Vec2;
constexpr float kTick = 1.0f / 60.0f;

// The scene under the chain: 0.2 s after it starts it pushes the first juice scene, then waits
// 1.5 s of its own running time and counts a resume, as the eating scene's juice step does.
class Table_Layer : public mew::Layer {
 public:
  static int alive;
  Table_Layer() { ++alive; }
  ~Table_Layer() override { --alive; }
  static mew::RefPtr<mew::Scene> createScene() {
    auto scene = mew::Scene::create();
    if (auto layer = mew::createNode<Table_Layer>()) scene->addChild(layer.get());
    return scene;
  }
  bool init() override {
    if (!mew::Layer::init()) return false;
    runAction(mew::Sequence({mew::DelayTime(0.2f), mew::CallFunc([this] {
                               ++pushes;
                               mew::Director::instance().pushScene(FruitCutting_View::createScene());
                             }),
                             mew::DelayTime(1.5f), mew::CallFunc([this] { ++resumed; })}));
    return true;
  }
  int pushes = 0;
  int resumed = 0;
};
inline int Table_Layer::alive = 0;

// What a hint shows: a hand in place (a tap) or moving from one point to another.
struct Hint {
  bool shown = false;
  bool moving = false;
  float rotation = 0;
  Vec2 from, to;
};

class Chain_Player {
 public:
  explicit Chain_Player(mew::test::GameHarness& game) : game(game) {}

  // Where the touches ("tap", "down", "move", "up" at a design point) and the waits go: straight
  // to the harness unless set, e.g. by a player that also writes the play down as a script.
  std::function<void(const std::string& kind, Vec2 at)> touch;
  std::function<void(float seconds)> wait;

  Activity_View* view() const { return game.layerAs<Activity_View>(); }
  Hand_Indication* hand() const {
    Activity_View* v = view();
    return v ? v->Hand() : nullptr;
  }
  bool handShown() const {
    Hand_Indication* h = hand();
    return h && h->getHand()->getOpacity() > 0 && h->getHand()->getPositionX() < Hand_Indication::kParkX;
  }
  // Waits until a hint shows on the running scene; false after `limit` seconds, or at once when
  // the table under the chain is running again.
  bool waitHint(float limit = 8) {
    for (float t = 0; t < limit; t += kTick) {
      if (handShown()) return true;
      if (game.layerAs<Table_Layer>()) return false;
      advance(kTick);
    }
    return handShown();
  }
  // Reads the hint that has just appeared: a hand standing still, or one moving along a line.
  // A moving hand covers its line in 60 ticks, so its start lies 60 steps of one tick back
  // from where it stops.
  Hint readHint() {
    Hint hint;
    if (!waitHint()) return hint;
    hint.shown = true;
    mew::Sprite* h = hand()->getHand();
    hint.rotation = h->getRotation();
    const Vec2 first = h->getPosition();
    advance(kTick);
    const Vec2 second = h->getPosition();
    if (first == second) {
      hint.from = hint.to = design(first);
      return hint;
    }
    hint.moving = true;
    const Vec2 step = second - first;
    Vec2 last = second;
    for (int i = 0; i < 90; ++i) {
      advance(kTick);
      if (h->getPosition() == last) break;
      last = h->getPosition();
    }
    Vec2 from = last - step * 60.0f;
    from = {std::round(from.x * 100) / 100, std::round(from.y * 100) / 100};
    hint.from = design(from);
    hint.to = design(last);
    return hint;
  }

  // A point of the scene's layer (where hints and props live) in design points of the view.
  Vec2 design(Vec2 local) const {
    Activity_View* v = view();
    return v ? v->convertToWorldSpace(local) : local;
  }

  // Where the scene shows the target of a held tool: a blinking hand, or (the apple knife) the
  // cut line that blinks and is not cut yet.
  bool heldTarget(Vec2& at) {
    if (auto* cut = game.layerAs<FruitCutting_View>(); cut && cut->Line_Show) {
      for (int j = 1; j <= FruitCutting_View::kCutLineCount; ++j) {
        mew::Sprite* line = cut->Line(j);
        if (line->isVisible() && line->getOpacity() == 255 && line->getNumberOfRunningActions() > 0) {
          at = design(line->getPosition());
          return true;
        }
      }
    }
    if (handShown()) {
      at = design(hand()->getHand()->getPosition());
      return true;
    }
    return false;
  }

  // Plays one hint (in design points): tap, press or drag. A drag goes from the hint's start along its line;
  // if the tool is still held at its end, on to the target the scene shows while the tool is held, and then
  // down into it (a tool hangs above the finger) until it is taken. True when the hint's action was taken by
  // the scene (the held tool was let go by it, or a tap acted).
  bool play(const Hint& hint) {
    Activity_View* v = view();
    if (!v) return false;
    const int step = v->Tool_Step;
    if (!hint.moving) {
      send("tap", hint.from);
      taps.push_back(hint.from);
      return true;
    }
    send("down", hint.from);
    starts.push_back(hint.from);
    if (!v->Tool_Held) {
      send("up", hint.from);
      return false;
    }
    Vec2 at = hint.from;
    auto moveTo = [&](Vec2 to, float seconds) {
      const int n = std::max(1, int(seconds * 60));
      const Vec2 from = at;
      for (int i = 1; i <= n && v->Tool_Held; ++i) {
        at = from + (to - from) * (float(i) / n);
        send("move", at);
      }
    };
    const bool press = hint.rotation == 0;  // the upright hand pressing a knife down
    moveTo(hint.to, press ? 0.3f : 0.6f);
    if (onHeld && v->Tool_Held) onHeld();
    Vec2 target;
    if (v->Tool_Held && !press) beyondHint.push_back(game.sceneClass() + " " + std::to_string(step));
    if (v->Tool_Held && !press && heldTarget(target)) moveTo(target, 0.3f);
    const Vec2 down = design({0, -10}) - design({0, 0});
    for (int i = 0; i < 30 && v->Tool_Held && !press; ++i) moveTo(at + down, kTick);
    const bool taken = !v->Tool_Held || v->Tool_Step != step;
    send("up", at);
    return taken;
  }

  // Plays the running scene's hints until its Tool_Step reaches `step` and the scene waits for
  // the player (a hint shows); false when a hint does not come or is not taken.
  bool playUntil(int step, int limit = 40) {
    for (int i = 0; i < limit; ++i) {
      Activity_View* v = view();
      if (!v) return false;
      if (!waitHint()) return false;
      if (view() != v) continue;  // the scene changed meanwhile
      if (v->Tool_Step >= step && !v->Tool_Held) return true;
      if (!play(readHint())) return false;
    }
    return false;
  }

  // Plays the chain from its running scene to the pop back to the scene that pushed it: every
  // hint in turn while the chain is on the stack. `onHint` is called before each hint is played,
  // with the scene's class when it is the first hint of that scene, and `played` after it. The
  // number of hints played; `failure` tells why the chain stopped short (empty when it popped).
  int playChain(const std::function<void(const std::string& newScene)>& onHint = {},
                const std::function<void()>& played = {}, int limit = 60) {
    auto& director = mew::Director::instance();
    const size_t depth = director.getSceneCount();
    std::string scene;
    int hints = 0;
    failure.clear();
    auto hintInChain = [&] {
      for (float t = 0; t < 10 && director.getSceneCount() == depth; t += kTick) {
        if (handShown()) return true;
        advance(kTick);
      }
      return director.getSceneCount() == depth && handShown();
    };
    while (director.getSceneCount() == depth && hints < limit) {
      if (!hintInChain()) break;
      const bool first = game.sceneClass() != scene;
      scene = game.sceneClass();
      const Hint hint = readHint();
      if (!hint.shown) break;
      if (onHint) onHint(first ? scene : std::string());
      const int step = view()->Tool_Step;
      if (!play(hint)) {
        failure = scene + " step " + std::to_string(step) + ": the hint from (" +
                  std::to_string(hint.from.x) + ", " + std::to_string(hint.from.y) + ") was not taken";
        return hints;
      }
      ++hints;
      if (played) played();
    }
    for (float t = 0; t < 6 && director.getSceneCount() == depth; t += kTick) advance(kTick);
    if (director.getSceneCount() == depth) failure = "the chain did not pop back, in " + scene;
    return hints;
  }

  mew::test::GameHarness& game;
  std::string failure;
  std::vector<Vec2> taps;
  std::vector<Vec2> starts;
  // The drags ("<scene> <step>") whose tool was still held at the end of the hint's line.
  std::vector<std::string> beyondHint;
  // Called once per drag with the tool still held at the hint's end (for screenshots).
  std::function<void()> onHeld;

 private:
  void send(const std::string& kind, Vec2 at) {
    if (touch) {
      touch(kind, at);
    } else if (kind == "tap") {
      game.tap(at);
    } else if (kind == "down") {
      game.down(at);
    } else if (kind == "move") {
      game.move(at);
    } else {
      game.up(at);
    }
  }
  void advance(float seconds) {
    if (wait) {
      wait(seconds);
    } else {
      game.advance(seconds);
    }
  }
};

// A finger put down at the first point and moved along the others, a few points per tick; lifted
// at the end unless told otherwise.
inline void Stroke(mew::test::GameHarness& game, const std::vector<Vec2>& points, bool lift = true) {
  if (points.empty()) return;
  game.down(points.front());
  Vec2 at = points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 from = at, to = points[i];
    const int n = std::max(1, int(std::ceil((to - from).length() / 8)));
    for (int k = 1; k <= n; ++k) {
      at = from + (to - from) * (float(k) / n);
      game.move(at);
    }
  }
  if (lift) game.up(at);
}

// Opens the table scene in the booted game; with `push`, lets it push the chain (the first juice
// scene is then running, at its time 0).
inline Table_Layer* Open_Table(mew::test::GameHarness& game, bool push = true) {
  game.advance(0.05f);
  Selected_Level = 3;
  mew::Director::instance().replaceScene(Table_Layer::createScene());
  game.advance(kTick);
  Table_Layer* table = game.layerAs<Table_Layer>();
  if (!table || !push) return table;
  for (int i = 0; i < 30 && !game.layerAs<FruitCutting_View>(); ++i) game.advance(kTick);
  return game.layerAs<FruitCutting_View>() ? table : nullptr;
}

}  // namespace juice_test
