/*
 * Plays by polling the live scene objects and sending a script line whenever they reach the
 * expected state. A scene's Tool_Step together with the hint hand decides when the next gesture
 * may start, and the same step value ends the rubbing loops. playLevel chains the wake-up scene,
 * the hub, the basin, the hub and the tub, and each part relies on the one before having left its
 * scene running. The gestures share one finger, so a method that leaves it down must be followed
 * by a lift at the same point. Meanwhile observe() records which scenes came on top.
 */
#pragma once
// Plays level 1 (wake-up, bathroom hub, wash-basin close-up, bath-tub close-up) the way a child
// would, with touches only, through script commands: every tap lands where the hint hand
// points (or on the object when a step shows no hint), every drag starts where the hint starts
// and runs along a real path over the targets that the running scene says it has, through the
// shared script player's commands (written down as a script for the real executable).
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
#include "scenes/morning/Bathroom_View.h"
#include "scenes/morning/Bathzoom_View.h"
#include "scenes/morning/WakeUp_View.h"
#include "scenes/morning/Washzoom_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Script_Player.h"

namespace morning_test {

using mew::Rect;
using mew::Vec2;

// Points read from scene nodes and from the hint are in layer space and must go through design()
// before they reach tap, down, up, path or a move line. The results of centre() go to tap as they
// are.
class Player : public mew::test::Script_Player<Activity_View> {
 public:
  explicit Player(mew::test::GameHarness& game)
      : Script_Player(game, mew::test::Script_Numbers::Tenths, 0.1f) {}

  // Scene classes seen on top, in order, without repeats, with the stack depth at each.
  const std::vector<std::string>& scenes() const { return scenes_; }
  // Runs parallel to scenes(): entry i is the director's scene count at the moment scenes()[i] was
  // recorded.
  const std::vector<size_t>& depths() const { return depths_; }

