#pragma once
// Plays level 2 the way a child would, through script commands: from start-up to the main
// screen, the level screen's thumbnail of level 2, then every tool of the care scene dragged
// along real paths to where the running scene says its target is, to the level-complete popup.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/care/Care_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Script_Player.h"

namespace care_test {

using mew::Rect;
using mew::Vec2;

class Walker : public mew::test::Script_Player<Care_View> {
 public:
  explicit Walker(mew::test::GameHarness& game)
      : Script_Player(game, mew::test::Script_Numbers::Fixed, 0.2f) {}

  // Every drag starts exactly where the scene's hint starts (a moving hand where its stroke
  // begins, the arrow's tip) instead of on the tool's centre; the steps so played are kept.
  bool atHints = false;
  std::vector<int> hintedSteps;
  Vec2 startAt(Vec2 centre) {
    if (!atHints) return centre;
    Hand_Indication* hand = care()->Hand();
    Vec2 at;
    if (!hintStart(at, hand && hand->getHand()->getOpacity() > 0)) return centre;
    hintedSteps.push_back(care()->Tool_Step);
    return at;
  }

  // The trace's length just before the level screen's thumbnail was tapped.
  size_t careTraceStart() const { return careTraceStart_; }

  // ---- the game --------------------------------------------------------------------------
  Care_View* care() const { return view(); }
  // The step is waiting for the player: its tray tool rests, touch is on.
  bool idleAt(int step, const mew::Node* tool) const {
    Care_View* c = care();
    return c && c->Tool_Step == step && touchOn() && !c->Tool_Held && tool->isVisible() &&
           tool->getNumberOfRunningActions() == 0 && c->Moving_Tool->getNumberOfRunningActions() == 0 &&
           c->Progress_Back->getNumberOfRunningActions() == 0 && hintShown();
  }

  // From start-up to the care scene through the main and level screens.
  void toLevelTwo() {
    comment("start-up, loading, the main screen (the host has no interstitial ready)");
    line("host interstitial NO");
    until([&] { return runningAlone<MainScreen>(); }, 120, "the main screen", 3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) {
      fail("no main screen");
      return;
    }
    tap(centre(main->getPlayButton()));
    comment("the level screen: wait for its intro, then the thumbnail of level 2");
    until([&] { return runningAlone<LevelScreen>(); }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) {
      fail("no level screen");
      return;
    }
    careTraceStart_ = game_.traceLines().size();
    tap(centre(levels->getThumbnail(2)));
    until([&] { return runningAlone<Care_View>(); }, 10, "the care scene", 0.1f);
    line("expect-scene Care_View");
  }

  // Takes `tool` from the tray and drags it so that the point `probe` of the held tool (a
  // function of its bounding box) travels through `goals` (scene points), over `seconds`.
  void dragTool(mew::Node* tool, const std::function<Vec2(const Rect&)>& probe,
                const std::vector<Vec2>& goals, float seconds) {
    Care_View* c = care();
    Vec2 start = startAt(c->convertToNodeSpace(centre(tool)));
    down(design(start));
    Vec2 offset = probe(c->Moving_Tool->getBoundingBox()) - c->Touch_Location;
    std::vector<Vec2> points{design(start)};
    // A child's way: up and over first, then to each goal.
    Vec2 first = goals.front() - offset;
    points.push_back(design((start + first) * 0.5f + Vec2(0, 60)));
    for (Vec2 g : goals) points.push_back(design(g - offset));
    path(seconds, points);
  }
  // The same for the bowl, which is dragged itself (its centre follows the finger).
  void dragBowl(Vec2 goalMinXMidY) {
    Care_View* c = care();
    Vec2 start = startAt(c->Food_Bowl->getPosition());
    down(design(start));
    Rect box = c->Food_Bowl->getBoundingBox();
    Vec2 offset = Vec2(box.minX(), box.midY()) - c->Food_Bowl->getPosition();
    Vec2 goal = goalMinXMidY - offset;
    path(1.2f, {design(start), design((start + goal) * 0.5f + Vec2(-30, 40)), design(goal)});
  }
  // Back-and-forth strokes of `amplitude` around `at`, `count` of them.
  static std::vector<Vec2> zigzag(Vec2 at, Vec2 amplitude, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) out.push_back(at + amplitude * (i % 2 ? 1.0f : -1.0f));
    return out;
  }

  static Vec2 leftMiddle(const Rect& r) { return {r.minX(), r.midY()}; }
  static Vec2 middle(const Rect& r) { return {r.midX(), r.midY()}; }
  static Vec2 bottomMiddle(const Rect& r) { return {r.midX(), r.minY()}; }

