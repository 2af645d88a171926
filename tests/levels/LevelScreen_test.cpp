// The level screen: the host's order and its validation, the intro scroll and the wiggle, the
// choice (touch-ended only, burst, interstitial, no second choice), levels without a scene yet,
// and the ways back to the main screen.
#include "screens/LevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"

namespace {

using mew::Vec2;
using mew::Widget;
using mew::test::Harness;
using screens_test::all;
using screens_test::Answers;
using screens_test::first;
using screens_test::Game;

// The game with the level screen made the running scene at once, without a transition (so its
// init ran at `start`, the time the tests count from).
class LevelScreenTest : public ::testing::Test {
 protected:
  // The game is built here, before SetUp runs, so a derived fixture picks its host answers and
  // screen size through these arguments.
  explicit LevelScreenTest(Answers answers = {{"interstitial", "YES"}}, mew::Size size = {640, 1136})
      : game(answers, size) {}

  void SetUp() override {
    ASSERT_TRUE(game->started()) << game->error();
    game->advance(0.1f);
    enter();
  }
  // Builds a new level screen and refreshes both `start` and `screen`. A test that calls it again
  // must not use pointers into the old screen afterwards.
  void enter() {
    mew::Director::instance().replaceScene(LevelScreen::createScene());
    // The time is taken before the first frame runs, so a test begins with sinceInit() at about
    // 1/60 s, not at 0.
    start = mew::Director::instance().getTotalTime();
    game->advance(1.0f / 60);
    screen = game->layerAs<LevelScreen>();
    ASSERT_NE(screen, nullptr) << game->sceneClass();
  }
  double sinceInit() const { return mew::Director::instance().getTotalTime() - start; }
  // `t` counts from the screen's init, not from now, and has to lie ahead: advanceTo(1.5) at 0.52
  // s runs the game for another 0.98 s.
  void advanceTo(double t) { game->advance(static_cast<float>(t - sinceInit())); }
  // The centre of level n's thumbnail on the screen, in design points.
  Vec2 thumbCentre(int n) { return Harness::centerOf(screen->getThumbnail(n)); }
  // Trace lines of one kind after time `from` (seconds of the trace clock).
  std::vector<std::string> since(double from, const std::string& prefix) {
    std::vector<std::string> out;
    // The small tolerance keeps lines logged at the very moment of `from`. Callers pass the
    // director's total time, so this relies on that clock and the trace clock agreeing.
    for (const auto& l : all(*game, prefix))
      if (l.time >= from - 1e-6) out.push_back(l.text);
    return out;
  }
  // The first level (1 to 10) without a scene, or 0 when every level has one.
  static int unbuiltLevel() {
    // Looked up at run time, so the test that needs such a level follows the routing as scenes are
    // added.
    for (int n = 1; n <= LevelScreen::kLevelCount; ++n)
      if (!Level_Has_Scene(n)) return n;
    return 0;
  }

