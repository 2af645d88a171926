// The settings panel: its corner layout, the three popups with their guards, the stored toggles,
// the back key, leaving through Yes, home, replay, level screen and next, and the level-complete
// flow with its rating prompt.
#include "screens/Setting_Panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Level_Routing.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "platform/Advorix.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"
#include "tests/screens/Panel_Test_View.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using mew::test::Harness;
using screens_test::all;
using screens_test::Answers;
using screens_test::first;
using screens_test::Game;

// ---- layout (no game needed) -----------------------------------------------------------------

TEST(Setting_Panel_Layout, CornerButtonsFollowDirectionWithTheBaseRoundedTowardZero) {
  Harness h;
  // Globals outlive a test, so they are reset first and the values this test needs are set
  // afterwards.
  resetGlobals();
  // The fractions make the rounding visible. The height gives 920 + 125.3 = 1045.3, cut to 1045.
  // On the left the base is negative, where cutting toward zero gives -56 and rounding down would
  // give -57.
  Max_Gap_WIDTH = 106.9f;
  Max_Gap_HEIGHT = 125.3f;
  Selected_Level = 3;
  // base is the settings button's place and step the offset to the next button, so exit sits one
  // step away and done two. Directions 1 and 3 start at the left edge, 2 and 4 at the right; 1 and
  // 2 run in a row, 3 and 4 run downward. The icon takes the opposite side.
  struct Case {
    int direction;
    mew::Vec2 base, step, icon;
  } cases[] = {
      {1, {-56, 1045}, {110, 0}, {565, 880}},
      {2, {696, 1045}, {-110, 0}, {85, 880}},
      {3, {-56, 1045}, {0, -100}, {565, 880}},
      {4, {696, 1045}, {0, -100}, {85, 880}},
  };
  for (const auto& c : cases) {
    // Direction must be set before the panel is created, because the layout is worked out during
    // creation. Setting it later would test the previous case's positions.
    Direction = c.direction;
    auto panel = mew::createNode<Setting_Panel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getSettingButton()->getPosition(), c.base) << "Direction " << c.direction;
    EXPECT_EQ(panel->getExitButton()->getPosition(), c.base + c.step) << "Direction " << c.direction;
    // For Direction 2 this is 696 - 2 * 110 = 476, with y unchanged at 1045.
    EXPECT_EQ(panel->getDoneButton()->getPosition(), c.base + c.step * 2) << "Direction " << c.direction;
    EXPECT_EQ(panel->getIconPlaceholder()->getPosition(), c.icon) << "Direction " << c.direction;
    EXPECT_EQ(panel->getIconPlaceholder()->getParent(), panel.get()) << "plain design space";
    // The done button starts transparent, yet keeps its place in the row; Enable_Done_Btn brings
    // it to full opacity.
    EXPECT_EQ(panel->getDoneButton()->getOpacity(), 0);
    EXPECT_TRUE(panel->getExitButton()->isVisible());
    EXPECT_FLOAT_EQ(panel->getSettingPopup()->getScale(), 0);
    EXPECT_EQ(panel->getMoreButton()->getPosition(), mew::Vec2(600, 150));
  }
}

TEST(Setting_Panel_Layout, MainScreenVariantHidesExitAndHomeAndMovesMoreAndTheIcon) {
  Harness h;
  resetGlobals();
  // Level -1 is what the main screen sets before it builds its panel, and it selects the variant
  // without exit and home.
  Selected_Level = -1;
  Direction = 2;
  auto panel = mew::createNode<Setting_Panel>();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isMainScreenVariant());
  EXPECT_FALSE(panel->getExitButton()->isVisible());
  EXPECT_FALSE(panel->getHomeButton()->isVisible());
  EXPECT_EQ(panel->getMoreButton()->getPosition(), mew::Vec2(462, 150));
  EXPECT_EQ(panel->getIconAnchor(), mew::Vec2(92, 627));
  // Showing the buttons again must restore the variant's own set, not turn on every button that
  // Hide_All_Btn turned off.
  panel->Hide_All_Btn();
  panel->Show_All_Btn();
  EXPECT_TRUE(panel->getSettingButton()->isVisible());
  EXPECT_FALSE(panel->getExitButton()->isVisible()) << "the main screen never shows its exit button";
}