  // ---- the running scene -----------------------------------------------------------------
  template <class T>
  T* view() const {
    // Callers test the result for null. Look it up again after a wait that may change scenes,
    // rather than keeping the old pointer.
    return game_.layerAs<T>();
  }
  // T's layer runs alone (no transition).
  template <class T>
  bool running() const {
    return runningAlone<T>();
  }
  using Script_Player::design;
  // Converts a whole polyline. This overload would hide the base's single-point design(), which
  // the loop calls, without the using-declaration above.
  std::vector<Vec2> design(const std::vector<Vec2>& points) const {
    std::vector<Vec2> out;
    for (Vec2 p : points) out.push_back(design(p));
    return out;
  }
  // The step waits for the player: touch on, nothing held, no tool or bar moving, a hint shown.
  template <class T>
  bool idleAt(int step, bool needHint = true) const {
    // The null test must come first, because the later conditions read through v. The step number
    // alone is not enough: it can already match while a tool is held or a transition runs.
    T* v = view<T>();
    if (!v || mew::Director::instance().isInTransition() || v->Tool_Step != step || !touchOn() ||
        v->Tool_Held)
      return false;
    // Progress_Back may be null in a scene without a bar, so it is tested before use; Moving_Tool
    // is taken to exist.
    if (v->Moving_Tool->getNumberOfRunningActions() ||
        (v->Progress_Back && v->Progress_Back->getNumberOfRunningActions()))
      return false;
    // Only whether a hint shows matters here, so the position is dropped. With needHint false the
    // hint is not asked for at all.
    Vec2 at;
    return !needHint || hintAt(at);
  }
  template <class T>
  bool waitIdle(int step, bool needHint = true) {
    // T is looked up afresh at each poll, so the wait may begin before T's scene is there. On
    // false the play methods return at once instead of touching a scene in the wrong state.
    return until([&] { return idleAt<T>(step, needHint); }, 15, std::string("step ") + std::to_string(step));
  }
  // Waits until the hint shows at `expected` (a drag's start, a tap's target) within `slack`
  // points: a moving hand passes its start again at each stroke, and is seen there within one
  // tick of its stroke.
  Vec2 hint(Vec2 expected, float slack = 12) {
    // The slack is a square, tested on each axis by itself. With 12 points around (300, 200), a
    // hint at (311, 189) passes and one at (313, 200) does not.
    auto near = [&] {
      Vec2 at;
      return hintAt(at) && std::abs(at.x - expected.x) <= slack && std::abs(at.y - expected.y) <= slack;
    };
    // When the wait runs out, a hint that is showing elsewhere is reported with both positions,
    // which tells a misplaced hand from a missing one.
    if (!until(near, 3, "the hint at " + pt(expected), 0)) {
      Vec2 at;
      if (hintAt(at)) fail("the hint points at " + pt(at) + ", not at " + pt(expected));
    }
    // Gives back the expected point, not the one seen, so a drag starts exactly at the tool even
    // if the hand is a few points off. It does so after a failed wait too, so the caller carries
    // on.
    return expected;
  }
  // Taps where the hint points.
  void tapHint() {
    // Does not wait: it reads the hint as it stands now, so call waitIdle or hint() first.
    Vec2 at;
    if (!hintAt(at)) return fail("no hint to tap");
    tap(design(at));
  }
  // With the finger down, moves along `points` (layer space) in `seconds`: a move every three
  // ticks at the point the finger has reached along the polyline. With a shot name, the
  // screenshot is taken half-way, so that it shows the tool at work.
  void rub(float seconds, const std::vector<Vec2>& points, const std::string& shotName = "") {
    // Needs at least one point, since points.back() is read below. It neither presses nor lifts;
    // the caller does both.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
    // At 60 ticks a second, one move every three ticks makes 20 a second, so 2.5 seconds give 50
    // moves. The minimum of one keeps the division by moves below valid for very short times.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds * 20)));
    for (int k = 1; k <= moves && ok(); ++k) {
      // want is the distance to have covered by move k. For (0,0), (100,0), (100,50) the total is
      // 150; with three moves the finger stands at (50,0), (100,0) and (100,50), so speed is even
      // whatever the spacing of the points.
      float want = total * k / moves, walked = 0;
      // The last point is the fallback when rounding leaves the summed lengths just short of want,
      // or when all points coincide.
      Vec2 at = points.back();
      for (size_t i = 1; i < points.size(); ++i) {
        float len = points[i].distance(points[i - 1]);
        // A zero-length segment, from a repeated point, is skipped because the interpolation
        // divides by len.
        if (walked + len >= want && len > 0) {
          at = points[i - 1] + (points[i] - points[i - 1]) * ((want - walked) / len);
          break;
        }
        walked += len;
      }
      line("move " + pt(design(at)));
      // With 80 moves the shot follows the 40th. With a single move, moves / 2 is 0 and no shot is
      // taken.
      if (k == moves / 2 && !shotName.empty()) shot(shotName);
      line("wait 0.03333");
    }
  }
  // Presses at `from` (layer space), moves along `points` in `seconds`, and lifts at the end.
  void dragAlong(Vec2 from, const std::vector<Vec2>& points, float seconds, bool lift = true) {
    // The path begins with the pressed point itself, so the finger does not jump. With lift false
    // the finger stays down at the last point, which lets the caller take a screenshot of the held
    // tool; the caller must then call up() there.
    down(design(from));
    std::vector<Vec2> all{from};
    all.insert(all.end(), points.begin(), points.end());
    path(seconds, design(all));
    if (lift) up(design(all.back()));
  }

  // ---- from start-up to the first scene --------------------------------------------------
  void toLevelOne() {
    comment("start-up, loading, the main screen");
    until([&] { return running<MainScreen>(); }, 120, "the main screen", 3.0f);
    // Puts the check into the script as well, so a replay of the script tests the scene at this
    // same place.
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) return fail("no main screen");
    tap(centre(main->getPlayButton()));
    comment("the level screen: level 1's thumbnail");
    until([&] { return running<LevelScreen>(); }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) return fail("no level screen");
    shot("level1_levels.png");
    tap(centre(levels->getThumbnail(1)));
    until([&] { return running<WakeUp_View>(); }, 10, "the wake-up scene", 0.1f);
    line("expect-scene WakeUp_View");
  }

