#pragma once
// Plays the ironing scene (level 5's last scene) the way a child would, with touches only,
// through script commands: each crumpled cloth is dragged from its basket onto the board, the
// iron is taken from its stool and rubbed to and fro over the cloth until it is pressed, the
// cloth is tapped to fold it and dragged into the folded basket. Every touch lands where the
// running scene has its object. Each command runs at once through the harness and is also
// written down, so the same play can be saved as a script for the real executable (screenshot
// lines are only written).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/scene/Sprite.h"
#include "scenes/wardrobe/Iron_View.h"
#include "tests/support/GameHarness.h"

namespace ironing_test {

using mew::Rect;
using mew::Vec2;

class Player {
 public:
  explicit Player(mew::test::GameHarness& game) : game_(game) {}

  const std::string& script() const { return script_; }
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }
  // Tool_Step values seen, in order, without repeats.
  const std::vector<int>& steps() const { return steps_; }

  // ---- commands --------------------------------------------------------------------------
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
  }
  static std::string pt(Vec2 p) { return num(std::round(p.x * 10) / 10) + " " + num(std::round(p.y * 10) / 10); }
  void line(const std::string& text) {
    script_ += text + "\n";
    if (!game_.runScript(text) && failure_.empty()) failure_ = "command failed: " + text + ": " + game_.error();
    observe();
  }
  void comment(const std::string& text) { script_ += "# " + text + "\n"; }
  void shot(const std::string& file) {
    script_ += "shot " + file + "\n";
    // With a rendering harness the screenshot is also taken now, into `liveShots`.
    if (!liveShots.empty() && !game_.runScript("shot " + liveShots + file)) fail("shot " + file + ": " + game_.error());
  }
  std::string liveShots;  // a folder ending in '/', or "" to only write the shot lines
  void tap(Vec2 p) { line("tap " + pt(p)); }
  // Press at the first point, move every tick along the polyline for `seconds`, release.
  void path(float seconds, const std::vector<Vec2>& points) {
    std::string text = "path " + num(seconds);
    for (Vec2 p : points) text += " " + pt(p);
    line(text);
  }
  // Ticks until `ready` holds (at most `limit` seconds), then `settle` seconds more; written
  // down as one wait.
  bool until(const std::function<bool()>& ready, float limit, const std::string& what, float settle = 0.1f) {
    int ticks = 0;
    const int max = static_cast<int>(limit * 60);
    while (!ready() && ticks < max) {
      tick();
      ++ticks;
    }
    if (!ready()) {
      fail("timed out waiting for " + what);
      return false;
    }
    int extra = static_cast<int>(std::lround(settle * 60));
    for (int i = 0; i < extra; ++i) tick();
    if (ticks + extra > 0) script_ += "wait " + num((ticks + extra) / 60.0f) + "\n";
    return true;
  }

  // ---- the scene -------------------------------------------------------------------------
  Iron_View* view() const { return game_.layerAs<Iron_View>(); }
  Vec2 design(Vec2 layerPoint) const { return view()->convertToWorldSpace(layerPoint); }
  static Vec2 centreOf(const Rect& r) { return {r.midX(), r.midY()}; }
  bool hintShown() const {
    Hand_Indication* hand = view()->Hand();
    return hand && (hand->getArrow()->isVisible() || hand->getHand()->getOpacity() > 0);
  }
  // The step waits for the player: nothing held, nothing moving that blocks a touch, the hint
  // showing.
  bool idleAt(int step) const {
    Iron_View* v = view();
    if (!v || v->Tool_Step != step || v->Tool_Held) return false;
    if (Iron_View::Busy(v->Moving_Tool) || Iron_View::Busy(v->Crumpled_Basket) || Iron_View::Busy(v->Folded_Basket))
      return false;
    return hintShown();
  }
  bool waitIdle(int step) { return until([&] { return idleAt(step); }, 12, "step " + std::to_string(step)); }

  // The rub: the iron hangs from its bottom centre, so the finger moves to and fro about 80
  // points under the cloth's middle while the iron's body covers the cloth.
  std::vector<Vec2> stroke(Vec2 grip) const {
    std::vector<Vec2> points{design(grip), design({400, 470})};
    for (int i = 0; i < 12; ++i) points.push_back(design({i % 2 ? 400.0f : 240.0f, 450.0f + (i % 3) * 25.0f}));
    return points;
  }

  // One cloth, from its basket to the folded basket. With `shots`, screenshots named with
  // `prefix` at its start, halfway through the ironing and when it is folded.
  void playCloth(bool shots, const std::string& prefix) {
    Iron_View* v = view();
    const int n = v->Current_Cloth;
    const std::string name = "cloth " + std::to_string(n);
    comment(name + ": from the basket onto the board");
    if (!waitIdle(1)) return;
    if (shots) shot(prefix + "start.png");
    Vec2 pile{Iron_View::kBasketArea.midX(), Iron_View::kBasketArea.midY()};
    path(0.6f, {design(pile), design({320, 300}), design({319, 470})});
    if (view()->Tool_Step != 2) return fail(name + " did not land on the board");

    comment("the iron from its stool, rubbed to and fro over the cloth until it is pressed");
    if (!waitIdle(2)) return;
    if (shots) {
      // Half the ironing, the finger lifted (the iron goes back to its stool), a screenshot,
      // then the iron taken again: the cloth and the bar keep what was done.
      path(0.9f, stroke(centreOf(v->Iron->getBoundingBox())));
      if (!waitIdle(2)) return;
      shot(prefix + "ironing.png");
    }
    path(2.8f, stroke(centreOf(v->Iron->getBoundingBox())));
    if (view()->Tool_Step != 3) return fail(name + " was not pressed");

    comment("a tap folds it; the crumpled basket goes down, the folded basket comes up");
    if (!waitIdle(3)) return;
    tap(design(v->Pressed_Cloth->getPosition()));
    if (!waitIdle(4)) return;
    if (shots) shot(prefix + "folded.png");
    comment("the folded cloth into the folded basket");
    path(0.6f, {design(v->Pressed_Cloth->getPosition()), design({318, 300}), design({316, 100})});
    if (view()->Current_Cloth != n + 1) return fail(name + " did not reach the basket");
  }

  // All ten clothes, with screenshots of the first and the sixth when `shots`.
  void playScene(const std::string& prefix, bool shots = true) {
    if (!view()) return fail("no ironing scene");
    for (int n = 1; n <= Iron_View::kClothCount && ok(); ++n)
      playCloth(shots && (n == 1 || n == 6), prefix + (n == 1 ? "" : "cloth6_"));
  }

  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

 private:
  void tick() {
    game_.advance(1.0f / 60.0f);
    observe();
  }
  void observe() {
    Iron_View* v = view();
    if (v && (steps_.empty() || steps_.back() != v->Tool_Step)) steps_.push_back(v->Tool_Step);
  }

  mew::test::GameHarness& game_;
  std::string script_;
  std::string failure_;
  std::vector<int> steps_;
};

}  // namespace ironing_test
