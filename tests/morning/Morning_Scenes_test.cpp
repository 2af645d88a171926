// The four scenes of level 1 through the game harness, each opened directly: the wake-up
// scene's gating by the clock and its five blanket taps, the hub's order and its return from
// a pushed close-up, the wash-basin's soap, brushing and glass, the bath-tub's flowers, lather,
// rinse and drops; and leaving the level (back key and home) from every scene of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "tests/morning/Morning_Player.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

using mew::Rect;
using mew::Vec2;

namespace {

// Drives one scene at a time with simulated touches and frames, then checks the view's public
// fields, the scene stack and the trace of sounds. A fixture test opens its view, waits until a
// given step accepts touches, acts, advances time and compares. To reach a later step without
// playing the earlier ones, a test overwrites Tool_Step and calls Tool_Entry_Exit(). The director
// and globals such as Selected_Level, PopupOpen and Direction are shared with the game code, so
// they are set before a scene is created. The leaving test builds a new harness for each case
// instead of using the fixture.
constexpr float kTick = 1.0f / 60.0f;

// Counts lines that contain the needle anywhere; a line with two matches still counts once.
size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// Reads the director's global touch switch, the same one open() turns on, so it tells about the
// whole game and not about one view.
bool touchOn() { return mew::Director::instance().getEventDispatcher()->isEnabled(); }

// GoogleTest builds a new fixture for each test, so each one gets its own harness and a trace that
// starts empty of the other tests' sounds.
class MorningTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on a harness that
  // did not start.
  void SetUp() override { ASSERT_TRUE(game.started()) << game.error(); }
  // Opens `T` as the only scene (no transition): time 0 is its first frame.
  template <class T>
  T* open() {
    game.advance(0.05f);
    Selected_Level = 1;
    // Touch and popup state live outside the scene, so both are put into a known state before the
    // new scene is created; with touch left off, the first taps would be lost.
    mew::Director::instance().getEventDispatcher()->setEnabled(true);
    PopupOpen = false;
    mew::Director::instance().replaceScene(T::createScene());
    // One frame runs between the replacement and the lookup, so that the layer asked for is the
    // new scene's. Callers check the result against null before using it.
    game.advance(kTick);
    return game.layerAs<T>();
  }
  // Steps frame by frame, for at most 900 frames (15 s), until the step is reached, touch is on,
  // no tool is held and the moving tool has no running action. The step number alone is not
  // enough: it can already be right while touch is still off, and a tap made then is dropped.
  template <class T>
  void waitFor(T* v, int step) {
    for (int i = 0; i < 900 && !(v->Tool_Step == step && touchOn() && !v->Tool_Held &&
                                 !v->Moving_Tool->getNumberOfRunningActions());
         ++i)
      game.advance(kTick);
    // A fatal assertion in a helper returns from the helper only, so after a timeout the calling
    // test still goes on to its next line.
    ASSERT_EQ(v->Tool_Step, step);
    ASSERT_TRUE(touchOn());
  }
  // The trailing space ends the file name in the needle. The count covers the whole trace since
  // the harness started, so a test after one particular sound takes the number before the action
  // and compares with it plus one.
  size_t played(const std::string& file) { return count(game.traceOf("sound"), "play " + file + " "); }
  static Vec2 mid(const Rect& r) { return {r.midX(), r.midY()}; }

  mew::test::GameHarness game;
};

// ---- wake-up -------------------------------------------------------------------------------

