// The activity scene frame on a small test scene: touch gating, Touch_Duration, the bar, the
// drag cycle's release and the rub test, the step machine's keys and the tool exchanges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/common/Frame_Test_View.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using frame_test::Frame_Test_View;
using mew::Vec2;
using Config = Activity_View::Frame_Config;

namespace {

using mew::test::count;
using mew::test::touchOn;

// Fixture that runs the activity frame inside a whole game. A test sets globals and the config
// first, calls open to show the scene, then ready when it needs the tool to accept touches.
class FrameTest : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need it. Each call replaces the running scene and
  // points view at the new layer, so one test can open several configs in turn. The advances let
  // the game, and then the replaced scene, take effect before anything is checked.
  void open(const Config& config = Config()) {
    ASSERT_TRUE(game.started()) << game.error();
    game.advance(0.05f);
    view = frame_test::Show(config);
    ASSERT_NE(view, nullptr);
    game.advance(0.05f);
    ASSERT_EQ(game.sceneClass(), "frame_test::Frame_Test_View");
  }
  // Until the first step's hint is up (step 0, touch on).
  void ready() {
    // The sum covers the wait before the first step, the 0.5 s that step 0 gives Hint_After, and
    // the arrow's own 0.2 s delay with 0.1 s to spare.
    game.advance(1.0f + 0.5f + 0.3f);  // the arrow shows 0.2 s after the hint
    ASSERT_EQ(view->Tool_Step, 0);
    ASSERT_TRUE(touchOn());
  }
  mew::test::GameHarness game;
  // Set by open and not owned here; the running scene keeps the layer alive.
  Frame_Test_View* view = nullptr;
};