  Game game;
  LevelScreen* screen = nullptr;
  double start = 0;
};

// ---- the order -------------------------------------------------------------------------------

TEST(LevelScreenForbidden, HoldsTheThirtySevenBytes) {
  // The count is in bytes, not characters: 28 one-byte characters and three typographic ones of
  // three UTF-8 bytes each, 28 + 3 * 3 = 37.
  EXPECT_EQ(LevelScreen::kForbiddenCount, 37);
  // The length is passed explicitly, so the string takes exactly the counted bytes and doesn't
  // depend on a terminator.
  const std::string set(LevelScreen::kForbiddenCharacters, LevelScreen::kForbiddenCount);
  for (const char* piece :
       {" ", "\u2212", "!", "@", "#$%^&*()+=-[", "\u2018", ";/.{}", "|", ":", "\u201D", "<>?", "`", "~", "]"})
    EXPECT_NE(set.find(piece), std::string::npos) << piece;
  EXPECT_EQ(set.find(','), std::string::npos) << "the separator is allowed";
}

struct OrderCase {
  const char* name;
  std::string text;
  const char* reason;  // fragment of the log line that names the rejection
};

// Every text the host can send ends in the order 1 to 10, for the reason the log names.
TEST_F(LevelScreenTest, EveryHostOrderEndsInTheDefaultOrderForItsReason) {
  // No text can pass: ten positions need ten entries, but only 1 to 8 are accepted, so ten valid
  // entries must repeat one. The cases also pin which complaint wins. "1,2,3,3,5" is reported for
  // its repeat, not for its missing sixth entry, and 500 commas for having too many entries, not
  // for the empty first one.
  std::vector<OrderCase> cases = {
      {"three numbers", "3,1,2", "entry 4 is not a number from 1 to 8"},
      {"1 to 10", "1,2,3,4,5,6,7,8,9,10", "entry 9 is not a number from 1 to 8"},
      {"a permutation", "10,9,8,7,6,5,4,3,2,1", "entry 1 is not a number from 1 to 8"},
      {"another permutation", "3,1,2,5,4,8,7,6,10,9", "entry 9 is not a number from 1 to 8"},
      {"empty answer", "", "entry 1 is not a number from 1 to 8"},
      {"a letter", "1,2,x,4", "letter at byte 4"},
      {"a capital", "Q", "letter at byte 0"},
      {"a repeat", "1,2,3,3,5", "entries 3 and 4 repeat each other"},
      {"ten within 1 to 8", "1,2,3,4,5,6,7,8,1,2", "entries 1 and 9 repeat each other"},
      {"leading zeros", "1,2,3,4,5,6,7,8,01,02", "entry 9 is not a number from 1 to 8"},
      {"zero", "0,1,2,3,4,5,6,7,8", "entry 1 is not a number from 1 to 8"},
      {"eleven entries", "1,2,3,4,5,6,7,8,9,10,11", "more than 10 entries"},
      {"commas only", std::string(500, ','), "more than 10 entries"},
      {"a tab", "1\t,2", "entry 1 is not a number from 1 to 8"},
      {"a long number", std::string(5000, '7'), "entry 1 is not a number from 1 to 8"},
      {"another multi-byte character", "1,\xC3\xA9,3", "entry 2 is not a number from 1 to 8"},
  };
  // The loop goes byte by byte, so the parts of the three multi-byte characters are also tried
  // singly. With 16 cases above, 37 bytes here and 3 whole characters, 56 texts are run.
  const std::string set(LevelScreen::kForbiddenCharacters, LevelScreen::kForbiddenCount);
  // Each forbidden byte on its own, after "1,2" (so at byte 3); the multi-byte characters whole.
  for (char c : set)
    cases.push_back({"forbidden byte", std::string("1,2") + c + "4", "forbidden character at byte 3"});
  for (const char* whole : {"\u2212", "\u2018", "\u201D"})
    cases.push_back(
        {"typographic character", std::string("1,2") + whole + "4", "forbidden character at byte 3"});

  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.text.substr(0, 40) + "\"");
    std::string error;
    ASSERT_TRUE(game->session().setHostAnswer("levels", c.text, error)) << error;
    // The global is filled with a marker before each case, so values left by the previous case
    // can't pass for ones this screen wrote.
    for (auto& v : LVL_Value) v = "stale";
    // The trace keeps growing over the cases; only lines from this index on belong to the current
    // one.
    size_t logsBefore = game->traceOf("log").size();

    // The host's answer has to be in place before this line, because the order is already settled
    // when the node has been created. The screen is only made here, not run as a scene.
    auto made = mew::createNode<LevelScreen>();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isDefaultsApplied());
    EXPECT_EQ(made->getOrderText(), "") << "the default order clears the host's text";
    for (int p = 1; p <= LevelScreen::kLevelCount; ++p) {
      EXPECT_EQ(made->getOrderSlot(p), std::to_string(p));
      EXPECT_EQ(LVL_Value[p], std::to_string(p));
      EXPECT_EQ(made->getPositionOfLevel(p), p);
      EXPECT_EQ(made->getThumbnail(p)->getPosition(), LevelScreen::Slot_Position(p));
    }
    EXPECT_EQ(LVL_Value[0], "stale") << "entries outside 1 to 10 are not the screen's";
    EXPECT_EQ(LVL_Value[11], "stale");

    auto logs = game->traceOf("log");
    std::vector<std::string> rejections;
    for (size_t i = logsBefore; i < logs.size(); ++i)
      if (logs[i].find("Level order rejected") != std::string::npos) rejections.push_back(logs[i]);
    // Exactly one line is expected, so the check must stop at the first fault even when a text has
    // several.
    ASSERT_EQ(rejections.size(), 1u);
    EXPECT_NE(rejections[0].find(c.reason), std::string::npos) << rejections[0];
  }
}