TEST(Setting_Panel_Layout, NextWalksTheOrderAndWrapsAfterTheTenthPosition) {
  resetGlobals();
  // Positions count from 1, so index 0 only fills the gap and is never a target: even a click
  // position of 0 moves on to 1.
  const char* order[] = {"", "3", "1", "4", "10", "5", "9", "2", "6", "8", "7"};
  for (int i = 0; i <= 10; ++i) LVL_Value[i] = order[i];
  struct Case {
    int click, level, nextClick;
  } cases[] = {{1, 1, 2}, {4, 5, 5}, {9, 7, 10}, {10, 3, 1}, {0, 3, 1}};
  for (const auto& c : cases) {
    Click_LVL = c.click;
    Setting_Panel::Advance_Level();
    EXPECT_EQ(Selected_Level, c.level) << "from position " << c.click;
    EXPECT_EQ(Click_LVL, c.nextClick) << "from position " << c.click;
  }
  // Text that is no number and numbers outside the levels, such as 42 and -3, both fall back to
  // level 1. Each value is put at position 5, the one that a step from 4 reads.
  for (const char* bad : {"", "x", " ", "abc", "42", "-3"}) {
    LVL_Value[5] = bad;
    Click_LVL = 4;
    Setting_Panel::Advance_Level();
    EXPECT_EQ(Selected_Level, 1) << "'" << bad << "' is no level";
  }
}

// ---- in the running game ---------------------------------------------------------------------

// The game on its main screen (an interstitial is ready, so loading takes about 8 s).
class MainPanel : public ::testing::Test {
 protected:
  // Loading ends at about 9 s, so after 10 s the main screen is running and MS_STN points at its
  // panel.
  void SetUp() override {
    ASSERT_TRUE(game->started()) << game->error();
    game->advance(10.0f);
    ASSERT_EQ(game->sceneClass(), "MainScreen");
    panel = MS_STN;
    ASSERT_NE(panel, nullptr);
    game->advance(3.0f);  // the main screen's own touch comes on after 3 s
  }
  void tap(const mew::Node* node) { game->tap(Harness::centerOf(node)); }

  Game game{Answers{{"interstitial", "YES"}}};
  Setting_Panel* panel = nullptr;
};

TEST_F(MainPanel, SettingsPopupOpensTogglesStoredSettingsAndCloses) {
  auto& store = mew::UserDefault::shared();
  // Both settings must start switched on, since the taps below are read as switching them off.
  ASSERT_TRUE(store.getBoolForKey("MusicOn"));
  ASSERT_TRUE(store.getBoolForKey("SoundOn"));

  tap(panel->getSettingButton());
  EXPECT_TRUE(PopupOpen);
  EXPECT_EQ(panel->getSettingOpen(), 1);
  EXPECT_FALSE(panel->isTouchEnabled()) << "off while it opens";
  EXPECT_TRUE(first(*game, "host showRectangleBanner 5"));
  game->advance(0.7f);
  EXPECT_FLOAT_EQ(panel->getSettingPopup()->getScale(), Item_Scale);
  EXPECT_EQ(panel->getSettingDim()->getOpacity(), 200);
  EXPECT_TRUE(panel->isTouchEnabled());

  // Clearing the trace before a tap makes the look-ups below find that tap's effects and not lines
  // left from start-up.
  game->session().trace().clear();
  tap(panel->getMusicToggle());
  EXPECT_FALSE(store.getBoolForKey("MusicOn"));
  EXPECT_EQ(panel->getMusicToggle()->getTextureFile(), "BT_OFF.png");
  EXPECT_FLOAT_EQ(mew::AudioEngine::shared().getBackgroundMusicVolume(), 0);
  EXPECT_TRUE(first(*game, "store MusicOn false"));
  EXPECT_TRUE(first(*game, "volume music 0"));
  game->advance(0.4f);

  game->session().trace().clear();
  tap(panel->getSoundToggle());
  EXPECT_FALSE(store.getBoolForKey("SoundOn"));
  EXPECT_EQ(panel->getSoundToggle()->getTextureFile(), "BT_OFF.png");
  // Effects go down to 0.001 and not to 0 as the music does, so a sound started while the setting
  // is off still appears in the trace.
  EXPECT_FLOAT_EQ(mew::AudioEngine::shared().getEffectsVolume(), 0.001f);
  auto volume = all(*game, "volume effects 0.001");
  auto tapSound = all(*game, "sound play Tap_Button.mp3");
  ASSERT_EQ(volume.size(), 1u);
  ASSERT_EQ(tapSound.size(), 1u) << "the confirming tap still plays, at 0.001";
  game->advance(0.4f);

  tap(panel->getMusicToggle());
  EXPECT_TRUE(store.getBoolForKey("MusicOn"));
  // Switching the music back on applies the panel's 0.02, not the 0.05 that the main screen set
  // when it was built.
  EXPECT_FLOAT_EQ(mew::AudioEngine::shared().getBackgroundMusicVolume(), 0.02f);
  EXPECT_EQ(panel->getMusicToggle()->getTextureFile(), "BT_ON.png");
  game->advance(0.4f);

  game->session().trace().clear();
  tap(panel->getCloseButton());
  // The open flag drops at the tap, while the popup still needs 0.65 s to shrink. PopupOpen and
  // the scale are therefore checked after the wait below.
  EXPECT_EQ(panel->getSettingOpen(), 0);
  EXPECT_TRUE(first(*game, "host rectangleBannerHide"));
  EXPECT_TRUE(first(*game, "sound play PanelOut.mp3"));
  game->advance(0.7f);
  EXPECT_FALSE(PopupOpen);
  EXPECT_FLOAT_EQ(panel->getSettingPopup()->getScale(), 0);
  EXPECT_FALSE(first(*game, "host hideBanner"));
  // With the 0.7 s above this is 2.8 s after the tap, past the 0.65 s of closing plus the 2 s of
  // the banner rule.
  game->advance(2.1f);
  EXPECT_TRUE(first(*game, "host hideBanner"))
      << "the banner rule runs 2 s after closing (main screen: hidden)";

  // The settings survive a restart of the process.
  ASSERT_TRUE(game->restart());
  // Sound was left off and music was switched off and on again. A store that fell back to its
  // defaults would read true for both and fail here.
  EXPECT_FALSE(mew::UserDefault::shared().getBoolForKey("SoundOn"));
  EXPECT_TRUE(mew::UserDefault::shared().getBoolForKey("MusicOn"));
}