TEST_F(MorningTest, CurtainAndBlanketWaitForTheClockWhileTheAlarmRingsEveryTwoSeconds) {
  WakeUp_View* v = open<WakeUp_View>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Direction, 4);
  EXPECT_EQ(v->Black_Screen->getOpacity(), 255);
  waitFor(v, 0);
  // Clear of the big ringing clock in the middle.
  game.tap(v->Curtain->getPosition() + Vec2(0, -100));
  game.tap(v->Blanket->getPosition() + Vec2(120, 0));
  game.advance(6);
  EXPECT_EQ(v->Tool_Step, 0);
  EXPECT_EQ(v->Blanket_Frame, 1);
  EXPECT_EQ(v->Curtain->getTextureFile(), "WKP_Open_Curtain.png");
  // Rang at 0 s and every 2 s since: 0, 2, 4, 6 (the scene is at about 7 s).
  EXPECT_EQ(played("AlarmSound.mp3"), 4u);
  EXPECT_EQ(played("curtain Open.mp3"), 0u);

  // Read before the tap, because earlier taps may already have left this sound in the trace.
  size_t taps = played("Tap_Button.mp3");
  game.tap(mid(v->Clock->getBoundingBox()));
  EXPECT_EQ(played("Tap_Button.mp3"), taps + 1) << "the clock's tap sound is the button's";
  EXPECT_EQ(v->Clock->getTag(), 1);
  EXPECT_EQ(v->Black_Screen->getOpacity(), 0);
  // Four seconds would hold two more rings of a 2 s alarm, so an unchanged count of 4 shows that
  // the ringing ended.
  game.advance(4);
  EXPECT_EQ(played("AlarmSound.mp3"), 4u) << "the alarm stopped at the tap";
  EXPECT_EQ(v->Tool_Step, 1);
}

TEST_F(MorningTest, TheBlanketNeedsExactlyFiveAcceptedTapsAndTheExitIsTheBathroom) {
  WakeUp_View* v = open<WakeUp_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, 0);
  game.tap(mid(v->Clock->getBoundingBox()));
  waitFor(v, 1);
  game.tap(v->Curtain->getPosition() + Vec2(-100, -260));
  waitFor(v, 2);
  // Worked out once and reused for every tap, including the last one, which comes after the fifth
  // tap has moved the blanket.
  const Vec2 at = v->Blanket->getPosition() + Vec2(0, 50);
  // Blanket_Frame starts at 1 and each accepted tap adds one, so these four rounds give 2, 3, 4
  // and 5. If the second tap of a round were accepted too, the first round would already end at 3.
  for (int frame = 2; frame <= 5; ++frame) {
    game.tap(at);
    game.tap(at);  // dropped: touch is off for 0.5 s after a tap
    EXPECT_EQ(v->Blanket_Frame, frame);
    EXPECT_EQ(v->Blanket->getTextureFile(), "WKP_BlanketAnim_" + std::to_string(frame) + ".png");
    // Just longer than the 0.5 s touch pause, so the next round's first tap is accepted.
    game.advance(0.55f);
  }
  EXPECT_EQ(played("curtain Open.mp3"), 5u) << "curtain and four blanket taps";
  game.tap(at);
  EXPECT_EQ(v->Blanket_Frame, 6);
  // The dumped state has to agree with the live fields; Clock_Tag is still 1 from the tap that
  // stopped the alarm.
  nlohmann::json state;
  v->dumpState(state);
  EXPECT_EQ(state["Tool_Step"], 2);
  EXPECT_EQ(state["Blanket_Frame"], 6);
  EXPECT_EQ(state["Clock_Tag"], 1);
  EXPECT_EQ(v->Blanket->getTextureFile(), "WKP_BlanketAnim_5.png")
      << "the fifth tap moves it, no sixth image";
  game.advance(0.3f);
  EXPECT_EQ(v->Blanket->getTag(), 1);
  EXPECT_EQ(v->Cat_Skeleton->getCurrentAnimationName(0), "idle_Happy");
  game.advance(1.0f);
  EXPECT_EQ(v->Tool_Step, 3);
  // By now 1.9 s have passed since the fifth tap, so its 0.5 s touch pause is not what holds back
  // the next one.
  game.advance(0.6f);
  game.tap(at);
  EXPECT_EQ(v->Blanket_Frame, 6) << "a done blanket ignores taps";
  // Waits for the scene by class name, up to 15 s. The view pointer belongs to the scene being
  // replaced, so nothing is read through it from here on.
  for (int i = 0; i < 900 && game.sceneClass() != "Bathroom_View"; ++i) game.advance(kTick);
  EXPECT_EQ(game.sceneClass(), "Bathroom_View");
  EXPECT_EQ(count(game.traceOf("scene"), "replace Bathroom_View 0.5"), 1u);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 1u);
  game.advance(3);
  EXPECT_FALSE(PopupOpen) << "no level-complete popup";
}