TEST_F(LevelScreenTest, ThumbnailsSitOnTheSlotTableInTheDefaultOrder) {
  EXPECT_EQ(screen->getList()->getInnerContainerSize().width,
            3 * screen->getThumbnail(1)->getContentSize().width);
  EXPECT_FLOAT_EQ(screen->getList()->getInnerContainerSize().height,
                  2.4f * screen->getThumbnail(1)->getContentSize().height);
  // Two columns 260 points apart and five rows, filled left to right from the top: level 3 starts
  // the second row at (226, 1126).
  const float x[] = {226, 486, 226, 486, 226, 486, 226, 486, 226, 486};
  const float y[] = {1374, 1374, 1126, 1126, 880, 880, 634, 634, 388, 388};
  for (int n = 1; n <= 10; ++n) {
    mew::Button* thumb = screen->getThumbnail(n);
    EXPECT_EQ(thumb->getPosition(), Vec2(x[n - 1], y[n - 1])) << n;
    EXPECT_EQ(thumb->getTag(), n);
    EXPECT_FLOAT_EQ(thumb->getScale(), 0.45f);
    // The anchor is the middle of the top edge, so a thumbnail's position is its top, not its
    // centre. That is why the burst is placed below the position when a level is chosen.
    EXPECT_EQ(thumb->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(thumb->getParent(), screen->getList()->getInnerContainer());
  }
  // Next after the tenth position goes back to the first level.
  Click_LVL = 10;
  Setting_Panel::Advance_Level();
  EXPECT_EQ(Selected_Level, 1);
  EXPECT_EQ(Click_LVL, 1);
}

// ---- set-up ----------------------------------------------------------------------------------

TEST_F(LevelScreenTest, SetsTheSharedStateAndClearsTheNailFiles) {
  EXPECT_EQ(Selected_Level, 0);
  EXPECT_FALSE(BANNER_AD_HIDE);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Nail_Shape_No[n], 1);
    EXPECT_EQ(path[n], mew::FileUtils::shared().getWritablePath() + "Nail_Screenshot_Mask_" +
                           std::to_string(n) + ".png");
  }
  // Only entries 1 to 4 belong to the screen; the one after them must stay untouched.
  EXPECT_EQ(Nail_Shape_No[5], 0);
  auto host = since(start, "host");
  for (const char* call : {"host rectangleBannerHide", "host hideBanner", "host Screen_View_Name LevelScreen",
                           "host Show_Level_call 0"})
    EXPECT_NE(std::find(host.begin(), host.end(), call), host.end()) << call;
  auto volumes = since(start, "volume music");
  // Asserted rather than expected, because back() on an empty vector is undefined.
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.back(), "volume music 0.05");
  EXPECT_FALSE(since(start, "sound stopall").empty());
  EXPECT_EQ(screen->getBackMenu()->getPosition(), Vec2(50, 920));
  EXPECT_EQ(screen->getBackMenu()->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(screen->getBackButton()->getScale(), Item_Scale);
  EXPECT_EQ(screen->getBurst()->getParent(), screen->getList()->getInnerContainer());
  EXPECT_FALSE(screen->getBurst()->isActive());

  // A second build removes the files a nail scene left behind, and keeps music off when it is off.
  const std::string dir = mew::FileUtils::shared().getWritablePath();
  // Both kinds of file are really written first, so their absence after the second build shows
  // that it deleted them.
  for (int n = 1; n <= 4; ++n) {
    std::ofstream(dir + "Nail_Screenshot_Mask_" + std::to_string(n) + ".png") << "x";
    std::ofstream(dir + "Nail_Without_Pattern_" + std::to_string(n) + ".png") << "x";
  }
  mew::UserDefault::shared().setBoolForKey("MusicOn", false);
  Nail_Shape_No[2] = 7;
  // Taken before enter(), so that the volume lines of the first build don't count for the second.
  double again = mew::Director::instance().getTotalTime();
  // This replaces `screen` and runs the whole set-up again with the changed setting, files and
  // nail shape.
  enter();
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(
        mew::FileUtils::shared().isFileExist(dir + "Nail_Screenshot_Mask_" + std::to_string(n) + ".png"));
    EXPECT_FALSE(
        mew::FileUtils::shared().isFileExist(dir + "Nail_Without_Pattern_" + std::to_string(n) + ".png"));
  }
  EXPECT_EQ(Nail_Shape_No[2], 1);
  EXPECT_EQ(since(again, "volume music").back(), "volume music 0");
}