TEST_F(MainPanel, BackTwiceWithinTwoSecondsOpensTheExitPopupOnce) {
  game->session().trace().clear();
  game->backKey();
  EXPECT_EQ(panel->getExitOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  game->advance(0.8f);
  game->backKey();
  EXPECT_EQ(panel->getExitOpen(), 1) << "second press inside the 2 s debounce is ignored";
  EXPECT_EQ(all(*game, "sound play PanelIn.mp3").size(), 1u);
  // One line after two presses: the debounced press is dropped before it is even logged.
  EXPECT_EQ(all(*game, "log Key with keycode 6 released").size(), 1u);
  // Now 2.3 s have passed since the first press but only 1.5 s since the ignored one. The close
  // below therefore also shows that an ignored press does not start the debounce again.
  game->advance(1.5f);
  game->backKey();
  EXPECT_EQ(panel->getExitOpen(), 0) << "after 2 s back closes it";
  game->advance(0.6f);
  EXPECT_FALSE(PopupOpen);
}

TEST_F(MainPanel, YesOnTheMainScreenEndsTheApplication) {
  game->backKey();
  game->advance(0.6f);
  ASSERT_EQ(panel->getExitOpen(), 1);
  tap(panel->getYesItem());
  // The tap clears PopupOpen at once, but the application ends only after a delay, so the director
  // must still be running here.
  EXPECT_FALSE(PopupOpen);
  EXPECT_FALSE(mew::Director::instance().isEnded());
  game->advance(0.6f);
  EXPECT_TRUE(mew::Director::instance().isEnded());
  EXPECT_TRUE(game->session().finished());
  // The run is stopped before the trace is searched for its single quit line.
  game->stop();
  EXPECT_EQ(game->traceOf("quit").size(), 1u);
}

TEST_F(MainPanel, NoClosesTheExitPopupAndMoreAsksForMoreGames) {
  game->backKey();
  game->advance(0.6f);
  tap(panel->getNoItem());
  EXPECT_EQ(panel->getExitOpen(), 0);
  game->advance(0.6f);
  EXPECT_FALSE(PopupOpen);
  // Lets the back key's 2 s debounce run out, so that the next press opens the popup again.
  game->advance(2.0f);

  game->backKey();
  game->advance(0.6f);
  tap(panel->getMoreItem());
  EXPECT_EQ(panel->getExitOpen(), 0);
  EXPECT_TRUE(first(*game, "host moreApps"));
  EXPECT_EQ(game->sceneClass(), "MainScreen");
}

TEST_F(MainPanel, ExitMenuAnswersAfterAPressThatNeverEnded) {
  game->backKey();
  game->advance(0.6f);
  ASSERT_EQ(panel->getExitOpen(), 1);
  // The system takes the press on No away: no release ever comes, and the same touch id begins
  // again on Yes.
  game->down(Harness::centerOf(panel->getNoItem()));
  game->advance(0.2f);
  tap(panel->getYesItem());
  // Yes leaves this flag at 1 and clears PopupOpen, whereas No sets the flag to 0. Reading both
  // tells which of the two items answered.
  EXPECT_EQ(panel->getExitOpen(), 1) << "the cancelled press on No does nothing";
  EXPECT_FALSE(PopupOpen) << "Yes answers";
  game->advance(0.6f);
  EXPECT_TRUE(mew::Director::instance().isEnded());
}

TEST_F(MainPanel, WhileTouchIsOffThePanelAndTheBackKeyAreSilent) {
  auto* dispatcher = mew::Director::instance().getEventDispatcher();
  // The dispatcher is shared by the whole game, so switching it off must silence touches and keys
  // alike.
  dispatcher->setEnabled(false);
  tap(panel->getSettingButton());
  game->backKey();
  game->advance(0.5f);
  EXPECT_FALSE(PopupOpen);
  EXPECT_EQ(panel->getSettingOpen() + panel->getExitOpen(), 0);
  EXPECT_TRUE(all(*game, "log Key with keycode").empty());
  // The same tap works once the dispatcher is on again, which proves that the silence above was
  // not a tap that missed the button.
  dispatcher->setEnabled(true);
  tap(panel->getSettingButton());
  EXPECT_EQ(panel->getSettingOpen(), 1);
}

// The host wants the top left corner in pixels with y downward, while the design counts y upward.
// The left edge is 92 - 52.5 = 39.5, passed as 39; the top edge is 1136 - 640 - 60 = 436.
TEST_F(MainPanel, ShowsTheIconAdOnlyOnTheMainScreenWithABanner) {
  // Centre (92, 627 + 13), size 105 x 120, in pixels of a 640 x 1136 view.
  EXPECT_TRUE(first(*game, "host showIconAd 39 436 105 120"));
  EXPECT_TRUE(panel->getIconPlaceholder()->isVisible());
  EXPECT_EQ(panel->getIconPlaceholder()->getPosition(), mew::Vec2(92, 627));
}

// A scene inside level `level` carrying a panel, run in the booted game.
class LevelPanel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game->started()) << game->error(); }
  // Replaces whatever scene is showing, the loading screen included, with a bare one for the
  // level. Every call builds a new panel, so a pointer from an earlier call must not be used
  // afterwards. The result is null if the new scene did not come up.
  Setting_Panel* enter(int level) {
    mew::Director::instance().replaceScene(Panel_Test_View::createScene(level));
    // A few ticks let the director carry out the replacement; the new layer cannot be looked up
    // before that.
    game->advance(0.1f);
    auto* view = game->layerAs<Panel_Test_View>();
    return view ? view->panel : nullptr;
  }
  void tap(const mew::Node* node) { game->tap(Harness::centerOf(node)); }

  Game game{Answers{{"interstitial", "NO"}}};
};

