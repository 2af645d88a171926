#pragma once
// Plays the bedtime scene (level 7) the way a child would, with touches only, through script
// commands: every item is dragged along a real path to where the running scene says its target
// is, every tap lands where the running scene has its object (the mosquitoes where they fly at
// that moment).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/care/Sleeping_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Script_Player.h"

namespace sleeping_test {

using mew::Rect;
using mew::Vec2;

class Player : public mew::test::Script_Player<Sleeping_View> {
 public:
  explicit Player(mew::test::GameHarness& game)
      : Script_Player(game, mew::test::Script_Numbers::Tenths, 0.1f) {}

  // Every drag starts and every tap lands exactly where the scene's hint points, instead of on
  // the object's centre; each such point is kept with its step.
  bool atHints = false;
  struct Hinted {
    int step;
    Vec2 at;
  };
  std::vector<Hinted> hinted;
  // The point to touch for the step's object: its hint's point with `atHints`, else `centre`.
  Vec2 touchPoint(Vec2 centre, bool stroke = false) {
    if (!atHints) return centre;
    Vec2 at;
    if (!hintStart(at, stroke)) return centre;
    hinted.push_back({view()->Tool_Step, at});
    return at;
  }

  // ---- the scene -------------------------------------------------------------------------
  // The step waits for the player: touch on, nothing held, the tool and the bar at rest, and
  // (except while the mosquitoes fly) a hint showing.
  bool idleAt(int step) const {
    Sleeping_View* v = view();
    if (!v || v->Tool_Step != step || !touchOn() || v->Tool_Held) return false;
    if (v->Moving_Tool->getNumberOfRunningActions() || v->Progress_Back->getNumberOfRunningActions())
      return false;
    return step == 4 || hintShown();
  }
  bool waitIdle(int step) {
    return until([&] { return idleAt(step); }, 12, "step " + std::to_string(step));
  }

  // From start-up to the bedtime scene through the main screen and the level screen, whose
  // list is scrolled (along the left margin) until level 7's thumbnail shows.
  void toLevelSeven() {
    comment("start-up, loading, the main screen");
    until([&] { return running<MainScreen>(); }, 120, "the main screen", 3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) return fail("no main screen");
    tap(centre(main->getPlayButton()));
    comment("the level screen: its intro, then the list scrolled up to level 7's thumbnail");
    until([&] { return running<LevelScreen>(); }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) return fail("no level screen");
    for (int i = 0; i < 4 && centre(levels->getThumbnail(7)).y < 150; ++i) {
      line("drag 30 300 30 800 0.8");
      until([] { return true; }, 1, "", 2.0f);
    }
    shot("level7_levels.png");
    tap(centre(levels->getThumbnail(7)));
    until([&] { return running<Sleeping_View>(); }, 10, "the bedtime scene", 0.1f);
    line("expect-scene Sleeping_View");
  }

  // Takes the item at `from` (layer point) and drags it over `to`, through a point up and
  // over as a child would, then lifts the finger there.
  void dragItem(Vec2 from, Vec2 to, float seconds = 0.6f) {
    down(design(from));
    Vec2 mid = (from + to) * 0.5f + Vec2(0, 80);
    path(seconds, {design(from), design(mid), design(to)});
    up(design(to));
  }

  // The number (1 to 4) of the piece the step's arrow points at: the first one still lying on
  // the floor (its partner in the box or bin still untagged), as the scene picks it.
  static int lowestLeft(mew::Sprite* const (&floor)[4], mew::Sprite* const (&tagged)[4]) {
    for (int k = 0; k < 4; ++k)
      if (tagged[k]->getTag() == -1 && floor[k]->isVisible()) return k + 1;
    return 1;
  }

