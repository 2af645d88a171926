// Level 5 from the level screen to the level-complete popup with touches only, through script
// commands that are also written down: the start-up and the level screen's thumbnail, the
// washing machine's play (tests/washer/washing_machine.txt), the clothes line with every cloth
// dragged from its basket onto its place, and the ironing of all ten clothes. Set
// MEW_WRITE_LEVEL5_SCRIPT to a file name to save the play (tests/scripts/level5.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "scenes/wardrobe/ClothHange_View.h"
#include "scenes/wardrobe/Iron_View.h"
#include "scenes/wardrobe/Washing_Machine.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/ironing/Iron_Player.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {

using mew::Vec2;

// Runs commands at once and writes them down.
class Recorder {
 public:
  explicit Recorder(mew::test::GameHarness& game) : game_(game) {}
  const std::string& script() const { return script_; }
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }

  // The text is recorded before it runs, so a failing command is also in the script. Blank lines,
  // '#' lines, shots and dumps are only recorded, not run here. The first failure is kept; later
  // calls still run their commands, so callers check ok().
  void line(const std::string& text) {
    script_ += text + "\n";
    if (text.empty() || text[0] == '#' || text.rfind("shot ", 0) == 0 || text.rfind("dump ", 0) == 0) return;
    if (!game_.runScript(text) && failure_.empty()) failure_ = text + ": " + game_.error();
  }
  void comment(const std::string& text) { script_ += "# " + text + "\n"; }
  // Adds the text as it is: nothing is run and no newline is added.
  void append(const std::string& text) { script_ += text; }
  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }
  // Ticks until `ready` (at most `limit` seconds), then `settle` seconds; one wait line.
  bool until(const std::function<bool()>& ready, float limit, const std::string& what, float settle = 0.1f) {
    int ticks = 0;
    // `ready` is tested before the first tick, so a condition that already holds costs no time. A
    // limit of 5 allows 300 ticks.
    while (!ready() && ticks < int(limit * 60)) {
      game_.advance(1.0f / 60);
      ++ticks;
    }
    if (!ready()) {
      fail("timed out waiting for " + what);
      return false;
    }
    const int extra = int(std::lround(settle * 60));
    game_.advance(extra / 60.0f);
    // Waiting and settling are merged so that a replay needs no condition: 30 ticks until ready
    // plus a settle of 0.1 (6 ticks) is written as "wait 0.6". Nothing is written when no tick
    // passed.
    if (ticks + extra > 0) script_ += "wait " + num((ticks + extra) / 60.0f) + "\n";
    return true;
  }
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
  }
  // Rounds to a tenth of a point. As num keeps four significant digits, 226.04 becomes "226" and
  // 223.1 stays, while values from 1000 up lose their decimal. The rounded text is also what
  // line() runs, so the recorded touch equals the one played.
  static std::string pt(Vec2 p) {
    return num(std::round(p.x * 10) / 10) + " " + num(std::round(p.y * 10) / 10);
  }

 private:
  mew::test::GameHarness& game_;
  std::string script_;
  std::string failure_;
};

// The clothes line: each load's five clothes, each dragged in small moves from its basket onto
// its place once the hint shows (the finger lifts where it is once the cloth hangs).
void playClothesLine(mew::test::GameHarness& game, Recorder& r) {
  // Fetched anew on each call and tested for null in the wait below before the cloths are read.
  auto view = [&] { return game.layerAs<ClothHange_View>(); };
  for (bool white : {false, true}) {
    for (int n = 1; n <= ClothHange_View::kClothCount && r.ok(); ++n) {
      r.comment(std::string(white ? "white" : "colour") + " cloth " + std::to_string(n) + " onto its place");
      if (!r.until([&] { return view() && CHV_Hand && CHV_Hand->getHand()->getOpacity() > 0; }, 8,
                   "the clothes line's hint"))
        return;
      mew::Sprite* cloth = white ? view()->White_Basket_Item(n) : view()->Color_Basket_Item(n);
      mew::Sprite* place = white ? view()->White_Hang(n) : view()->Color_Hang(n);
      // Positions are relative to each sprite's parent, so both ends of the drag are converted to
      // world space for the touch commands.
      const Vec2 from = cloth->getParent()->convertToWorldSpace(cloth->getPosition());
      // The carried cloth's centre sits 20 points up and right of the finger.
      const Vec2 to = place->getParent()->convertToWorldSpace(place->getPosition()) - Vec2(20, 20);
      r.line("down " + Recorder::pt(from));
      Vec2 at = from;
      // Up to 24 equal moves, 10 points each for a 240 point path. The first is made whatever
      // Tool_Held says; after it the loop ends once the cloth is no longer held, leaving `at` at
      // the last finger position for the lift.
      for (int i = 1; i <= 24 && (view()->Tool_Held || i == 1); ++i) {
        at = from + (to - from) * (float(i) / 24);
        r.line("move " + Recorder::pt(at));
      }
      r.line("up " + Recorder::pt(at));
      // A failure here makes r.ok() false, which ends the drags of this load and skips those of
      // the next.
      if (!place->isVisible())
        r.fail(std::string(white ? "white" : "colour") + " cloth " + std::to_string(n) + " did not hang");
    }
    r.line(std::string("shot level5_line_") + (white ? "white" : "colour") + ".png");
  }
}