TEST_F(LevelPanel, APopupOpenedWhileTheSettingsPopupClosesKeepsItsButtons) {
  // The settings popup closes (0.65 s) while another popup opens: the exit popup by the back
  // key, or the level-complete popup that a finished level calls for. Its buttons still answer.
  for (bool levelComplete : {false, true}) {
    SCOPED_TRACE(levelComplete ? "level complete" : "exit");
    Setting_Panel* panel = enter(2);
    ASSERT_NE(panel, nullptr);
    if (levelComplete) panel->Level_Complete_Call();  // its popup opens 2 s from now
    game->advance(0.2f);
    tap(panel->getSettingButton());
    // For the level-complete round the clock is now near 1.6 s. The close tap starts the 0.65 s of
    // shrinking, which lasts until about 2.3 s, so the popup due at 2 s opens in the middle of it.
    game->advance(1.4f);
    ASSERT_EQ(panel->getSettingOpen(), 1);
    tap(panel->getCloseButton());
    game->advance(0.2f);
    // The back key comes 0.2 s into the closing, which gives the exit popup the same overlap.
    if (!levelComplete) game->backKey();
    game->advance(1.5f);
    ASSERT_EQ(levelComplete ? panel->getLevelCompleteOpen() : panel->getExitOpen(), 1);
    EXPECT_TRUE(PopupOpen) << "the settings popup's close does not speak for the open popup";
    // Both rounds run in one game, so the first round's change to the level screen must be removed
    // or it would satisfy the second round's check.
    game->session().trace().clear();
    if (levelComplete)
      tap(panel->getLevelScreenButton());
    else
      tap(panel->getYesItem());
    game->advance(1.2f);
    EXPECT_TRUE(first(*game, "scene replace LevelScreen")) << "the popup's button answers";
  }
}