  // ---- the four scenes -------------------------------------------------------------------
  void playWakeUp(const std::string& prefix = "") {
    // This pointer serves steps 0 to 2, while the scene stays up; the waits after the last tap
    // look the view up again.
    WakeUp_View* v = view<WakeUp_View>();
    if (!v) return fail("no wake-up scene");
    comment("step 0: the ringing clock (no hint: tap the clock itself)");
    // Asking for a hint here would make the wait run out, as this step shows none.
    if (!waitIdle<WakeUp_View>(0, false)) return;
    shot(prefix + "wakeup_start.png");
    tap(design(Center(v->Clock->getBoundingBox())));
    comment("step 1: the curtain, where the hand points below it");
    if (!waitIdle<WakeUp_View>(1)) return;
    shot(prefix + "wakeup_curtain.png");
    // Checks that the hand is where it belongs; the tap itself then goes to wherever the hand
    // really is.
    hint(v->Curtain->getPosition() + Vec2(-100, -260));
    tapHint();
    comment("step 2: the blanket, five taps where the hand points");
    // Tool_Step stays 2 through all five taps, so each round waits for the scene to be idle again
    // before tapping. The shot at k == 2 shows the blanket after two taps.
    for (int k = 0; k < 5 && ok(); ++k) {
      if (!waitIdle<WakeUp_View>(2)) return;
      if (k == 2) shot(prefix + "wakeup_blanket.png");
      hint(v->Blanket->getPosition() + Vec2(0, 50));
      tapHint();
    }
    comment("the kitten gets up, prays and smiles; the bathroom follows");
    until(
        [&] {
          // Looked up at each poll, since the scene can give way to the bathroom while this waits.
          return view<WakeUp_View>() &&
                 view<WakeUp_View>()->Cat_Skeleton->getCurrentAnimationName(0) == "Praying";
        },
        6, "the prayer", 1.0f);
    shot(prefix + "wakeup_praying.png");
    until([&] { return running<Bathroom_View>(); }, 10, "the bathroom", 0.1f);
    line("expect-scene Bathroom_View");
  }

  // The hub waits at step 1 for the basin and at step 2 for the tub, so the tub call works only
  // once the basin visit has moved the hub on.
  void tapHub(bool basin, const std::string& prefix) {
    const int step = basin ? 1 : 2;
    if (!waitIdle<Bathroom_View>(step)) return;
    Bathroom_View* hub = view<Bathroom_View>();
    if (basin) {
      shot(prefix + "bathroom_start.png");
      hint(hub->Wash_Basin->getPosition() + Vec2(0, 120));
    } else {
      shot(prefix + "bathroom_tub.png");
      hint(hub->Bath_Tub->getPosition() + Vec2(-25, 10));
    }
    tapHint();
  }