// ---- the hub -------------------------------------------------------------------------------

TEST_F(MorningTest, TheHubAnswersTheBasinFirstAndResumesAfterTheCloseUpPopsBack) {
  Bathroom_View* hub = open<Bathroom_View>();
  ASSERT_NE(hub, nullptr);
  waitFor(hub, 1);
  // The hub is at step 1, the basin's turn. The tub's tag has to stay at -1, the value it has
  // until its tap is accepted.
  game.tap(hub->Bath_Tub->getPosition() + Vec2(-25, 10));
  game.advance(1);
  EXPECT_EQ(hub->Bath_Tub->getTag(), -1) << "the tub waits for the basin";
  EXPECT_EQ(game.sceneClass(), "Bathroom_View");
  game.tap(hub->Wash_Basin->getPosition() + Vec2(0, 120));
  EXPECT_EQ(hub->Wash_Basin->getTag(), 1);
  // Outlasts the 0.5 s transition of the push.
  game.advance(0.6f);
  auto* zoom = game.layerAs<Washzoom_View>();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u);
  EXPECT_EQ(hub->Tool_Step, 1) << "the hub waits under the close-up";
  // The close-up pops itself; the hub's sequence goes on from where it stood.
  Direction = 3;
  // Ends the close-up directly instead of playing it through. Direction was set to 3 just before,
  // so the 1 expected further down shows that it has been set again since.
  zoom->View_Done();
  game.advance(2.1f);
  // Compares pointers, not just classes: the hub that comes back must be the same object, with its
  // step and tags kept, and not a newly created one.
  ASSERT_EQ(game.layerAs<Bathroom_View>(), hub);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 1u);
  EXPECT_TRUE(hub->isVisible() && hub->getParent()->isVisible()) << "shown again after the push's fade";
  game.advance(0.6f);
  EXPECT_EQ(Direction, 1);
  game.advance(1.0f);
  EXPECT_EQ(hub->Tool_Step, 2);
  waitFor(hub, 2);
  game.tap(hub->Wash_Basin->getPosition() + Vec2(0, 120));
  EXPECT_EQ(game.sceneClass(), "Bathroom_View") << "the basin answers once";
  game.tap(hub->Bath_Tub->getPosition() + Vec2(-25, 10));
  game.advance(0.6f);
  EXPECT_EQ(game.sceneClass(), "Bathzoom_View");
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u);
}

// ---- the wash-basin ------------------------------------------------------------------------

TEST_F(MorningTest, TheSoapNeedsAllEightSpotsAtMostOnePerMove) {
  Washzoom_View* v = open<Washzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, 11);
  game.advance(1);  // the soap slides in
  game.down(v->Soap->getPosition());
  ASSERT_TRUE(v->Tool_Held);
  EXPECT_TRUE(v->Progress_Open());
  EXPECT_FLOAT_EQ(v->Left_Paw->getRotation(), -30);
  game.advance(0.6f);  // the bar slides in
  // One move over the middle of the paws touches several spots: only one is made.
  game.move({318, 198});
  EXPECT_EQ(v->Foam_Count, 1);
  game.move({318, 198});
  EXPECT_EQ(v->Foam_Count, 1) << "nothing while the bar runs, and a spot counts once";
  for (int k = 0; k < 7; ++k) {
    // Gives the progress bar time to finish its run; a move made while it runs creates no spot.
    game.advance(0.25f);
    // Which spot the first move made is not assumed: the search takes the first one whose tag is
    // still -1. With one spot made before the loop, round k ends at k + 2, from 2 up to 8.
    for (int spot = 0; spot < 8; ++spot)
      if (v->Soap_Foam[spot]->getTag() == -1) {
        // The touch goes 39 points below the spot's own position, not onto it; a change to the
        // soap's reach or hold point would need this offset checked.
        game.move(Washzoom_View::kFoamAt[spot] - Vec2(0, 39));
        break;
      }
    EXPECT_EQ(v->Foam_Count, k + 2);
    EXPECT_EQ(v->Tool_Step, 11) << "not before the eighth";
  }
  // The eighth spot does not end the step by itself. Once the bar has come to rest, one more move
  // ends it, and Tool_Step is -1 until the next step begins.
  game.advance(0.25f);
  game.move({318, 198});
  EXPECT_EQ(v->Tool_Step, -1) << "the soap step ends itself";
  EXPECT_FALSE(v->Tool_Held);
  game.advance(1.05f);
  EXPECT_EQ(v->Tool_Step, 0);
  EXPECT_FALSE(v->Progress_Open());
}