  // The whole scene, from its first hint to the open level-complete popup. `shots` adds the
  // screenshot lines (with this prefix) to the script.
  void playCareScene(const std::string& shots) {
    auto takeShot = [&](const char* name) {
      if (!shots.empty()) shot(shots + name + ".png");
    };
    Care_View* c = care();
    if (!c) {
      fail("the care scene is not running");
      return;
    }
    comment("0: the dirty diaper into the dustbin");
    if (!until([&] { return idleAt(0, care()->Diaper_Area); }, 5, "step 0")) return;
    takeShot("start");
    dragTool(c->Diaper_Area, middle, {{520, 260}}, 1.0f);

    comment("1: the clean diaper onto the kitten");
    if (!until([&] { return idleAt(1, care()->New_Diaper_Thumb); }, 6, "step 1")) return;
    dragTool(c->New_Diaper_Thumb, middle, {middle(c->Diaper_Area->getBoundingBox())}, 1.0f);

    comment("2: rub the nose with the towel until the bar is full");
    if (!until([&] { return idleAt(2, care()->Towel_Thumb); }, 6, "step 2")) return;
    {
      Vec2 nose = middle(c->Nose_Area->getBoundingBox());
      std::vector<Vec2> strokes = zigzag(nose, {14, 3}, 70);
      // The first strokes one move at a time (a screenshot mid-rub), then the rest in one go.
      Vec2 from = startAt(c->convertToNodeSpace(centre(c->Towel_Thumb)));
      down(design(from));
      for (int j = 1; j <= 8; ++j) line("move " + pt(design(from + (strokes[0] - from) * (j / 8.0f))));
      for (int i = 0; i < 24; ++i) line("move " + pt(design(strokes[i])));
      takeShot("towel");
      std::vector<Vec2> rest{design(strokes[23])};
      for (size_t i = 24; i < strokes.size(); ++i) rest.push_back(design(strokes[i]));
      line("path 1.6 " + join(rest));
    }

    comment("3: the thermometer to the mouth");
    if (!until([&] { return idleAt(3, care()->Thermometer_Thumb); }, 6, "step 3")) return;
    dragTool(c->Thermometer_Thumb, leftMiddle, {{278, 597}}, 1.0f);
    wait(1.6f);
    takeShot("thermometer");

    comment("4: cream on each wound, in the hint's order");
    if (!until([&] { return idleAt(4, care()->Cream_Thumb); }, 6, "step 4")) return;
    {
      std::vector<Vec2> goals;
      for (mew::Sprite* spot : c->Wound_Spot) goals.push_back(spot->getPosition() + Vec2(-4, 0));
      dragTool(c->Cream_Thumb, leftMiddle, goals, 2.0f);
    }

    comment("5: the powder over the kitten");
    if (!until([&] { return idleAt(5, care()->Powder_Thumb); }, 6, "step 5")) return;
    dragTool(c->Powder_Thumb, middle, {{240, 410}}, 1.0f);

    for (int paw = 0; paw < 2; ++paw) {
      int look = paw == 0 ? 6 : 12, cut = paw == 0 ? 10 : 14, file = paw == 0 ? 11 : 15;
      comment(std::string(paw == 0 ? "left" : "right") + " paw: the magnifier, the cutter, the file");
      if (!until([&] { return idleAt(look, care()->Magnifier_Thumb); }, 8, "the magnifier")) return;
      dragTool(c->Magnifier_Thumb, leftMiddle, {paw == 0 ? Vec2(125, 365) : Vec2(450, 365)}, 1.0f);
      if (!until([&] { return idleAt(cut, care()->Nail_Cutter_Thumb); }, 6, "the cutter")) return;
      if (paw == 0) takeShot("nail_popup");
      {
        std::vector<Vec2> goals;
        for (int k = 0; k < 4; ++k) {
          Rect nail = c->Compute_Nail_Rect(k);
          goals.push_back({nail.midX() - 40, nail.midY() - 5});
        }
        dragTool(c->Nail_Cutter_Thumb, leftMiddle, goals, 2.0f);
      }
      if (!until([&] { return idleAt(file, care()->Nail_Trimmer_Thumb); }, 6, "the file")) return;
      {
        std::vector<Vec2> goals;
        for (int k = 0; k < 4; ++k) {
          Rect nail = c->Compute_Nail_Rect(k);
          for (Vec2 p : zigzag({nail.midX() - 10, nail.midY() - 35}, {0, 5}, 44)) goals.push_back(p);
        }
        dragTool(c->Nail_Trimmer_Thumb, leftMiddle, goals, 9.0f);
      }
    }

    comment("16: a kiss on the face");
    if (!until([&] { return idleAt(16, care()->Lips_Thumb); }, 8, "the lips")) return;
    dragTool(c->Lips_Thumb, bottomMiddle, {{334, 600}}, 1.0f);

    comment("17: pour the food into the bowl");
    if (!until([&] { return idleAt(17, care()->Food_Packet); }, 6, "the packet")) return;
    dragTool(c->Food_Packet, middle, {{190, 375}}, 1.0f);
    wait(0.6f);
    takeShot("feeding");

    comment("18: the bowl to the mouth");
    if (!until([&] { return idleAt(18, care()->Food_Bowl); }, 6, "the bowl")) return;
    dragBowl({290, 595});

    comment("the kitten jumps; the level-complete popup opens");
    if (!until([&] { return care() && care()->STN()->getLevelCompleteOpen() == 1; }, 12, "the popup")) return;
    until(
        [&] {
          mew::Sprite* next = care()->STN()->getNextButton();
          return next->getScale() > 1.19f && next->getNumberOfRunningActions() == 0;
        },
        4, "the buttons", 0.3f);
    takeShot("popup");
  }

  void tapButton(mew::Node* button) { tap(centre(button)); }

 private:
  size_t careTraceStart_ = 0;
};

}  // namespace care_test