TEST(Level5_Walkthrough, FromTheLevelScreenToTheLevelCompletePopup) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  Recorder r(game);
  r.comment("start-up, loading, the main screen (the host has no interstitial ready)");
  // These calls do not stop at a failed command; the recorder keeps the failure, and the washer
  // loop and the r.ok() check after it end the test.
  for (const char* l : {"host interstitial NO", "wait 66.6", "expect-scene MainScreen", "tap 517 124"})
    r.line(l);
  r.comment("the level screen: its intro, then the thumbnail of level 5");
  for (const char* l : {"wait 5.2667", "expect-scene LevelScreen", "shot level5_levels.png", "tap 226 223.1"})
    r.line(l);
  // The settle time of 0 adds no ticks, so the washer's commands start on the tick where the scene
  // is up and the transition is over.
  ASSERT_TRUE(r.until(
      [&] { return game.sceneClass() == "Washing_Machine" && !mew::Director::instance().isInTransition(); },
      5, "the washing machine", 0))
      << r.failure();
  r.line("expect-scene Washing_Machine");

  r.comment("the washing machine, both loads, as tests/washer/washing_machine.txt plays it");
  std::ifstream washer(std::string(MEW_SOURCE_DIR) + "/tests/washer/washing_machine.txt");
  std::string text;
  bool header = true;
  while (std::getline(washer, text) && r.ok()) {
    // Only the leading '#' lines are dropped. The first other line, even a blank one, ends the
    // header, and later comments are copied.
    if (header && text.rfind("#", 0) == 0) continue;  // the file's own description
    header = false;
    // The prefix keeps this play's pictures apart: wm_start.png becomes level5_wm_start.png. The
    // washer file's dumps are left out, so its part adds none to the script.
    if (text.rfind("shot ", 0) == 0) text = "shot level5_" + text.substr(5);
    if (text.rfind("dump ", 0) == 0) continue;
    r.line(text);
  }
  ASSERT_TRUE(r.ok()) << r.failure();
  ASSERT_EQ(game.sceneClass(), "ClothHange_View");

  r.comment("the clothes line: five coloured clothes, then five white ones");
  playClothesLine(game, r);
  ASSERT_TRUE(r.ok()) << r.failure();
  r.comment("the drying clock, then the hand-over to ironing");
  ASSERT_TRUE(r.until(
      [&] {
        auto* v = game.layerAs<ClothHange_View>();
        return v && v->Clock->isVisible();
      },
      5, "the drying clock", 2))
      << r.failure();
  r.line("shot level5_clock.png");
  ASSERT_TRUE(
      r.until([&] { return game.sceneClass() == "Iron_View" && !mew::Director::instance().isInTransition(); },
              20, "the ironing scene", 0))
      << r.failure();
  r.line("expect-scene Iron_View");
  r.line("shot level5_ironing_start.png");

  ironing_test::Player iron(game);
  iron.playScene("level5_iron_", false);
  // The ironing player keeps its own script and failure, so its text is added here, between the
  // hand-over and the popup, to keep the recording in playing order.
  r.append(iron.script());
  ASSERT_TRUE(iron.ok()) << iron.failure();

  r.comment("the level-complete popup, its buttons popped in");
  // The layer and its panel are both tested for null before the panel is asked whether it is open.
  // The 1.5 s settle then gives the buttons time to appear before the shot.
  ASSERT_TRUE(r.until(
      [&] {
        auto* v = game.layerAs<Iron_View>();
        return v && v->STN() && v->STN()->getLevelCompleteOpen() == 1;
      },
      15, "the level-complete popup", 1.5f))
      << r.failure();
  r.line("expect-scene Iron_View");
  r.line("shot level5_popup.png");
  r.line("dump level5_end.json");
  EXPECT_TRUE(PopupOpen);
  EXPECT_EQ(Selected_Level, 5);

  // With the variable unset nothing is written. A fatal failure above returns before this point,
  // so a broken play does not replace the file, but the two EXPECT checks do not prevent the
  // writing.
  if (const char* file = std::getenv("MEW_WRITE_LEVEL5_SCRIPT")) {
    std::ofstream out(file);
    out << "# Level 5, the laundry, as a player meets it with --seed 1: start-up and loading, the main\n"
           "# screen, play, the level screen's thumbnail of level 5; the washing machine's two loads, the\n"
           "# clothes line's ten clothes dragged onto their places and the drying clock, the ironing of\n"
           "# all ten clothes, to the level-complete popup. Written by the level 5 walkthrough test\n"
           "# (MEW_WRITE_LEVEL5_SCRIPT); screenshots along the way and a dump at the end.\n"
        << r.script();
  }
}

}  // namespace