// Skips the soaping by marking all eight spots as made, then follows one turn of the tap on and
// off against the clock.
TEST_F(MorningTest, TheTapRinsesTheLatherAndRunsWithTheShowerSoundEverySecondUntilTurnedOff) {
  Washzoom_View* v = open<Washzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, 11);
  for (mew::Sprite* foam : v->Soap_Foam) {
    foam->setTag(1);
    foam->setVisible(true);
  }
  // Tool_Entry_Exit() goes on from the current step to the next, so -1 leads to step 0 here. The
  // other shortcuts work alike: 0 leads to 1 and 2 leads to 3. The wait for step 11 comes first,
  // so that the opening sequence is at rest before the step is overwritten.
  v->Tool_Step = -1;
  v->Tool_Entry_Exit();
  game.advance(0.9f);
  waitFor(v, 0);
  const Vec2 at = v->Tap_Switch->getPosition() + Vec2(60, 30);
  game.tap(at);
  EXPECT_EQ(v->Switch_Taps, 1);
  EXPECT_FALSE(touchOn());
  game.tap(at);
  EXPECT_EQ(v->Switch_Taps, 1) << "touch is off until the hint is back";
  EXPECT_FLOAT_EQ(v->Tap_Switch->getRotation(), 90);
  game.advance(2.0f);
  EXPECT_EQ(played("Shower.mp3"), 3u) << "at 0, 1 and 2 s";
  EXPECT_GT(v->Soap_Foam[7]->getOpacity(), 0) << "the last spot fades until 3.8 s";
  // This makes 3.9 s since the tap: past the 3.8 s at which the last spot is gone, and short of 4
  // s, when a fifth shower sound would be due.
  game.advance(1.9f);
  for (mew::Sprite* foam : v->Soap_Foam) EXPECT_EQ(foam->getOpacity(), 0);
  EXPECT_EQ(played("Shower.mp3"), 4u);
  game.tap(at);
  EXPECT_EQ(v->Switch_Taps, 2);
  EXPECT_EQ(v->Tap_Switch->getTag(), 1);
  EXPECT_FLOAT_EQ(v->Tap_Switch->getRotation(), 0);
  EXPECT_FALSE(v->Water_Particles->isActive());
  // Long enough for about three more shower sounds if the water were still running.
  game.advance(3);
  EXPECT_EQ(played("Shower.mp3"), 4u) << "the water stopped";
  EXPECT_EQ(v->Tool_Step, 1);
}