TEST_F(LevelPanel, RatingIsAskedOnTheThirdAndEveryLaterLevelCompletePopup) {
  // Totals after each popup: none for the first two, then one more for the third and one more for
  // the fourth.
  const size_t expected[] = {0, 0, 1, 2};
  for (size_t n = 0; n < 4; ++n) {
    // Each round has a new panel, so the count must live outside the panel to reach the third
    // popup.
    Setting_Panel* panel = enter(3);
    ASSERT_NE(panel, nullptr);
    panel->Level_Complete_Call();
    // The checks at 1.9 s and 2.1 s bracket the opening at 2 s.
    game->advance(1.9f);
    EXPECT_EQ(panel->getLevelCompleteOpen(), 0) << "opens 2 s after the call";
    game->advance(0.2f);
    EXPECT_EQ(panel->getLevelCompleteOpen(), 1);
    EXPECT_TRUE(PopupOpen);
    EXPECT_EQ(PLAY_LEVEL_COUNT, static_cast<int>(n + 1));
    EXPECT_EQ(all(*game, "host Review_Popup").size(), expected[n]) << "popup " << n + 1;
  }
}

TEST_F(LevelPanel, LevelCompleteButtonsPopInAndActOnce) {
  Setting_Panel* panel = enter(3);
  ASSERT_NE(panel, nullptr);
  panel->Level_Complete_Call();
  game->advance(2.1f);
  // The popup is open but its buttons are not ready yet, so a tap meant for the finished level
  // must not reach them.
  EXPECT_FALSE(panel->isTouchEnabled());
  game->advance(0.5f);  // dim in (0.2 s) and wait (0.3 s)
  EXPECT_TRUE(panel->isTouchEnabled());
  // The last button starts 0.48 s after the dim and wait and needs 0.5 s to pop in, so it is full
  // size about 3.5 s after the call. The clock is now at 3.8 s.
  game->advance(1.2f);
  EXPECT_FLOAT_EQ(panel->getNextButton()->getScale(), 1.2f);
  EXPECT_EQ(all(*game, "sound play Button_Press.mp3").size(), 3u);

  for (int i = 1; i <= 10; ++i) LVL_Value[i] = std::to_string(i);
  LVL_Value[1] = "2";  // a level with its scene
  // From the tenth position Next wraps to the first, which holds level 2 here. Level and position
  // thus differ, and mixing them up would fail.
  Click_LVL = 10;
  tap(panel->getNextButton());
  EXPECT_EQ(panel->getNextButton()->getTag(), 1);
  EXPECT_EQ(Click_LVL, 1) << "after the tenth position comes the first";
  EXPECT_EQ(Selected_Level, 2);
  EXPECT_FALSE(panel->isTouchEnabled());
  tap(panel->getReplayButton());
  EXPECT_EQ(panel->getReplayButton()->getTag(), -1) << "touch is off once one button was used";
}

