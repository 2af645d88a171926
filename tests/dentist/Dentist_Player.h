#pragma once
// Plays the dentist scene (level 6) the way a child would, with touches only, through script
// commands. Every drag starts exactly where the scene's hint starts (a tool's thumb, the bad
// tooth, the brush) and every tap lands where the hint blinks (the mouth) or where a germ is
// at that moment; the held tool is then led so that its working end reaches the target the
// hint points at. Each command runs at once through the harness and is also written down, so
// the same play can be saved as a script for the real executable (screenshot lines are only
// written).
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
#include "scenes/care/CatDentist_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Script_Player.h"

namespace dentist_test {

using mew::Rect;
using mew::Vec2;

class Player : public mew::test::Script_Player<CatDentist_View> {
 public:
  explicit Player(mew::test::GameHarness& game)
      : Script_Player(game, mew::test::Script_Numbers::Short, 0.1f) {}

  // Every hint a drag or tap started from: the step, the hint and the point used.
  struct Start {
    int step;
    CatDentist_View::Hint_Record hint;
    Vec2 at;
  };
  const std::vector<Start>& starts() const { return starts_; }
  // The trace's length just before the level screen's thumbnail was tapped.
  size_t traceStart() const { return traceStart_; }

  // ---- commands --------------------------------------------------------------------------
  // Screenshot lines are written only once the play has a shot prefix.
  void shot(const std::string& file) {
    if (!prefix_.empty()) Script_Player::shot(prefix_ + file + ".png");
  }

  // ---- the scene -------------------------------------------------------------------------
  bool hintShown() const {
    Hand_Indication* hand = view()->Hand();
    return !view()->Last_Hint().kind.empty() && hand &&
           hand->getHand()->getPositionX() < Hand_Indication::kParkX - 1;
  }
  // The step waits for the player: touch on, nothing held or moving, and its hint showing.
  bool idleAt(int step) const {
    CatDentist_View* v = view();
    if (!v || v->Tool_Step != step || !touchOn() || v->Tool_Held) return false;
    if (v->Moving_Tool->getNumberOfRunningActions() || v->Tool_Plate->getNumberOfRunningActions() ||
        v->Progress_Back->getNumberOfRunningActions())
      return false;
    return hintShown();
  }
  bool waitIdle(int step) {
    return until([&] { return idleAt(step); }, 15, "step " + std::to_string(step));
  }

  // The point where the current hint starts, noted for the checks.
  Vec2 hintStart() {
    CatDentist_View* v = view();
    starts_.push_back({v->Tool_Step, v->Last_Hint(), v->Last_Hint().from});
    return v->Last_Hint().from;
  }

  // A path from the hint's start that brings the finger to each of `stops` in turn and rubs
  // there (small strokes) for the given number of ticks, at a steady speed, then lifts.
  void rubFrom(Vec2 start, const std::vector<std::pair<Vec2, int>>& stops, Vec2 stroke = {6, 0}) {
    const float speed = 6;  // points per tick
    std::vector<Vec2> points{start};
    for (const auto& [at, ticks] : stops) {
      points.push_back(at);
      for (int i = 0; i < ticks / 2; ++i) points.push_back(at + stroke * (i % 2 ? -1.0f : 1.0f));
    }
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).length();
    std::vector<Vec2> shown;
    for (Vec2 p : points) shown.push_back(design(p));
    path(std::max(0.1f, length / speed / 60), shown);
  }
  // A drag from the hint's start over a point up and over, to `to`, then a short rest there.
  void dragTo(Vec2 start, Vec2 to, float seconds = 0.8f) {
    Vec2 mid = (start + to) * 0.5f + Vec2(40, 60);
    path(seconds, {design(start), design(mid), design(to), design(to + Vec2(2, 0)), design(to)});
  }

  // From start-up to the dentist through the main screen and the level screen.
  void toLevelSix() {
    comment("start-up, loading, the main screen (the host has no interstitial ready)");
    line("host interstitial NO");
    until([&] { return running<MainScreen>(); }, 120, "the main screen", 3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) return fail("no main screen");
    tap(centre(main->getPlayButton()));
    comment("the level screen: its intro, then the thumbnail of level 6");
    until([&] { return running<LevelScreen>(); }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) return fail("no level screen");
    traceStart_ = game_.traceLines().size();
    tap(centre(levels->getThumbnail(6)));
    until([&] { return running<CatDentist_View>(); }, 10, "the dentist scene", 0.1f);
    line("expect-scene CatDentist_View");
  }