TEST_F(FrameTest, SetUpOrderGlobalsAndScale) {
  // The scale globals must be set before open, because the scene takes them while it is being
  // built.
  Max_ScaleX = 1;
  Max_ScaleY = 0.8f;
  open();
  EXPECT_EQ(frame_test::TEST_Hand->getParent(), view);
  EXPECT_EQ(frame_test::TEST_STN->getParent(), view);
  EXPECT_EQ(frame_test::TEST_Hand->getLocalZOrder(), 3);
  EXPECT_EQ(frame_test::TEST_STN->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
  // The panel undoes the layer's vertical scale: 0.8 * 1.25 = 1, so it keeps its own proportions
  // on a squeezed layer.
  EXPECT_FLOAT_EQ(frame_test::TEST_STN->getScaleY(), 1.25f);
  EXPECT_EQ(view->Moving_Tool->getLocalZOrder(), 2);
  // The node's name holds the bar's state, and Progress_Entry_Exit switches it between CLOSE and
  // OPEN.
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
  EXPECT_FALSE(view->Progress_Back->isVisible());
  // The machine increments before it switches, so -1 makes the first step come out as 0.
  EXPECT_EQ(view->Tool_Step, -1);
  EXPECT_GE(count(game.traceOf("host"), "Screen_View_Name Frame_Test_View"), 1u);
  // Touch points are taken into the layer's space: a touch at the design point of the tool's
  // layer position lands on the tool.
  ready();
  // With the layer scaled to 0.8 in height, the world point differs from the layer point.
  // Touch_Location must come back as (400, 300), or hits would miss on scaled screens.
  Vec2 at = view->convertToWorldSpace(view->Tool->getPosition());
  game.down(at);
  EXPECT_NEAR(view->Touch_Location.x, 400, 0.01);
  EXPECT_NEAR(view->Touch_Location.y, 300, 0.01);
  EXPECT_TRUE(view->Tool_Held);
}

TEST_F(FrameTest, ATouchWhileToolBarOrPopupIsBusyDoesNothing) {
  open();
  ready();
  struct Case {
    const char* what;
    std::function<void()> make_busy;
  };
  // The delays change nothing on screen, but they count as running actions, and 5 s outlasts the
  // touches of one pass.
  const Case cases[] = {
      {"Moving_Tool", [&] { view->Moving_Tool->runAction(mew::DelayTime(5)); }},
      {"Progress_Bar", [&] { view->Progress_Bar->runAction(mew::DelayTime(5)); }},
      {"Progress_Back", [&] { view->Progress_Back->runAction(mew::DelayTime(5)); }},
      {"PopupOpen", [&] { PopupOpen = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make_busy();
    game.down(view->Tool->getPosition());
    EXPECT_FALSE(view->Tool_Held);
    EXPECT_TRUE(view->Tool->isVisible());
    game.up(view->Tool->getPosition());
    // Each pass undoes its own busy state, so the next case is blocked by its own cause alone.
    // PopupOpen is a global and would also block the touch after the loop.
    view->Moving_Tool->stopAllActions();
    view->Progress_Bar->stopAllActions();
    view->Progress_Back->stopAllActions();
    PopupOpen = false;
  }
  // The counter-check: the same touch now succeeds, so the refusals above came from the busy
  // states and not from a missed tool.
  game.down(view->Tool->getPosition());
  EXPECT_TRUE(view->Tool_Held) << "once nothing animates the same touch takes the tool";
  EXPECT_FALSE(view->Tool->isVisible());
}

TEST_F(FrameTest, TouchDurationKeepsOnlyTheLatestRequest) {
  open();
  ready();
  // Long, then short: touch returns 0.5 s after the second call.
  view->Touch_Duration(2.0f);
  // On the clock of the first call, the second comes at 0.2 s and ends at 0.7 s. The checks fall
  // at 0.65 s and 0.75 s, long before the first request's 2 s.
  game.advance(0.2f);
  view->Touch_Duration(0.5f);
  game.advance(0.45f);
  EXPECT_FALSE(touchOn());
  game.advance(0.1f);
  EXPECT_TRUE(touchOn());
  // Short, then long: the short one no longer ends the wait.
  view->Touch_Duration(0.5f);
  game.advance(0.2f);
  view->Touch_Duration(2.0f);
  // Now at 0.7 s, past the 0.5 s end of the first request. The second one runs from 0.2 s to 2.2
  // s, and the last check falls at 2.25 s.
  game.advance(0.5f);
  EXPECT_FALSE(touchOn()) << "the first request was cancelled";
  game.advance(1.55f);
  EXPECT_TRUE(touchOn());
}

TEST_F(FrameTest, TouchDisabledSilencesThePanelAndTheBackKeyToo) {
  open();
  ready();
  // The exit popup's counter must stay at 0 while touch is off. The same key after Touch_Enable
  // raises it to 1, which shows that the key itself works.
  view->Touch_Disable();
  game.backKey();
  game.advance(1);
  EXPECT_EQ(frame_test::TEST_STN->getExitOpen(), 0);
  view->Touch_Enable();
  game.backKey();
  game.advance(1);
  EXPECT_EQ(frame_test::TEST_STN->getExitOpen(), 1);
}

TEST_F(FrameTest, TheBarOpenedTwiceClosesAndOpensFromZero) {
  Max_Gap_WIDTH = 20;
  open();
  // The gap moves a left bar outwards: it rests at 35 - 20 = 15 and waits closed 1000 units
  // further left, at -985.
  const float rest = 35 - 20;
  EXPECT_FLOAT_EQ(view->Progress_Back->getPositionX(), rest - 1000);
  view->Progress_Entry_Exit();
  EXPECT_EQ(view->Progress_Back->getName(), "OPEN");
  EXPECT_TRUE(view->Progress_Back->isVisible());
  // The slide has ended by 0.55 s, so the position can be compared with the resting place.
  game.advance(0.55f);
  EXPECT_NEAR(view->Progress_Back->getPositionX(), rest, 0.01);
  // Any level other than 0 and 100 would do; it tells a kept level from one that was reset or
  // filled.
  view->Progress_Bar->setPercentage(40);
  view->Progress_Entry_Exit();
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
  game.advance(0.55f);
  EXPECT_NEAR(view->Progress_Back->getPositionX(), rest - 1000, 0.01);
  EXPECT_FALSE(view->Progress_Back->isVisible());
  EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 40) << "closing keeps the level reached";
  view->Progress_Entry_Exit();
  EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 0) << "opening starts from 0 %";
  // Three toggles were made: open, close, open. The last opening is counted although no time has
  // passed since, so its sound starts with the call.
  auto sounds = game.traceOf("sound play");
  EXPECT_EQ(count(sounds, "PanelIn.mp3"), 2u);
  EXPECT_EQ(count(sounds, "PanelOut.mp3"), 1u);
}

TEST_F(FrameTest, BarVariantsRestAndEnterFromTheirSide) {
  struct Case {
    Activity_View::Bar_Style style;
    float restX, expectRest, expectStart;
  };
  Max_Gap_WIDTH = 10;
  // The gap of 10 is subtracted on the left and added on the right: 35 - 10 = 25 and 620 + 10 =
  // 630. The start lies 1000 units further out on the same side, at -975 and 1630.
  const Case cases[] = {
      {Activity_View::Bar_Style::Left_Eased, 35, 25, -975},
      {Activity_View::Bar_Style::Left_Linear, 45, 35, -965},
      {Activity_View::Bar_Style::Right_Eased, 620, 630, 1630},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restX);
    Config config;
    config.bar = c.style;
    config.barRestX = c.restX;
    // A new scene for each style, so no bar carries over its position or state from the pass
    // before.
    open(config);
    EXPECT_FLOAT_EQ(view->Progress_Back->getPositionX(), c.expectStart);
    view->Progress_Entry_Exit();
    game.advance(0.55f);
    EXPECT_NEAR(view->Progress_Back->getPositionX(), c.expectRest, 0.01);
  }
  // Fill then close: 100 % in 0.1 s, still at rest until 0.6 s, gone after 1.1 s.
  Config config;
  config.bar = Activity_View::Bar_Style::Fill_Then_Close;
  open(config);
  view->Progress_Entry_Exit();
  game.advance(0.55f);
  // The checks that follow fall 0.15 s, 0.55 s and 1.15 s after this call: filled, still at rest,
  // and gone.
  view->Progress_Entry_Exit();
  game.advance(0.15f);
  EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 100);
  game.advance(0.4f);
  EXPECT_NEAR(view->Progress_Back->getPositionX(), 25, 0.01);
  game.advance(0.6f);
  EXPECT_NEAR(view->Progress_Back->getPositionX(), -975, 0.01);
  EXPECT_FALSE(view->Progress_Back->isVisible());
}