class TallLevelScreenTest : public LevelScreenTest {
 protected:
  // The screen is narrower for its height than the 640 by 1136 default: 2340 / 1080 is about 2.17
  // against 1.78. That forces scales and gaps that the other tests don't exercise.
  TallLevelScreenTest() : LevelScreenTest({{"interstitial", "YES"}}, {1080, 2340}) {}
};

TEST_F(TallLevelScreenTest, ScalesAboutTheCentreAndPutsTheBackButtonInTheCorner) {
  EXPECT_FLOAT_EQ(screen->getScaleX(), Max_ScaleX);
  EXPECT_FLOAT_EQ(screen->getScaleY(), Max_ScaleY);
  EXPECT_LT(Max_ScaleY, 1.0f);
  EXPECT_EQ(screen->getBackMenu()->getPosition(), Vec2(50 - Max_Gap_WIDTH, 920 + Max_Gap_HEIGHT));
  // The corner button keeps its distance from the real top edge: 1136 - 920 points, scaled.
  Vec2 world = screen->getBackMenu()->convertToWorldSpace({0, 0});
  // The distance is 216 design points. With a vertical scale of 0.8, for example, the button would
  // have to sit 172.8 points below the top edge.
  EXPECT_NEAR(1136 - world.y, (1136 - 920) * Max_ScaleY, 0.01);
}

// ---- intro -----------------------------------------------------------------------------------

TEST_F(LevelScreenTest, IntroScrollsDownThenUpAndWiggleWandersFromHalfASecond) {
  mew::ScrollView* list = screen->getList();
  // This is negative, as the inner container is taller than the list. Its y equals `top` when the
  // list shows its upper end and 0 at the lower end, so scrolling down makes y grow.
  const float top = list->getContentSize().height - list->getInnerContainerSize().height;
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(list->isTouchEnabled());
  advanceTo(0.04);
  EXPECT_FALSE(list->isVisible());
  advanceTo(0.07);
  EXPECT_TRUE(list->isVisible());
  EXPECT_GT(list->getInnerContainerPosition().y, top) << "on its way down";

  advanceTo(0.49);
  // The tolerance is a twentieth of the scroll range; minus `top` makes it positive. With a range
  // of 500 points, y may be up to 25 away from 0.
  EXPECT_NEAR(list->getInnerContainerPosition().y, 0, 0.05 * -top) << "nearly at the bottom";
  EXPECT_FALSE(list->isTouchEnabled());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(screen->getThumbnail(n)->getRotation(), 0);

  // Half a second is the turning point: just before it the list takes no touches and nothing is
  // turned, just after it both have changed.
  advanceTo(0.52);
  EXPECT_TRUE(list->isTouchEnabled());
  const int firstWiggle = screen->getWiggleLevel();
  ASSERT_GE(firstWiggle, 1);
  EXPECT_GT(screen->getThumbnail(firstWiggle)->getRotation(), 0);
  advanceTo(1.5);
  // The list has to be back at the top by now, which is why many tests below wait until 1.6 s
  // before they touch anything.
  EXPECT_NEAR(list->getInnerContainerPosition().y, top, 0.01);
  EXPECT_FLOAT_EQ(screen->getThumbnail(firstWiggle)->getRotation(), 3);
  advanceTo(2.5);
  EXPECT_FLOAT_EQ(screen->getThumbnail(firstWiggle)->getRotation(), -3);

  // Every 2.5 s another pick, with no pause between; over a minute most thumbnails get a turn.
  std::vector<int> picks;
  // Picks change at 0.5 s, 3.0 s, 5.5 s and so on. Sampling 0.1 s after each change catches the
  // new thumbnail already turned, since a sample at the change itself could find a rotation of 0.
  // The loop takes 24 samples, from 3.1 to 60.6 s.
  for (double t = 3.0 + 0.1; t < 63; t += 2.5) {
    advanceTo(t);
    picks.push_back(screen->getWiggleLevel());
    int turning = 0;
    for (int n = 1; n <= 10; ++n) turning += screen->getThumbnail(n)->getRotation() != 0;
    EXPECT_EQ(turning, 1) << "one thumbnail at a time, at " << t;
  }
  std::sort(picks.begin(), picks.end());
  // unique only drops neighbours that are equal, so the sort above has to come first for the size
  // to be the number of different picks.
  picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
  EXPECT_GE(picks.size(), 6u);
}