TEST_F(LevelPanel, LevelCompleteButtonsPopInExactlyAfterTheDim) {
  Setting_Panel* panel = enter(3);
  ASSERT_NE(panel, nullptr);
  panel->Level_Complete_Call();
  game->advance(2.0f);
  // Times are measured from this sound, which marks the popup's opening, and not from an assumed 2
  // s that could be a tick off.
  auto dim = first(*game, "sound play PanelIn.mp3");
  ASSERT_TRUE(dim);
  // Dim (0.2 s) and wait (0.3 s), then the buttons 0, 0.24 and 0.48 s later, each popping to
  // full size in 0.5 s: the first is full size exactly 1 s after the dim.
  game->advance(float(dim->time + 1.0 - mew::Director::instance().getTotalTime()) - 1.0f / 60);
  // The clock stands one tick before the full second. The absolute difference accepts a scale on
  // either side of 1.2, as long as it has not settled yet.
  EXPECT_GT(std::fabs(panel->getLevelScreenButton()->getScale() - 1.2f), 1e-3f) << "still popping";
  game->advance(1.0f / 60);
  // Guards the exact comparison below: if the clock were off by a tick, this line would say so
  // instead of blaming the animation.
  ASSERT_NEAR(mew::Director::instance().getTotalTime() - dim->time, 1.0, 1e-3);
  EXPECT_FLOAT_EQ(panel->getLevelScreenButton()->getScale(), 1.2f);
  game->advance(0.5f);
  auto presses = all(*game, "sound play Button_Press.mp3");
  ASSERT_EQ(presses.size(), 3u);
  // The delays of 0.24 and 0.48 s end within the ticks at 15 and 29 ticks (the trace keeps ms).
  const double after[] = {0.5, 0.5 + 15 / 60.0, 0.5 + 29 / 60.0};
  // A delay ends on the first tick at or after its time: 0.24 s is 14.4 ticks, so 15, and 0.48 s
  // is 28.8 ticks, so 29. The sounds thus come 0.5, 0.75 and 0.983 s after the dim.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(presses[i].time - dim->time, after[i], 1e-3) << "button " << i;
}

TEST_F(LevelPanel, NextIntoALevelWithoutASceneLeavesThePopupUsable) {
  Setting_Panel* panel = enter(3);
  ASSERT_NE(panel, nullptr);
  panel->Level_Complete_Call();
  game->advance(4.0f);
  ASSERT_TRUE(panel->isTouchEnabled());
  // Position and level are made equal, so Next from position 5 asks for level 6, the one
  // registered without a scene below.
  for (int i = 1; i <= 10; ++i) LVL_Value[i] = std::to_string(i);
  Register_Level(6, nullptr, mew::Transition::FadeBL);  // a level whose scene is not there
  Click_LVL = 5;
  // Marks an interstitial as due, so its absence below means that Next gave up before the ad step
  // and not that no ad was waiting.
  IS_FULL_AD = true;
  // Opening the popup may have left such lines already, so the tap is judged by whether their
  // number grows.
  const size_t hides = all(*game, "host rectangleBannerHide").size();
  mew::test::LogCapture logs;
  tap(panel->getNextButton());
  game->advance(1.0f);
  EXPECT_EQ(logs.count("Level 6 has no scene yet"), 1);
  EXPECT_EQ(panel->getNextButton()->getTag(), -1);
  EXPECT_TRUE(panel->isTouchEnabled());
  // Next moves position and level before it knows whether the scene exists, or checks first;
  // either way both must hold their old values afterwards, or a second Next would skip a level.
  EXPECT_EQ(Click_LVL, 5);
  EXPECT_EQ(Selected_Level, 3);
  EXPECT_TRUE(all(*game, "host interstitialAd").empty()) << "no interstitial";
  EXPECT_EQ(all(*game, "host rectangleBannerHide").size(), hides);
  EXPECT_EQ(game->layerAs<Panel_Test_View>()->panel, panel) << "still in the level";
  // The popup still answers: Replay goes ahead.
  tap(panel->getReplayButton());
  // Tag 1 marks a button that was used, so the failed Next did not use up the popup's one choice.
  EXPECT_EQ(panel->getReplayButton()->getTag(), 1);
}

TEST_F(LevelPanel, LevelEightSkipsThePopupAndReturnsToTheLevelScreen) {
  Setting_Panel* panel = enter(8);
  ASSERT_NE(panel, nullptr);
  panel->Level_Complete_Call();
  EXPECT_TRUE(first(*game, "host rectangleBannerHide"));
  // The level stays 8 until the usual 2 s are over, and the change to 0 comes at the time the
  // popup would have opened.
  game->advance(1.9f);
  EXPECT_EQ(Selected_Level, 8);
  game->advance(0.2f);
  EXPECT_EQ(Selected_Level, 0);
  EXPECT_EQ(panel->getLevelCompleteOpen(), 0);
  // The count belongs to the popup, so a level that skips the popup does not bring the rating
  // prompt nearer.
  EXPECT_EQ(PLAY_LEVEL_COUNT, 0);
  EXPECT_TRUE(all(*game, "sound play PanelIn.mp3").empty());
  // The level screen is reached through the routing table once it is built.
  if (Level_Scene(0)) {
    EXPECT_TRUE(first(*game, "scene replace LevelScreen 0.5"));
  }
}