TEST_F(FrameTest, LiftingTheFingerBringsTheHintBackWithoutAdvancing) {
  open();
  ready();
  ASSERT_TRUE(frame_test::TEST_Hand->getArrow()->isVisible());
  // A baseline rather than a fixed number, since ready has already caused a hint.
  int hints = view->Hints;
  game.down(view->Tool->getPosition());
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_FALSE(frame_test::TEST_Hand->getArrow()->isVisible()) << "taking a tool hides the hints";
  // The point is far from the three rub spots, so the lift ends an attempt that achieved nothing.
  game.move({420, 320});
  game.up({420, 320});
  EXPECT_FALSE(view->Tool_Held);
  // Tool and hint return together 0.5 s after the lift; 0.45 s is just before that and the next
  // advance passes it.
  game.advance(0.45f);
  EXPECT_EQ(view->Hints, hints) << "not before the scene's hint delay";
  EXPECT_FALSE(view->Tool->isVisible());
  game.advance(0.1f);
  EXPECT_EQ(view->Hints, hints + 1);
  EXPECT_TRUE(view->Tool->isVisible()) << "the tool is back in the tray after 0.5 s";
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_EQ(view->Moving_Tool->getPosition(), view->Tool->getPosition());
  // The hint restarts the arrow with its 0.2 s delay, so the arrow shows later than the hint is
  // counted.
  game.advance(0.3f);
  EXPECT_TRUE(frame_test::TEST_Hand->getArrow()->isVisible());
  EXPECT_EQ(view->Tool_Step, 0);
}

TEST_F(FrameTest, HintAtOnceWhenTheSceneHasNoDelay) {
  Config config;
  // A negative delay makes the lift call the hint directly, so the count is checked without
  // advancing the clock.
  config.hintDelay = -1;
  open(config);
  ready();
  int hints = view->Hints;
  game.down(view->Tool->getPosition());
  game.up(view->Tool->getPosition());
  EXPECT_EQ(view->Hints, hints + 1);
}

TEST_F(FrameTest, OneMoveCompletesOneTargetAtMostAndEachCountsOnce) {
  open();
  ready();
  game.down(view->Tool->getPosition());
  game.advance(0.6f);   // the bar has opened
  Vec2 both{207, 600};  // reaches the first two spots at once
  game.move(both);
  // The point is 7 units from the first spot and 8 from the second, both inside the half size of
  // 25. The spot earlier in the list is taken, and tag 1 marks it as done while -1 means still
  // open.
  EXPECT_EQ(view->Rub.done, 1);
  EXPECT_EQ(view->Rub.targets[0]->getTag(), 1);
  EXPECT_EQ(view->Rub.targets[1]->getTag(), -1);
  EXPECT_EQ(view->Rub.targets[0]->getOpacity(), 0);
  // Longer than the 0.1 s bar animation, during which a move would count nothing.
  game.advance(0.15f);
  game.move(both);
  EXPECT_EQ(view->Rub.done, 2);
  game.advance(0.15f);
  game.move(both);
  game.advance(0.15f);
  // Within 10 units of the first spot, which is already tagged, so the count must stay at 2.
  game.move({190, 600});
  EXPECT_EQ(view->Rub.done, 2) << "done spots do not count again";
  EXPECT_NEAR(view->Progress_Bar->getPercentage(), 200.0f / 3, 0.01);
  EXPECT_EQ(count(game.traceOf("sound play"), "WaterClean.mp3"), 1u)
      << "the rub sound waits out its throttle";
  // The last spot makes done equal to count, and the same move then closes the bar, turns touch
  // off, releases the tool and schedules the next step 1 s later.
  game.move({450, 800});
  EXPECT_EQ(view->Rub.done, 3);
  EXPECT_EQ(view->Completed, 1);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_FALSE(touchOn());
  game.advance(1.05f);
  EXPECT_EQ(view->Tool_Step, 1) << "the step machine moved on";
}