TEST_F(LevelScreenTest, CountsTowardsTheNextInterstitial) {
  // The two steps take the counter to about 59.95 and then 60.05, so the flag has to rise at 60
  // seconds and not a step earlier.
  Second_CNT = 59.9f;
  IS_FULL_AD = false;
  game->advance(0.05f);
  EXPECT_FALSE(IS_FULL_AD);
  game->advance(0.1f);
  EXPECT_TRUE(IS_FULL_AD);
}

// ---- choosing --------------------------------------------------------------------------------

TEST_F(LevelScreenTest, ChoosingALevelBurstsOverItAndFadesToItsSceneASecondLater) {
  ASSERT_TRUE(Level_Has_Scene(2));
  advanceTo(3.2);  // a wiggle under way
  // The ad counter runs while the screen is up, so the flag is cleared to be sure that the choice
  // takes the route with a fade.
  IS_FULL_AD = false;
  mew::Button* thumb = screen->getThumbnail(2);
  const double tapped = mew::Director::instance().getTotalTime();
  game->tap(thumbCentre(2));

  EXPECT_TRUE(screen->isLeaving());
  EXPECT_EQ(Selected_Level, 2);
  EXPECT_EQ(Click_LVL, 2);
  EXPECT_EQ(since(tapped, "sound play Sparkle.mp3").size(), 1u);
  // The chosen thumbnail is disabled along with the rest. All must keep their normal picture, so
  // the player sees no greyed or pressed look while the scene waits to change.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(screen->getThumbnail(n)->isEnabled());
    EXPECT_EQ(screen->getThumbnail(n)->getRotation(), 0);
    EXPECT_EQ(screen->getThumbnail(n)->getShownRenderer(), screen->getThumbnail(n)->getRendererNormal());
    if (n != 2) {
      EXPECT_EQ(screen->getThumbnail(n)->getNumberOfRunningActions(), 0) << n;
    }
  }
  EXPECT_EQ(thumb->getNumberOfRunningActions(), 1) << "the pulse";
  EXPECT_TRUE(screen->getBurst()->isActive());
  // The burst sits 130 points under the thumbnail's top edge: level 2 is at (486, 1374), so it
  // appears at (486, 1244).
  EXPECT_EQ(screen->getBurst()->getPosition(), Vec2(thumb->getPositionX(), thumb->getPositionY() - 130));
  EXPECT_FALSE(screen->getBackMenu()->isEnabled());
  const int wiggle = screen->getWiggleLevel();

  // Nothing else answers now: another thumbnail, the back button, the back key.
  game->tap(thumbCentre(5));
  game->tap(Vec2(50, 920));
  game->backKey();
  EXPECT_EQ(Selected_Level, 2);
  advanceTo(sinceInit() + 0.6);
  EXPECT_TRUE(since(tapped, "scene").empty());
  EXPECT_EQ(screen->getWiggleLevel(), wiggle) << "the wiggle chain has ended";
  EXPECT_EQ(since(tapped, "sound play Tap_Button.mp3").size(), 0u);
  EXPECT_EQ(since(tapped, "log Key with keycode 6 released").size(), 1u) << "still logged";

  game->advance(0.5f);
  auto scenes = since(tapped, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0], "scene replace Care_View 1");
  // The scene is replaced after a wait of one second, and one frame is allowed for the delay to
  // start. The last number of a "scene replace" line is the fade in seconds, with 0 for none.
  EXPECT_NEAR(all(*game, "scene replace Care_View").back().time - tapped, 1.0 + 1.0 / 60, 0.02);
  EXPECT_TRUE(since(tapped, "host interstitialAd").empty());
}