  // Tool_Step runs 11, 0, 1, 2, 3 here, not in rising order: the soap comes first as step 11, and
  // both taps of the water tap happen in step 0.
  void playWashzoom(const std::string& prefix = "") {
    comment("the wash-basin close-up, pushed over the hub");
    if (!until([&] { return running<Washzoom_View>(); }, 3, "the wash-basin close-up")) return;
    line("expect-scene Washzoom_View");
    Washzoom_View* v = view<Washzoom_View>();
    comment("soap: from the soap over the eight lather spots on the paws (the soap hangs from the finger)");
    if (!waitIdle<Washzoom_View>(11)) return;
    shot(prefix + "washbasin_start.png");
    Vec2 from = hint(v->Soap->getPosition() - Vec2(0, 10));
    down(design(from));
    Vec2 lift{0, 39};  // the held soap's centre over the finger
    // Four passes at most, ending early once the scene leaves step 11. If it never does, the wait
    // for step 0 after the lift is what fails.
    for (int pass = 0; pass < 4 && v->Tool_Step == 11; ++pass) {
      std::vector<Vec2> stroke{from};
      // The finger goes 39 points below each spot so that the soap's centre lands on it: a spot at
      // (300, 400) puts the finger at (300, 361). This sweep visits every spot once, and the
      // second loop returns to each with a 6-point move aside and back.
      for (const Vec2& spot : Washzoom_View::kFoamAt) stroke.push_back(spot - lift);
      for (const Vec2& spot : Washzoom_View::kFoamAt) {
        stroke.push_back(spot - lift + Vec2(6, 0));
        stroke.push_back(spot - lift);
      }
      rub(4, stroke, pass == 0 ? prefix + "washbasin_soap.png" : "");
      // Carries the finger's place over, so the next pass starts, or the lift happens, where the
      // finger already is.
      from = stroke.back();
    }
    up(design(from));
    comment("the tap: on, then off once the lather is gone");
    if (!waitIdle<Washzoom_View>(0)) return;
    hint(v->Tap_Switch->getPosition() + Vec2(60, 30));
    tapHint();
    // Turning the water on leaves the step at 0, so the same wait is used again; it passes once
    // the scene is idle with a hint showing.
    if (!waitIdle<Washzoom_View>(0)) return;
    shot(prefix + "washbasin_water.png");
    tapHint();
    comment("the toothpaste onto the brush");
    if (!waitIdle<Washzoom_View>(1)) return;
    hint(v->Toothpaste->getPosition() + Vec2(75, 100));
    tapHint();
    comment("brushing: from the brush to the mouth, scrubbing until the bar is full");
    if (!waitIdle<Washzoom_View>(2)) return;
    from = hint(v->Brush->getPosition());
    down(design(from));
    for (int pass = 0; pass < 4 && v->Tool_Step == 2; ++pass) {
      std::vector<Vec2> scrub{from};
      // x swings between 350 and 410 while y changes every second point: (350,418), (410,418),
      // (350,402), (410,402), then again. The 40 points thus keep the brush moving for the whole
      // pass.
      for (int i = 0; i < 40; ++i)
        scrub.push_back(Vec2(i % 2 ? 410.0f : 350.0f, 410.0f + (i % 4 < 2 ? 8 : -8)));
      rub(2.5f, scrub, pass == 0 ? prefix + "washbasin_brush.png" : "");
      from = scrub.back();
    }
    up(design(from));
    comment("the glass: from the tray up to the mouth; the kitten drinks and gargles");
    if (!waitIdle<Washzoom_View>(3)) return;
    from = hint(v->Glass->getPosition() + Vec2(0, 50));
    dragAlong(from, {{360, 220}, {330, 300}}, 0.8f, false);
    shot(prefix + "washbasin_glass.png");
    // Must repeat the last point of the drag above, which left the finger down for the shot.
    up(design({330, 300}));
    until([&] { return view<Washzoom_View>() && view<Washzoom_View>()->Gargle->isVisible(); }, 5,
          "the gargle", 0.3f);
    shot(prefix + "washbasin_gargle.png");
    comment("the close-up pops back to the hub");
    until([&] { return running<Bathroom_View>(); }, 12, "the hub again", 0.1f);
    line("expect-scene Bathroom_View");
  }

