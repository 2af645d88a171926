#pragma once
// Plays level 2 the way a child would, through script commands: from start-up to the main
// screen, the level screen's thumbnail of level 2, then every tool of the care scene dragged
// along real paths to where the running scene says its target is, to the level-complete popup.
// Every command is run at once through the harness and also written down, so that the same
// play can be saved as a script for the real executable (screenshot lines are only written).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "state/Globals.h"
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
#include "tests/support/GameHarness.h"

namespace care_test {

using mew::Rect;
using mew::Vec2;

class Walker {
 public:
  explicit Walker(mew::test::GameHarness& game) : game_(game) {}

  const std::string& script() const { return script_; }
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }
  // Tool_Step values seen, in order, without repeats.
  const std::vector<int>& steps() const { return steps_; }
  // The trace's length just before the level screen's thumbnail was tapped.
  size_t careTraceStart() const { return careTraceStart_; }

  // ---- commands --------------------------------------------------------------------------
  void line(const std::string& text) {
    script_ += text + "\n";
    if (!game_.runScript(text) && failure_.empty()) failure_ = "command failed: " + text + ": " + game_.error();
    observe();
  }
  void comment(const std::string& text) { script_ += "# " + text + "\n"; }
  void shot(const std::string& file) { script_ += "shot " + file + "\n"; }
  void wait(float seconds) {
    if (seconds > 0) line("wait " + num(seconds));
  }
  void tap(Vec2 p) { line("tap " + pt(p)); }
  void down(Vec2 p) { line("down " + pt(p)); }
  void up(Vec2 p) { line("up " + pt(p)); }
  void path(float seconds, const std::vector<Vec2>& points) {
    std::string text = "path " + num(seconds);
    for (Vec2 p : points) text += " " + pt(p);
    line(text);
  }
  // Ticks until `ready` holds (at most `limit` seconds), then `settle` seconds more; written
  // down as one wait.
  bool until(const std::function<bool()>& ready, float limit, const std::string& what, float settle = 0.2f) {
    int ticks = 0;
    const int max = static_cast<int>(limit * 60);
    while (!ready() && ticks < max) {
      game_.advance(1.0f / 60);
      observe();
      ++ticks;
    }
    if (!ready()) {
      if (failure_.empty()) failure_ = "timed out waiting for " + what;
      return false;
    }
    int extra = static_cast<int>(std::lround(settle * 60));
    for (int i = 0; i < extra; ++i) {
      game_.advance(1.0f / 60);
      observe();
    }
    script_ += "wait " + num((ticks + extra) / 60.0f) + "\n";
    return true;
  }

  // ---- the game --------------------------------------------------------------------------
  Care_View* care() const { return game_.layerAs<Care_View>(); }
  static bool touchOn() { return mew::Director::instance().getEventDispatcher()->isEnabled(); }
  // A point of the care layer in design points.
  Vec2 design(Vec2 layerPoint) const { return care()->convertToWorldSpace(layerPoint); }
  static Vec2 centre(const mew::Node* node) {
    mew::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // The step is waiting for the player: its tray tool rests, touch is on.
  bool idleAt(int step, const mew::Node* tool) const {
    Care_View* c = care();
    return c && c->Tool_Step == step && touchOn() && !c->Tool_Held && tool->isVisible() &&
           tool->getNumberOfRunningActions() == 0 && c->Moving_Tool->getNumberOfRunningActions() == 0 &&
           c->Progress_Back->getNumberOfRunningActions() == 0 && hintShown();
  }
  // The hand or the arrow points at something.
  bool hintShown() const {
    Hand_Indication* hand = care()->Hand();
    return hand && (hand->getArrow()->isVisible() || hand->getHand()->getOpacity() > 0);
  }

  // From start-up to the care scene through the main and level screens.
  void toLevelTwo() {
    comment("start-up, loading, the main screen (the host has no interstitial ready)");
    line("host interstitial NO");
    until([&] { return running<MainScreen>(); }, 120, "the main screen", 3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) {
      fail("no main screen");
      return;
    }
    tap(centre(main->getPlayButton()));
    comment("the level screen: wait for its intro, then the thumbnail of level 2");
    until([&] { return running<LevelScreen>(); }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) {
      fail("no level screen");
      return;
    }
    careTraceStart_ = game_.traceLines().size();
    tap(centre(levels->getThumbnail(2)));
    until([&] { return running<Care_View>(); }, 10, "the care scene", 0.1f);
    line("expect-scene Care_View");
  }

  // Takes `tool` from the tray and drags it so that the point `probe` of the held tool (a
  // function of its bounding box) travels through `goals` (scene points), over `seconds`.
  void dragTool(mew::Node* tool, const std::function<Vec2(const Rect&)>& probe, const std::vector<Vec2>& goals,
                float seconds) {
    Care_View* c = care();
    Vec2 start = c->convertToNodeSpace(centre(tool));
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
    Vec2 start = c->Food_Bowl->getPosition();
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
      failure_ = "the care scene is not running";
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
      Vec2 from = c->convertToNodeSpace(centre(c->Towel_Thumb));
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
  // T runs alone (no transition on the way).
  template <class T>
  bool running() const {
    return game_.layerAs<T>() != nullptr && !mew::Director::instance().isInTransition();
  }
  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }
  void observe() {
    Care_View* c = care();
    if (!c) return;
    if (steps_.empty() || steps_.back() != c->Tool_Step) steps_.push_back(c->Tool_Step);
  }
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
  static std::string pt(Vec2 p) { return num(p.x) + " " + num(p.y); }
  static std::string join(const std::vector<Vec2>& points) {
    std::string s;
    for (Vec2 p : points) s += (s.empty() ? "" : " ") + pt(p);
    return s;
  }

  mew::test::GameHarness& game_;
  std::string script_;
  std::string failure_;
  std::vector<int> steps_;
  size_t careTraceStart_ = 0;
};

}  // namespace care_test