TEST_F(LevelScreenTest, AnInterstitialDueAtTheChoiceShowsTheLevelWithoutAFade) {
  advanceTo(1.6);
  // The counter is set past 60 together with the flag, so the reset below can be seen: it must
  // fall from 61 to nearly 0.
  Second_CNT = 61;
  IS_FULL_AD = true;
  const double tapped = mew::Director::instance().getTotalTime();
  game->tap(thumbCentre(2));
  // Long enough for the one-second wait but not for a fade of a second, so finding Care_View
  // running already confirms the direct change.
  game->advance(1.05f);
  auto host = since(tapped, "host interstitialAd");
  EXPECT_EQ(host.size(), 1u);
  auto scenes = since(tapped, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0], "scene replace Care_View 0");
  EXPECT_FALSE(IS_FULL_AD);
  EXPECT_LT(Second_CNT, 0.1f);
  EXPECT_EQ(game->sceneClass(), "Care_View");
}

TEST_F(LevelScreenTest, OnlyTheEndOfATapChooses) {
  advanceTo(1.6);
  mew::Button* thumb = screen->getThumbnail(2);
  for (auto type :
       {Widget::TouchEventType::Began, Widget::TouchEventType::Moved, Widget::TouchEventType::Canceled}) {
    // The handler is called directly, so each event type is tried without the list or button
    // deciding first what a finger movement means.
    screen->Level_ThumbClick(thumb, type);
    EXPECT_FALSE(screen->isLeaving());
  }
  // A press that turns into a drag scrolls the list and chooses nothing.
  const float before = screen->getList()->getInnerContainerPosition().y;
  game->drag(thumbCentre(2), thumbCentre(2) + Vec2(0, 150), 0.3f);
  EXPECT_FALSE(screen->isLeaving());
  EXPECT_NE(screen->getList()->getInnerContainerPosition().y, before);
  EXPECT_EQ(Selected_Level, 0);
  // Three seconds outlast the wait between a choice and its scene, so a choice made by mistake
  // would show in the trace by now.
  game->advance(3);
  EXPECT_TRUE(all(*game, "scene replace Care_View").empty());

  // A finger held still and lifted on the thumbnail does choose.
  advanceTo(sinceInit() + 1.5);
  // The drag has moved the list, so the centre has to be worked out afresh for both the press and
  // the lift.
  game->down(thumbCentre(2));
  game->advance(0.5f);
  EXPECT_FALSE(screen->isLeaving());
  game->up(thumbCentre(2));
  EXPECT_TRUE(screen->isLeaving());
}

TEST_F(LevelScreenTest, ALevelWithoutASceneIgnoresTheTap) {
  const int level = unbuiltLevel();
  // A skip rather than a pass, so the report shows that nothing was checked.
  if (level == 0) GTEST_SKIP() << "every level has its scene";
  advanceTo(1.6);
  // Bring the thumbnail into view when it sits in the lower rows.
  if (thumbCentre(level).y < 150) {
    // A touch has to land on the visible part of the list, and the lower rows are out of reach
    // while it shows its upper end.
    screen->getList()->jumpToBottom();
    game->advance(0.1f);
  }
  const double tapped = mew::Director::instance().getTotalTime();
  game->tap(thumbCentre(level));
  EXPECT_FALSE(screen->isLeaving());
  EXPECT_EQ(Selected_Level, 0);
  EXPECT_TRUE(since(tapped, "sound play Sparkle.mp3").empty());
  // A refused tap must not lock the screen, so another level can still be chosen.
  EXPECT_TRUE(screen->getThumbnail(2)->isEnabled());
  EXPECT_FALSE(since(tapped, "log Level " + std::to_string(level) + " has no scene yet").empty());
  game->advance(2);
  EXPECT_TRUE(since(tapped, "scene").empty());

  // Replace_Scene on its own does nothing for it, nor for numbers outside 1 to 10.
  for (int n : {level, 0, -1, 11}) {
    Selected_Level = n;
    screen->Replace_Scene();
  }
  game->advance(0.1f);
  EXPECT_TRUE(since(tapped, "scene").empty());
  EXPECT_EQ(game->sceneClass(), "LevelScreen");
}

// ---- leaving ---------------------------------------------------------------------------------