TEST_F(LevelPanel, YesOnTheLevelScreenGoesToTheMainScreenAtOnce) {
  // Level 0 stands for the level screen, where Yes leads back to the main screen instead of ending
  // the application.
  Setting_Panel* panel = enter(0);
  ASSERT_NE(panel, nullptr);
  game->advance(0.2f);
  game->backKey();
  game->advance(0.6f);
  tap(panel->getYesItem());
  // The replacement falls between 0.45 s and 0.55 s after the tap, which leaves the popup time to
  // close first.
  game->advance(0.45f);
  EXPECT_FALSE(first(*game, "scene replace MainScreen"));
  game->advance(0.1f);
  auto replaced = first(*game, "scene replace MainScreen");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->text, "scene replace MainScreen 0") << "a zero-length transition";
  // A transition of length zero needs no fade, so a few ticks are enough for the main screen to be
  // running.
  game->advance(0.05f);
  EXPECT_EQ(game->sceneClass(), "MainScreen");
}

TEST_F(LevelPanel, YesInsideALevelGoesToTheLevelScreen) {
  Setting_Panel* panel = enter(5);
  ASSERT_NE(panel, nullptr);
  tap(panel->getExitButton());
  EXPECT_TRUE(first(*game, "sound play Tap_Button.mp3"));
  // The exit button opens its popup between 0.25 s and 0.35 s after the tap, unlike the back key,
  // which opens it at once.
  game->advance(0.25f);
  EXPECT_EQ(panel->getExitOpen(), 0) << "opens after the button's pulse";
  game->advance(0.1f);
  EXPECT_EQ(panel->getExitOpen(), 1);
  game->advance(0.6f);
  tap(panel->getYesItem());
  game->advance(0.6f);
  EXPECT_EQ(Selected_Level, 0);
  // The same Yes ends the application on the main screen, so inside a level no quit may be traced.
  EXPECT_FALSE(first(*game, "quit"));
}

TEST_F(LevelPanel, HomeLeavesForTheMainScreen) {
  Setting_Panel* panel = enter(2);
  ASSERT_NE(panel, nullptr);
  tap(panel->getSettingButton());
  game->advance(0.7f);
  tap(panel->getHomeButton());
  // The change comes between 0.75 s and 0.95 s after the tap; the 1 at the end of the traced line
  // is the length of the fade in seconds.
  game->advance(0.75f);
  EXPECT_FALSE(first(*game, "scene replace MainScreen"));
  game->advance(0.2f);
  auto replaced = first(*game, "scene replace MainScreen");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->text, "scene replace MainScreen 1");
}

TEST_F(LevelPanel, DoneButtonCompletesTheLevelOnce) {
  Setting_Panel* panel = enter(4);
  ASSERT_NE(panel, nullptr);
  // The button already has its place on the screen but is transparent; a tap there must not
  // complete the level.
  tap(panel->getDoneButton());
  EXPECT_EQ(panel->getDoneButton()->getTag(), -1) << "not tappable before it is enabled";
  panel->Enable_Done_Btn();
  EXPECT_EQ(panel->getDoneButton()->getOpacity(), 255);
  game->advance(0.45f);
  tap(panel->getDoneButton());
  // The done button marks its use with 0, where the popup's buttons use 1; -1 means unused for
  // both.
  EXPECT_EQ(panel->getDoneButton()->getTag(), 0);
  game->advance(0.35f);
  EXPECT_FALSE(panel->getDoneButton()->isVisible());
  // With the 0.35 s above this makes 2.55 s after the tap, just past the 2.5 s the popup needs.
  game->advance(2.2f);
  EXPECT_EQ(panel->getLevelCompleteOpen(), 1) << "0.5 s, then the 2 s of Level_Complete_Call";
}