  // Tool_Step starts at -1 for both taps of the water tap, then goes from 0 to 4 for flowers,
  // shampoo, lather, shower and towel.
  void playBathzoom(const std::string& prefix = "") {
    comment("the bath-tub close-up, pushed over the hub");
    if (!until([&] { return running<Bathzoom_View>(); }, 3, "the bath-tub close-up")) return;
    line("expect-scene Bathzoom_View");
    Bathzoom_View* v = view<Bathzoom_View>();
    comment("the tap: on (the tub fills), then off");
    if (!waitIdle<Bathzoom_View>(-1)) return;
    shot(prefix + "bathtub_start.png");
    hint(v->Tap_Switch->getPosition() + Vec2(30, 10));
    tapHint();
    if (!waitIdle<Bathzoom_View>(-1)) return;
    shot(prefix + "bathtub_filling.png");
    tapHint();
    comment("the flowers: the plate over the water");
    if (!waitIdle<Bathzoom_View>(0)) return;
    Vec2 from = hint(v->Flower_Plate->getPosition());
    dragAlong(from, {{440, 320}, {477, 455}}, 0.8f, false);
    up(design({477, 455}));
    // Waits for this petal to be fully opaque, so the shot does not catch it half faded in.
    until([&] { return v->Petals[6]->getOpacity() == 255; }, 3, "the petals", 0.3f);
    shot(prefix + "bathtub_petals.png");
    comment("the shampoo: the bottle to the head");
    if (!waitIdle<Bathzoom_View>(1)) return;
    from = hint(v->Shampoo->getPosition());
    dragAlong(from, {{420, 500}, {305, 765}}, 0.8f, false);
    up(design({305, 765}));
    comment("the lather: from the head over the twelve spots");
    if (!waitIdle<Bathzoom_View>(2)) return;
    // A fixed point on the head, unlike the other drags in this scene, which start from a tool's
    // own position.
    from = hint({240, 780});
    down(design(from));
    for (int pass = 0; pass < 4 && v->Tool_Step == 2; ++pass) {
      std::vector<Vec2> over{from};
      for (int k = 0; k < Bathzoom_View::kLatherCount; ++k) {
        // Rectangles come from the scene, so the stroke follows the lather if its layout changes.
        // One centred at (300, 700) sends the finger to (275, 675), then on to (279, 677).
        Rect r = v->Lather_Rect(k);
        Vec2 aim = Vec2(r.midX(), r.midY()) - Vec2(25, 25);  // the hand's square starts at the finger
        over.push_back(aim);
        over.push_back(aim + Vec2(4, 2));
      }
      rub(5, over, pass == 0 ? prefix + "bathtub_lather.png" : "");
      from = over.back();
    }
    up(design(from));
    comment("the shower: from the tray over the lather (the spray lies above and left of the finger)");
    if (!waitIdle<Bathzoom_View>(3)) return;
    from = hint(v->Shower->getPosition());
    down(design(from));
    for (int pass = 0; pass < 4 && v->Tool_Step == 3; ++pass) {
      std::vector<Vec2> rinse{from};
      for (int k = 0; k < Bathzoom_View::kLatherCount; ++k) {
        Rect r = v->Lather_Rect(k);
        // The finger goes right of and below the lather to bring the spray onto it: for a centre
        // at (300, 700) it stands at (354, 584).
        Vec2 aim = Vec2(r.midX(), r.midY()) + Vec2(54, -116);
        rinse.push_back(aim);
        rinse.push_back(aim + Vec2(4, 0));
      }
      rub(5, rinse, pass == 0 ? prefix + "bathtub_shower.png" : "");
      from = rinse.back();
    }
    up(design(from));
    comment("the towel: over the fourteen drops");
    if (!waitIdle<Bathzoom_View>(4)) return;
    from = hint(v->Towel->getPosition() + Vec2(0, 15));
    down(design(from));
    for (int pass = 0; pass < 4 && v->Tool_Step == 4; ++pass) {
      std::vector<Vec2> dry{from};
      // Each drop gets two points, 10 below it and then 4 further left, so the towel also moves
      // while on the drop.
      for (const Vec2& drop : Bathzoom_View::kDropAt) {
        dry.push_back(drop - Vec2(0, 10));
        dry.push_back(drop - Vec2(4, 10));
      }
      rub(3, dry, pass == 0 ? prefix + "bathtub_towel.png" : "");
      from = dry.back();
    }
    up(design(from));
    comment("the kitten is happy; the level-complete popup follows");
    // The panel is reached through a global pointer that may be null, hence the test before the
    // call. The popup is left open on return.
    until([&] { return BTHZV_STN && BTHZV_STN->getLevelCompleteOpen() == 1; }, 12, "the level-complete popup",
          1.5f);
    shot(prefix + "level1_popup.png");
  }

  // The whole level from the wake-up scene to the popup.
  void playLevel(const std::string& prefix = "") {
    // Needs the wake-up scene to be running already; toLevelOne() gets there from start-up.
    playWakeUp(prefix);
    comment("the hub: the wash-basin where the hand points");
    tapHub(true, prefix);
    playWashzoom(prefix);
    comment("the hub again: the bath-tub where the hand points");
    tapHub(false, prefix);
    playBathzoom(prefix);
  }

  static Vec2 Center(const Rect& r) { return {r.midX(), r.midY()}; }

 private:
  // Nothing is recorded during a transition or without a scene name. Only a repeat of the last
  // entry is dropped, so the hub is listed again when a close-up pops back to it.
  void observe() override {
    std::string name = game_.sceneClass();
    if (name.empty() || mew::Director::instance().isInTransition()) return;
    if (scenes_.empty() || scenes_.back() != name) {
      scenes_.push_back(name);
      // Pushed together with the name, which keeps the two lists the same length.
      depths_.push_back(mew::Director::instance().getSceneCount());
    }
  }

  std::vector<std::string> scenes_;
  std::vector<size_t> depths_;
};

}  // namespace morning_test