TEST_F(FrameTest, ARubMoveDuringTheBarAnimationCountsNothing) {
  open();
  ready();
  game.down(view->Tool->getPosition());
  game.advance(0.6f);
  game.move({207, 600});
  ASSERT_EQ(view->Rub.done, 1);
  game.move({207, 600});  // next tick: the 0.1 s bar animation still runs
  EXPECT_EQ(view->Rub.done, 1);
}

TEST_F(FrameTest, StepsWithoutACaseOnlyCountOn) {
  Config config;
  // Keeps the machine from starting by itself, so the calls below are the only steps taken.
  config.firstStepDelay = 100;
  open(config);
  std::vector<int> seen;
  view->On_Step = [&seen](int step) { seen.push_back(step); };
  view->Tool_Step = 40;
  view->Touch_Disable();
  // The scene's machine at a value without a case, then the frame's own operations.
  view->Tool_Entry_Exit();
  // The qualified call bypasses the override. It raises the step from 41 to 42 without running
  // On_Step, which is why seen holds only 41.
  view->Activity_View::Tool_Entry_Exit();
  view->Activity_View::Tool_Indication();
  game.advance(1);
  EXPECT_EQ(view->Tool_Step, 42);
  EXPECT_EQ(seen, std::vector<int>{41});
  EXPECT_FALSE(touchOn()) << "no hint case, so touch stays off";
  EXPECT_FALSE(view->Tool_Held);
  view->Touch_Enable();
}

TEST_F(FrameTest, ToolExchangeVariants) {
  struct Case {
    Activity_View::Exchange_Style style;
    float distance;
    bool sound;
    float doneDx, nextDx, hintAt;
  };
  // Style A sends the finished tool right and brings the next one in leftwards by the tray
  // distance; style B mirrors this over 1000 units, even with distance 0. With 1000 in style A,
  // the tools end at 400 + 1000 = 1400 and 900 - 1000 = -100.
  const Case cases[] = {
      {Activity_View::Exchange_Style::A, 1000, true, 1000, -1000, 1.71f},
      {Activity_View::Exchange_Style::A, 500, false, 500, -500, 1.71f},
      {Activity_View::Exchange_Style::B, 0, true, -1000, 1000, 1.21f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Config config;
    config.exchange = c.style;
    config.trayDistance = c.distance;
    config.exchangeSound = c.sound;
    open(config);
    ready();
    // Counts and positions are taken afresh in each pass, so the checks measure only this
    // exchange.
    size_t sounds = count(game.traceOf("sound play"), "Tool_Exit.mp3");
    int hints = view->Hints;
    Vec2 done = view->Tool->getPosition(), next = view->Second_Tool->getPosition();
    view->Commom_Tool_Done(view->Tool, view->Second_Tool);
    EXPECT_EQ(count(game.traceOf("sound play"), "Tool_Exit.mp3"), sounds + (c.sound ? 1 : 0));
    game.advance(c.hintAt - 0.05f);
    EXPECT_EQ(view->Hints, hints);
    // The flag governs only the sound at the start; the second one plays either way. That gives 2
    // plays with the flag and 1 without.
    EXPECT_EQ(count(game.traceOf("sound play"), "Tool_Exit.mp3"), sounds + (c.sound ? 2 : 1));
    game.advance(0.1f);
    EXPECT_EQ(view->Hints, hints + 1);
    EXPECT_NEAR(view->Tool->getPositionX(), done.x + c.doneDx, 0.01);
    EXPECT_FALSE(view->Tool->isVisible());
    EXPECT_NEAR(view->Second_Tool->getPositionX(), next.x + c.nextDx, 0.01);
    EXPECT_TRUE(view->Second_Tool->isVisible());
  }
}

TEST_F(FrameTest, ViewDoneOpensTheLevelCompletePopupTwoSecondsLater) {
  open();
  ready();
  view->View_Done();
  // The popup is due at 2 s, so it is checked at 1.9 s and at 2.1 s.
  game.advance(1.9f);
  EXPECT_EQ(frame_test::TEST_STN->getLevelCompleteOpen(), 0);
  game.advance(0.2f);
  EXPECT_EQ(frame_test::TEST_STN->getLevelCompleteOpen(), 1);
  EXPECT_GE(count(game.traceOf("sound play"), "View_Done_Particle.mp3"), 1u);
}

}  // namespace