// Every way out of a level marks the panel as leaving at the tap, before the scene changes, and
// leaves no rewarded-ad listener behind for the scene that goes.
TEST_F(LevelPanel, EveryWayOutSaysItIsLeavingAndDropsTheRewardListener) {
  // The callbacks are empty because only the object's address matters: the test asks whether it is
  // still registered.
  struct Listener : AdvorixRewardListener {
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
  } listener;
  const char* const ways[] = {"Next", "Replay", "level screen", "Yes", "home"};
  for (const std::string way : ways) {
    SCOPED_TRACE(way);
    // A fresh panel for each way, since a panel that is leaving keeps that mark and would pass the
    // check without the tap.
    Setting_Panel* panel = enter(3);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isLeaving());
    if (way == "Yes") {
      tap(panel->getExitButton());
      game->advance(1.0f);
      // Registered after the popup is open and right before the tap, so that what clears it is the
      // way out itself.
      Advorix::setAdvorixRewardListener(&listener);
      tap(panel->getYesItem());
    } else if (way == "home") {
      tap(panel->getSettingButton());
      game->advance(0.7f);
      Advorix::setAdvorixRewardListener(&listener);
      tap(panel->getHomeButton());
    } else {
      panel->Enable_Done_Btn();
      game->advance(0.45f);
      tap(panel->getDoneButton());
      EXPECT_TRUE(panel->isLeaving()) << "Done";
      // The steps add up to about 4 s: 0.5, 2, the dim and wait of 0.5, and 0.98 for the last
      // button. After 4.5 s the three buttons stand still and take taps.
      game->advance(4.5f);  // 0.5 s, 2 s, the dim and the buttons popping in
      ASSERT_EQ(panel->getLevelCompleteOpen(), 1);
      // A listener set again while the popup is open (no scene of ours does) still goes.
      Advorix::setAdvorixRewardListener(&listener);
      // Gives the position after the current one a level, so Next has somewhere to go.
      LVL_Value[Click_LVL + 1] = "5";
      tap(way == "Next"     ? panel->getNextButton()
          : way == "Replay" ? panel->getReplayButton()
                            : panel->getLevelScreenButton());
    }
    EXPECT_TRUE(panel->isLeaving());
    game->advance(2.5f);
    // The registration must be gone once the scene has changed, or the host would call back into
    // an object of the old scene.
    EXPECT_EQ(advorixRewardListener.load(), nullptr);
    // The listener is a local object, so it is taken out even when the check above fails;
    // otherwise its pointer would outlive this test.
    Advorix::removeAdvorixRewardListener();
  }
}

TEST_F(LevelPanel, InterstitialBecomesDueAfterSixtySeconds) {
  Setting_Panel* panel = enter(6);
  ASSERT_NE(panel, nullptr);
  // The counter has been running since the game started, so it is set to zero here and the 60 s
  // begin now. The checks at 59.9 s and 60.1 s bracket the moment.
  Second_CNT = 0;
  IS_FULL_AD = false;
  game->advance(59.9f);
  EXPECT_FALSE(IS_FULL_AD);
  game->advance(0.2f);
  EXPECT_TRUE(IS_FULL_AD);
}

}  // namespace

namespace {

TEST(Setting_Panel_TallScreen, CornerButtonsHugTheEdgesAndStillAnswerTouches) {
  Game game(Answers{{"interstitial", "YES"}}, {1080, 2340});
  ASSERT_TRUE(game->started()) << game->error();
  game->advance(13.0f);
  ASSERT_EQ(game->sceneClass(), "MainScreen");
  Setting_Panel* panel = MS_STN;
  ASSERT_NE(panel, nullptr);
  // In proportion this view is taller than the 640 x 1136 design, 2.17 against 1.78, which is
  // where the vertical gap comes from. Without a large gap the checks below would prove nothing.
  ASSERT_GT(Max_Gap_HEIGHT, 100);
  // In the container's space the base point moved up by the gap; on screen it sits near the top.
  EXPECT_EQ(panel->getSettingButton()->getPositionY(), std::trunc(920 + Max_Gap_HEIGHT));
  // The button's own position is in its container's space, so it is converted to screen space
  // before it is compared with the screen's height or tapped.
  mew::Vec2 onScreen = Harness::centerOf(panel->getSettingButton());
  EXPECT_GT(onScreen.y, 950);
  EXPECT_LT(onScreen.y, 1136);
  game->tap(onScreen);
  EXPECT_EQ(panel->getSettingOpen(), 1);
  game->advance(0.7f);
  // The close button belongs to the popup, so this also checks that touches find their target
  // there on a tall screen.
  game->tap(Harness::centerOf(panel->getCloseButton()));
  EXPECT_EQ(panel->getSettingOpen(), 0);
}

}  // namespace