TEST_F(LevelScreenTest, BackKeyFadesToTheMainScreenAndOtherKeysAreOnlyLogged) {
  advanceTo(1.6);
  const double pressed = mew::Director::instance().getTotalTime();
  // Press and release are posted and stepped separately, so the trace can be checked between them:
  // only the release may act.
  game->session().postBackKey(true);
  game->session().step();
  EXPECT_TRUE(since(pressed, "log Key with keycode").empty()) << "a press is not a release";
  game->session().postBackKey(false);
  game->session().step();
  EXPECT_EQ(since(pressed, "log Key with keycode 6 released").size(), 1u);
  EXPECT_FALSE(since(pressed, "sound stopall").empty());
  auto scenes = since(pressed, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0], "scene replace MainScreen 0.5");
  EXPECT_TRUE(screen->isLeaving());
  EXPECT_FALSE(screen->getBackMenu()->isEnabled());
  EXPECT_FALSE(screen->getList()->isEnabled());
  // Just longer than the half-second fade, after which the main screen is running and has set
  // Selected_Level to -1.
  game->advance(0.6f);
  EXPECT_EQ(game->sceneClass(), "MainScreen");
  EXPECT_EQ(Selected_Level, -1);
}

TEST_F(LevelScreenTest, OtherKeysAreLoggedAndChangeNothing) {
  advanceTo(1.6);
  const double pressed = mew::Director::instance().getTotalTime();
  // Called directly with no event object, so the handler must work from the key code alone.
  screen->onKeyReleased(mew::KeyCode::Enter, nullptr);
  screen->onKeyReleased(mew::KeyCode::Menu, nullptr);
  game->advance(0.6f);
  EXPECT_EQ(since(pressed, "log Key with keycode 10 released").size(), 1u);
  EXPECT_EQ(since(pressed, "log Key with keycode 15 released").size(), 1u);
  EXPECT_FALSE(screen->isLeaving());
  EXPECT_TRUE(since(pressed, "scene").empty());
}

TEST_F(LevelScreenTest, BackButtonPulsesThenFadesToTheMainScreen) {
  advanceTo(1.6);
  const double tapped = mew::Director::instance().getTotalTime();
  game->tap(Vec2(50, 920));
  EXPECT_EQ(since(tapped, "sound play Tap_Button.mp3").size(), 1u);
  EXPECT_TRUE(screen->isLeaving());
  game->advance(0.1f);
  // Halfway through the 0.2 s pulse the button is at its smallest, 0.1 below its usual scale.
  EXPECT_NEAR(screen->getBackButton()->getScale(), Item_Scale - 0.1f, 0.02);
  game->tap(thumbCentre(2));
  // The taps and the step above have used up some time, so the remainder to 0.36 s after the first
  // tap is worked out. That is just short of 0.2 + 0.2 = 0.4 s; the next step goes to 0.46 s, just
  // past it.
  game->advance(static_cast<float>(tapped + 0.36 - mew::Director::instance().getTotalTime()));
  EXPECT_TRUE(since(tapped, "scene").empty()) << "pulse 0.2 s, then a wait of 0.2 s";
  game->advance(0.1f);
  auto scenes = since(tapped, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0], "scene replace MainScreen 0.3");
  EXPECT_FALSE(screen->isLeaving() && Selected_Level == 2) << "the thumbnail tap was ignored";
  EXPECT_TRUE(since(tapped, "sound play Sparkle.mp3").empty());
}

// ---- the way in ------------------------------------------------------------------------------

TEST(LevelScreenRoute, LevelZeroAndThePlayButtonLeadToTheLevelScreen) {
  // No fixture here: the game starts as a player would see it, and the level screen is reached by
  // way of the main screen.
  Game game{Answers{{"interstitial", "YES"}}};
  ASSERT_TRUE(game->started()) << game->error();
  EXPECT_TRUE(Level_Has_Scene(0));
  // Gives the opening enough time to reach the main screen by itself, which the next line confirms
  // before anything is tapped.
  game->advance(12);
  ASSERT_EQ(game->sceneClass(), "MainScreen");
  game->tap(Vec2(517, 124));
  game->advance(1.4f);
  EXPECT_EQ(game->sceneClass(), "LevelScreen");
  auto scenes = all(*game, "scene replace LevelScreen");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].text, "scene replace LevelScreen 1");
  EXPECT_EQ(Selected_Level, 0);

  // The second way in: with Selected_Level at 0, Replace_Level makes a new level screen even
  // though one is already running, and with a fade of 0.5 s instead of 1 s.
  Selected_Level = 0;
  Replace_Level();
  game->advance(0.6f);
  scenes = all(*game, "scene replace LevelScreen");
  // The search covers the whole trace, so the first entry is counted again and the new one is at
  // index 1.
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].text, "scene replace LevelScreen 0.5");
}

}  // namespace