  // Plays the scene from its first step to the level-complete popup. `order` is the order in
  // which the trash pieces and toys are taken (numbers 1 to 4); shots get `prefix`.
  void playScene(const std::vector<int>& order = {1, 2, 3, 4}, const std::string& prefix = "") {
    Sleeping_View* v = view();
    if (!v) return fail("no sleeping scene");
    comment("step 0: the four pieces of trash into the dustbin (the piece hangs 30 points over the finger)");
    for (size_t i = 0; i < order.size() && ok(); ++i) {
      if (!waitIdle(0)) return;
      if (i == 0) shot(prefix + "start.png");
      int k = order[i];
      if (atHints) k = lowestLeft(v->Floor_Trash, v->Bin_Trash);
      dragItem(touchPoint(v->Floor_Trash[k - 1]->getPosition()), {520, 205});
    }
    comment("step 1: the four toys into the toy box");
    for (size_t i = 0; i < order.size() && ok(); ++i) {
      if (!waitIdle(1)) return;
      int k = order[i];
      if (atHints) k = lowestLeft(v->Floor_Toy, v->Floor_Toy);
      dragItem(touchPoint(v->Floor_Toy[k - 1]->getPosition()), {500, 235});
      if (i == 1) shot(prefix + "toys.png");
    }
    comment("step 2: the pillow onto its place on the bed");
    if (!waitIdle(2)) return;
    Vec2 pillow = touchPoint(v->Pillow_Thumb->getPosition(), true);
    down(design(pillow));
    path(0.6f, {design(pillow), design({200, 520}), design(v->Pillow_Set->getPosition())});
    up(design(v->Pillow_Set->getPosition()));
    comment("step 3: the cleaner, rubbed over the dirt patch until the bar is full");
    if (!waitIdle(3)) return;
    Vec2 grip = touchPoint(centreOf(v->Cleaner->getBoundingBox()));
    down(design(grip));
    // The rub rectangle lies 25 points in from the lower left corner of the held cleaner, whose
    // anchor (0.5, 0.6) is under the finger: aim it at the dirt's centre.
    Rect box = v->Moving_Tool->getBoundingBox();
    Vec2 offset = Vec2(box.minX() + 75, box.minY() + 50) - v->Touch_Location;
    Vec2 aim = v->Floor_Dirt->getPosition() - offset;
    std::vector<Vec2> scrub{design(grip), design(aim)};
    for (int i = 0; i < 40; ++i)
      scrub.push_back(design(aim + Vec2(i % 2 ? 40.0f : -40.0f, (i % 4) < 2 ? 10.0f : -10.0f)));
    path(1.6f, scrub);
    path(1.6f, scrub);
    shot(prefix + "mopped.png");
    up(design(aim));
    comment("step 4: swat the three mosquitoes where they fly (touch is off for 1 s after each)");
    if (!until([&] { return view()->Tool_Step == 4 && touchOn() && view()->Mosquito[2]->getScale() > 0; }, 12,
               "the mosquitoes"))
      return;
    for (int k = 0; k < 3 && ok(); ++k) {
      if (!until([&] { return touchOn(); }, 3, "touch after a swat", 0.3f)) return;
      if (k == 1) shot(prefix + "mosquitoes.png");
      tap(design(view()->Mosquito[k]->getPosition()));
    }
    comment("step 5: the radio");
    if (!waitIdle(5)) return;
    tap(design(touchPoint(v->Radio->getPosition())));
    comment("step 6: the curtain (below its middle, clear of the panel's corner)");
    if (!waitIdle(6)) return;
    tap(design(touchPoint(v->Curtain->getPosition() + Vec2(-60, -150))));
    comment("step 7: the kitten, who has come in");
    if (!waitIdle(7)) return;
    tap(design(touchPoint(centreOf(v->Kitten_Box()))));
    comment("step 8: the blanket");
    if (!waitIdle(8)) return;
    shot(prefix + "in_bed.png");
    tap(design(touchPoint(v->Blanket->getPosition())));
    comment("step 9: the lamp");
    if (!waitIdle(9)) return;
    tap(design(touchPoint(v->Lamp->getPosition())));
    until([&] { return view()->Black_Screen->getOpacity() == 255; }, 3, "the dark", 0.5f);
    shot(prefix + "dark.png");
    comment("the snore, then the level-complete popup");
    until([&] { return SLPNGV_STN && SLPNGV_STN->getLevelCompleteOpen() == 1; }, 10,
          "the level-complete popup", 0.6f);
    shot(prefix + "popup.png");
  }
};

}  // namespace sleeping_test
