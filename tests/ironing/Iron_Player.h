#pragma once
// Plays the ironing scene (level 5's last scene) the way a child would, with touches only,
// through script commands: each crumpled cloth is dragged from its basket onto the board, the
// iron is taken from its stool and rubbed to and fro over the cloth until it is pressed, the
// cloth is tapped to fold it and dragged into the folded basket. Every touch lands where the
// running scene has its object.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/scene/Sprite.h"
#include "scenes/wardrobe/Iron_View.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Script_Player.h"

namespace ironing_test {

using mew::Rect;
using mew::Vec2;

class Player : public mew::test::Script_Player<Iron_View> {
 public:
  explicit Player(mew::test::GameHarness& game)
      : Script_Player(game, mew::test::Script_Numbers::Tenths, 0.1f) {}

  // Every drag starts and every tap lands exactly where the scene's hint points (a moving
  // hand where its stroke begins, the arrow's tip) instead of on the object; the steps so
  // played are kept.
  bool atHints = false;
  std::vector<int> hintedSteps;
  Vec2 touchPoint(Vec2 usual, bool stroke) {
    if (!atHints) return usual;
    Vec2 at;
    if (!hintStart(at, stroke)) return usual;
    hintedSteps.push_back(view()->Tool_Step);
    return at;
  }

  // ---- the scene -------------------------------------------------------------------------
  // The step waits for the player: nothing held, nothing moving that blocks a touch, the hint
  // showing.
  bool idleAt(int step) const {
    Iron_View* v = view();
    if (!v || v->Tool_Step != step || v->Tool_Held) return false;
    if (Iron_View::Busy(v->Moving_Tool) || Iron_View::Busy(v->Crumpled_Basket) ||
        Iron_View::Busy(v->Folded_Basket))
      return false;
    return hintShown();
  }
  bool waitIdle(int step) {
    return until([&] { return idleAt(step); }, 12, "step " + std::to_string(step));
  }

  // The rub: the iron hangs from its bottom centre, so the finger moves to and fro about 80
  // points under the cloth's middle while the iron's body covers the cloth.
  std::vector<Vec2> stroke(Vec2 grip) const {
    std::vector<Vec2> points{design(grip), design({400, 470})};
    for (int i = 0; i < 12; ++i)
      points.push_back(design({i % 2 ? 400.0f : 240.0f, 450.0f + (i % 3) * 25.0f}));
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
    Vec2 pile = touchPoint({Iron_View::kBasketArea.midX(), Iron_View::kBasketArea.midY()}, true);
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
    path(2.8f, stroke(touchPoint(centreOf(v->Iron->getBoundingBox()), true)));
    if (view()->Tool_Step != 3) return fail(name + " was not pressed");

    comment("a tap folds it; the crumpled basket goes down, the folded basket comes up");
    if (!waitIdle(3)) return;
    tap(design(touchPoint(v->Pressed_Cloth->getPosition(), false)));
    if (!waitIdle(4)) return;
    if (shots) shot(prefix + "folded.png");
    comment("the folded cloth into the folded basket");
    const Vec2 folded = touchPoint(v->Pressed_Cloth->getPosition(), true);
    path(0.6f, {design(folded), design({318, 300}), design({316, 100})});
    if (view()->Current_Cloth != n + 1) return fail(name + " did not reach the basket");
  }

  // All ten clothes, with screenshots of the first and the sixth when `shots`.
  void playScene(const std::string& prefix, bool shots = true) {
    if (!view()) return fail("no ironing scene");
    for (int n = 1; n <= Iron_View::kClothCount && ok(); ++n)
      playCloth(shots && (n == 1 || n == 6), prefix + (n == 1 ? "" : "cloth6_"));
  }
};

}  // namespace ironing_test