TEST_F(MorningTest, LiftingWhileBrushingKeepsFoamPasteAndBarAndTheBrushComesBack) {
  Washzoom_View* v = open<Washzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, 11);
  v->Tool_Step = 0;
  v->Tool_Entry_Exit();  // brush and paste come in
  game.advance(1.4f);
  waitFor(v, 1);
  game.tap(v->Toothpaste->getPosition() + Vec2(75, 100));
  EXPECT_EQ(v->Toothpaste->getTag(), 1);
  game.advance(2.6f);
  waitFor(v, 2);
  size_t panelIn = played("PanelIn.mp3");
  game.down(v->Brush->getPosition());
  ASSERT_TRUE(v->Tool_Held);
  EXPECT_EQ(played("PanelIn.mp3"), panelIn + 1);
  game.advance(0.6f);
  // The brush head (its box's top-left 50 points) over the foam at the mouth.
  for (int i = 0; i < 10; ++i) {
    // x alternates between 380 and 390, so each frame brings a real movement over the same place.
    game.move({380.0f + (i % 2) * 10, 410});
    game.advance(kTick);
  }
  // The number of strokes is read, not fixed; the checks below only need it to be above 3 and
  // scale with it.
  const int strokes = v->Stroke_Count;
  ASSERT_GT(strokes, 3);
  const float percent = v->Progress_Bar->getPercentage();
  game.up({380, 410});
  EXPECT_FALSE(v->Tool_Held);
  game.advance(0.6f);
  // Each stroke moves 5 points of opacity from paste to foam: 10 strokes would give 50 for the
  // foam and 205 for the paste. Reading them after the brush has had time to return shows that
  // lifting resets neither.
  EXPECT_EQ(v->Tooth_Foam->getOpacity(), 5 * strokes);
  EXPECT_EQ(v->Paste_Blob->getOpacity(), 255 - 5 * strokes);
  EXPECT_FLOAT_EQ(v->Progress_Bar->getPercentage(), percent);
  EXPECT_TRUE(v->Brush->isVisible());
  EXPECT_EQ(v->Brush->getTag(), 1);
  EXPECT_EQ(v->Tool_Step, 2);
  nlohmann::json state;
  v->dumpState(state);
  EXPECT_EQ(state["Stroke_Count"], strokes);
  EXPECT_EQ(state["Tooth_Foam_Opacity"], 5 * strokes);
  game.down(v->Brush->getPosition());
  EXPECT_TRUE(v->Tool_Held);
  EXPECT_EQ(played("PanelIn.mp3"), panelIn + 1) << "the bar is not opened again";
  EXPECT_TRUE(v->Progress_Open());
}

TEST_F(MorningTest, AGlassTakenBackShowsItsThumbAndAfterDrinkingTheEmptyGlass) {
  Washzoom_View* v = open<Washzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, 11);
  v->Tool_Step = 2;
  v->Tool_Entry_Exit();  // the glass comes in
  game.advance(2);
  waitFor(v, 3);
  game.down(v->Glass->getPosition() + Vec2(0, 50));
  ASSERT_TRUE(v->Tool_Held);
  // Away from the mouth, so the release sends the glass back and the step stays at 3 for a second
  // try.
  game.move({200, 150});
  game.up({200, 150});
  EXPECT_EQ(v->Glass->getTextureFile(), "WSHBSN_GlassThumb.png");
  game.advance(0.6f);
  waitFor(v, 3);
  game.down(v->Glass->getPosition() + Vec2(0, 50));
  game.move({330, 300});
  // Checked before the finger lifts: reaching the mouth is enough to finish the drag, and the
  // release that follows has no tool to drop.
  EXPECT_EQ(v->Glass->getTag(), 1);
  EXPECT_FALSE(v->Tool_Held) << "the glass stays at the mouth";
  game.up({330, 300});
  game.advance(1.8f);
  EXPECT_EQ(played("drinkGlass.mp3"), 5u);
  EXPECT_EQ(v->Glass->getTextureFile(), "WSHBSN_GlassAnim_7.png");
}

// ---- the bath-tub --------------------------------------------------------------------------