  // The whole scene, from the zoom to the open level-complete popup. Screenshots get `prefix`
  // (none without one).
  void playScene(const std::string& prefix = "") {
    prefix_ = prefix;
    CatDentist_View* v = view();
    if (!v) return fail("no dentist scene");
    const float s = Item_Scale;
    auto size = [s](const mew::Sprite* sprite) {
      mew::Size c = sprite->getContentSize();
      return Vec2(c.width * s, c.height * s);
    };

    comment("step 0: tap the mouth where the hand blinks");
    if (!waitIdle(0)) return;
    shot("zoom");
    tap(hintStart());
    if (!until([&] { return idleAt(1); }, 6, "the close-up")) return;
    shot("closeup");

    comment("step 1: the tongue cleaner laid on the tongue, then scrubbed up and down");
    dragTo(hintStart(), {294, 344});
    if (!until([&] { return view()->Tongue_Cleaner->getTag() == 1 && touchOn(); }, 2, "the laid cleaner",
               0.6f))
      return;
    path(0.5f, {design({310, 350}), design({310, 330}), design({310, 350})});
    shot("tongue");
    {
      std::vector<Vec2> scrub{design({310, 340})};
      for (int i = 0; i < 90; ++i) scrub.push_back(design({310, i % 2 ? 300.0f : 365.0f}));
      path(3.2f, scrub);
    }

    // The rubbing steps: the finger goes where the tool's tip meets each target in turn.
    auto rubTargets = [&](mew::Sprite* const* targets, int count, Vec2 tip, int ticks, Vec2 stroke = {6, 0}) {
      std::vector<std::pair<Vec2, int>> stops;
      for (int k = 0; k < count; ++k) stops.push_back({v->Scene_Position(targets[k]) - tip, ticks});
      stops.back().second += 12;  // the move after the last rub's bar animation completes the step
      rubFrom(hintStart(), stops, stroke);
    };
    comment("step 2: the spot remover over the four black spots (its tip 180 left, 220 up of the finger)");
    if (!waitIdle(2)) return;
    rubTargets(v->Black_Spot, CatDentist_View::kSpots, {-180, 220}, 17 * 3 + 6);
    shot("spots");

    comment("step 3: the toothpaste onto the brush on the plate (its nozzle 170 left of the finger)");
    if (!waitIdle(3)) return;
    dragTo(hintStart(),
           {Center(CatDentist_View::kBrushOnPlate).x + 170, Center(CatDentist_View::kBrushOnPlate).y + 10});
    if (!until([&] { return view()->Brush_Paste->getScaleX() > 0.99f; }, 3, "the paste", 0.2f)) return;
    shot("paste");

    comment("step 4: the brush over the upper, then the lower yellow row (its head 300 left, 50 up)");
    if (!waitIdle(4)) return;
    {
      std::vector<std::pair<Vec2, int>> stops;
      for (int k = 0; k < 2; ++k) {
        Vec2 row = v->Scene_Position(v->Yellow_Teeth[k]);
        stops.push_back({Vec2(row.x - 110, row.y) + Vec2(300, -50), 51 * 3 + 6 + (k == 1 ? 12 : 0)});
      }
      rubFrom(hintStart(), stops, {14, 0});
    }
    shot("brushed");

    comment("step 5: the flosser over the four green patches (its floss 150 left, 180 up)");
    if (!waitIdle(5)) return;
    rubTargets(v->Green_Dirt, CatDentist_View::kGreens, {-150, 180}, 17 * 3 + 6);
    shot("flossed");

    comment("step 6: a cotton swab over the two red spots (its bud 80 left, 170 up)");
    if (!waitIdle(6)) return;
    rubTargets(v->Red_Spot, CatDentist_View::kReds, {-80, 170}, 17 * 3 + 6);
    shot("cotton");

    comment("step 7: the magnifier over the teeth, then every germ tapped where it is");
    if (!waitIdle(7)) return;
    {
      mew::Size use = mew::Sprite::create("CDV_Magnifire_Use.png")->getContentSize();
      Vec2 mid = Center(CatDentist_View::kMouthArea) - Vec2(25, 25);
      dragTo(hintStart(), mid - Vec2(0, use.height * s / 2));
    }
    if (!until(
            [&] {
              return view()->Germs_Open && touchOn() && !view()->Germs_Popup->getNumberOfRunningActions();
            },
            4, "the germs popup", 0.3f))
      return;
    shot("germs");
    for (int k = 0; k < CatDentist_View::kGerms && ok(); ++k) {
      mew::Sprite* germ = view()->Germ[k];
      tap(centre(germ));
      if (germ->getTag() != 1) return fail("germ " + std::to_string(k + 1) + " was not hit");
      until([] { return true; }, 1, "", 0.2f);
    }

    comment("step 8: the injection into the gum mark (its needle 130 left, 30 up)");
    if (!waitIdle(8)) return;
    dragTo(hintStart(), v->Injection_Mark->getPosition() + Vec2(130, -30));
    until([] { return true; }, 1, "", 1.0f);
    shot("injection");

    comment("step 9: the bad tooth pulled onto the plate's empty place");
    if (!waitIdle(9)) return;
    dragTo(hintStart(), v->Scene_Position(v->Tooth_Slot) - Vec2(0, size(v->Bad_Tooth).y / 2));
    until([] { return true; }, 1, "", 0.3f);
    shot("pulled");

    comment("step 10: the new tooth into the gap");
    if (!waitIdle(10)) return;
    dragTo(hintStart(), v->Scene_Position(v->Bad_Tooth) - Vec2(0, size(v->Bad_Tooth).y / 2));
    until([] { return true; }, 1, "", 0.3f);
    shot("new_tooth");

    comment("step 11: the mouth freshener to the mouth");
    if (!waitIdle(11)) return;
    dragTo(hintStart(), Vec2(CatDentist_View::kMouthArea.midX(), CatDentist_View::kMouthArea.minY() - 40));
    until([] { return true; }, 2, "", 1.5f);
    shot("spray");

    comment("steps 12 and 13: the mouth closes, the camera zooms out, four snacks on the plate");
    for (int n = 0; n < CatDentist_View::kFoods && ok(); ++n) {
      if (!waitIdle(14)) return;
      Vec2 from = hintStart();
      int k = 0;
      while (k < CatDentist_View::kFoods &&
             (view()->Food_Thumb[k]->getTag() != -1 ||
              (view()->Scene_Position(view()->Food_Thumb[k]) - from).length() > 0.5f))
        ++k;
      if (k == CatDentist_View::kFoods) return fail("the snack hint starts on no snack");
      mew::Size food =
          mew::Sprite::create(k == 3 ? "CDV_Food_Use_4.png" : "CDV_Food_Use_1.png")->getContentSize();
      Vec2 mouth = Center(CatDentist_View::kEatArea) - Vec2(25, 25);
      dragTo(from, mouth - Vec2(0, food.height * s / 2));
      if (n == 1) {
        until([] { return true; }, 1, "", 0.5f);
        shot("eating");
      }
    }

    comment("step 15: the tissue over the dirty mouth");
    if (!waitIdle(15)) return;
    {
      mew::Size tissue = mew::Sprite::create("CDV_Tissue_Use.png")->getContentSize();
      Vec2 at = Vec2(CatDentist_View::kWipeArea.minX(), CatDentist_View::kWipeArea.minY()) - Vec2(20, 20) -
                Vec2(0, tissue.height * s / 2);
      // Half the wipe, a look while the tissue is on the mouth, then the rest with the tissue
      // taken up again.
      rubFrom(hintStart(), {{at, 9 * 7}}, {0, 4});
      shot("tissue");
      if (!waitIdle(15)) return;
      rubFrom(hintStart(), {{at, 8 * 7 + 18}}, {0, 4});
    }

    comment("the kitten jumps; the level-complete popup opens");
    if (!until([&] { return CDV_STN && CDV_STN->getLevelCompleteOpen() == 1; }, 12,
               "the level-complete popup"))
      return;
    until(
        [&] {
          mew::Sprite* next = CDV_STN->getNextButton();
          return next->getScale() > 1.19f && next->getNumberOfRunningActions() == 0;
        },
        4, "the popup's buttons", 0.3f);
    shot("popup");
  }

 private:
  static Vec2 Center(const Rect& r) { return {r.midX(), r.midY()}; }
  template <class T>
  bool running() const {
    return game_.layerAs<T>() != nullptr && !mew::Director::instance().isInTransition();
  }
  std::string prefix_;
  std::vector<Start> starts_;
  size_t traceStart_ = 0;
};

}  // namespace dentist_test