TEST_F(MorningTest, AFlowerPlateDroppedOutsideItsAreaReturnsToTheTray) {
  Bathzoom_View* v = open<Bathzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, -1);
  EXPECT_FALSE(v->Flower_Plate->isVisible()) << "the plate waits for the filled tub";
  game.tap(v->Tap_Switch->getPosition() + Vec2(30, 10));
  // The step stays at -1 after the first tap on the switch, so this wait is for touch to come
  // back. Only the second tap leads on to step 0.
  waitFor(v, -1);
  game.tap(v->Tap_Switch->getPosition() + Vec2(30, 10));
  waitFor(v, 0);
  // Kept from before the drag, because the second attempt must start from the same place on the
  // tray.
  const Vec2 tray = v->Flower_Plate->getPosition();
  game.down(tray);
  ASSERT_TRUE(v->Tool_Held);
  game.move({250, 250});
  game.move({340, 380});  // short of the water's area
  game.up({340, 380});
  EXPECT_EQ(v->Flower_Plate->getTag(), -1);
  game.advance(0.55f);
  EXPECT_TRUE(v->Flower_Plate->isVisible());
  EXPECT_FALSE(v->Moving_Tool->isVisible());
  for (mew::Sprite* petal : v->Petals) EXPECT_EQ(petal->getOpacity(), 0);
  game.advance(0.1f);
  game.down(tray);
  game.move({477, 455});
  // The plate counts as delivered during the move, before the finger is lifted.
  EXPECT_EQ(v->Flower_Plate->getTag(), 1);
  game.up({477, 455});
  // The flowers land at 0.7 s; then petals 1, 3 and 5 drift right first, the others left.
  game.advance(0.75f);
  for (mew::Sprite* petal : v->Petals) EXPECT_EQ(petal->getOpacity(), 255);
  game.advance(1);
  // Indexed from 0, so entries 0, 2 and 4 stand for petals 1, 3 and 5.
  const bool right[Bathzoom_View::kPetalCount] = {true, false, true, false, true, false, false};
  for (int k = 0; k < Bathzoom_View::kPetalCount; ++k)
    EXPECT_EQ(v->Petals[k]->getPositionX() > Bathzoom_View::kPetalAt[k].x, right[k]) << "petal " << k + 1;
}

TEST_F(MorningTest, TheLatherStartsFromTheHeadAndTheHeadDropFadesToFive) {
  Bathzoom_View* v = open<Bathzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, -1);
  v->Tool_Step = 1;
  v->Tool_Entry_Exit();
  // The shortcut passes over the part of the scene before the lather, so the drop is shown by
  // hand.
  v->Head_Drop->setVisible(true);
  waitFor(v, 2);
  game.tap(v->Hand_Tool->getPosition() + Vec2(60, -40));  // where only the hand lies, off the head
  EXPECT_FALSE(v->Tool_Held);
  game.down({240, 780});
  ASSERT_TRUE(v->Tool_Held) << "step " << v->Tool_Step << " popup " << PopupOpen << " touch " << touchOn()
                            << " busy " << v->Progress_Back->getNumberOfRunningActions();
  game.advance(0.6f);
  for (int k = 0; k < Bathzoom_View::kLatherCount; ++k) {
    Rect r = v->Lather_Rect(k);
    game.move(Vec2(r.midX(), r.midY()) - Vec2(25, 25));
    game.advance(0.25f);
    // Each of the first ten spots takes 25 off: 230 after the first, 5 after the tenth. Later
    // spots leave it at 5; another 25 would go below zero.
    const int expected = k < 10 ? 255 - 25 * (k + 1) : 5;
    EXPECT_EQ(v->Head_Drop->getOpacity(), expected) << "spot " << k + 1;
  }
  game.move({240, 780});
  // Unlike the soap step, this one keeps its number while it closes; 3 follows within the next
  // 1.05 s.
  EXPECT_EQ(v->Tool_Step, 2);
  game.advance(1.05f);
  EXPECT_EQ(v->Tool_Step, 3);
}

TEST_F(MorningTest, TheDropsAppearOnceWhenTheRinseBarIsBetweenThirtyAndNinety) {
  Bathzoom_View* v = open<Bathzoom_View>();
  ASSERT_NE(v, nullptr);
  waitFor(v, -1);
  // Marks the lather as already made, so that the shower has something to rinse.
  for (mew::Sprite* spot : v->Lather) {
    spot->setTag(1);
    spot->setVisible(true);
  }
  v->Tool_Step = 2;
  v->Tool_Entry_Exit();  // the shower comes in
  game.advance(1);
  waitFor(v, 3);
  game.down(v->Shower->getPosition());
  ASSERT_TRUE(v->Tool_Held);
  game.advance(0.6f);
  // Rinses spot k by holding the touch 54 to the right of and 116 below its middle, then waits for
  // the bar to catch up.
  auto rinse = [&](int k) {
    Rect r = v->Lather_Rect(k);
    game.move(Vec2(r.midX(), r.midY()) + Vec2(54, -116));
    game.advance(0.25f);
  };
  // Each spot is worth a twelfth of the bar: three give 25 %, just under the limit, and the fourth
  // brings it to about 33 %.
  for (int k = 0; k < 3; ++k) rinse(k);
  game.move({600, 100});  // off the head: a move that rinses nothing
  EXPECT_NEAR(v->Progress_Bar->getPercentage(), 25, 0.01);
  EXPECT_EQ(v->Moving_Tool->getTag(), -1) << "no drops below 30 %";
  for (mew::Sprite* drop : v->Water_Drops) EXPECT_EQ(drop->getOpacity(), 0);
  rinse(3);
  // The bar grows after the rinsing move, so a further move is made once it has settled.
  // Moving_Tool's tag then goes from -1 to 1, marking that the drops have been started.
  game.move({600, 100});
  EXPECT_EQ(v->Moving_Tool->getTag(), 1) << "drops once the bar passes 30 %";
  game.advance(kTick);
  // One running action is the reference: if the eight remaining spots started the drops again, a
  // second action would show up on the same sprite.
  const int actions = v->Water_Drops[0]->getNumberOfRunningActions();
  EXPECT_EQ(actions, 1);
  for (mew::Sprite* drop : v->Water_Drops) EXPECT_EQ(drop->getOpacity(), 255);
  for (int k = 4; k < 12; ++k) rinse(k);
  EXPECT_EQ(v->Water_Drops[0]->getNumberOfRunningActions(), 1) << "started once only";
  game.move({600, 100});
  EXPECT_EQ(played("WKP_Dressup_SFX_3.mp3"), 1u);
  game.up({600, 100});
  game.advance(1.6f);
  EXPECT_EQ(v->Tool_Step, 4);
  for (mew::Sprite* drop : v->Water_Drops) EXPECT_EQ(drop->getOpacity(), 255) << "dripping until dried";
}

// ---- leaving the level ---------------------------------------------------------------------

// From each scene of the level (a close-up with the hub pushed under it), the back key's exit
// popup and its Yes, or the settings popup's home, leave one scene on the stack.
TEST(MorningLeaving, BackKeyAndHomeFromEverySceneLeaveNoSceneBehind) {
  // 0 is the wake-up scene, 1 the hub, 2 the basin and 3 the tub. With both ways out that makes
  // eight runs, each on a fresh harness, so no run inherits the stack left by another.
  for (int scene = 0; scene < 4; ++scene) {
    for (bool home : {false, true}) {
      mew::test::GameHarness game;
      ASSERT_TRUE(game.started()) << game.error();
      game.advance(0.05f);
      Selected_Level = 1;
      auto& director = mew::Director::instance();
      if (scene == 0) director.replaceScene(WakeUp_View::createScene());
      // Cases 2 and 3 also begin with the hub, and a frame runs before the push, so the close-up
      // has a running scene beneath it as in play.
      if (scene >= 1) director.replaceScene(Bathroom_View::createScene());
      game.advance(kTick);
      if (scene == 2) director.pushScene(Washzoom_View::createScene());
      if (scene == 3) director.pushScene(Bathzoom_View::createScene());
      game.advance(kTick);
      // Looked up by the common base type, which gives access to the settings panel whichever
      // scene is open.
      auto* view = game.layerAs<Activity_View>();
      ASSERT_NE(view, nullptr);
      game.advance(3);  // the first step's hint, touch on
      ASSERT_TRUE(touchOn()) << scene;
      Setting_Panel* panel = view->STN();
      if (home) {
        game.tap(mew::test::Harness::centerOf(panel->getSettingButton()));
        // Lets the popup come in before its button's position is read and tapped.
        game.advance(0.7f);
        game.tap(mew::test::Harness::centerOf(panel->getHomeButton()));
      } else {
        game.backKey();
        game.advance(0.7f);
        game.tap(mew::test::Harness::centerOf(panel->getYesItem()));
      }
      game.advance(3);
      EXPECT_EQ(game.sceneClass(), home ? "MainScreen" : "LevelScreen") << scene << " " << home;
      // In cases 2 and 3 the stack held two scenes, so a count of 1 shows that the hub underneath
      // went as well.
      EXPECT_EQ(director.getSceneCount(), 1u) << scene << " " << home;
    }
  }
}

}  // namespace
