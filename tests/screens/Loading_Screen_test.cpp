// The loading screen in simulated time: its consent and connectivity gate, the slow and the
// fast fill, the analytics event at the end and the fade to the main screen.
#include "screens/Loading_Screen.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/DesktopHost.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using screens_test::all;
using screens_test::Answers;
using screens_test::first;
using screens_test::Game;

TEST(Loading_Screen, IsTheFirstSceneAndBuildsItsMembers) {
  Game game(Answers{{"interstitial", "NO"}});
  ASSERT_TRUE(game->started()) << game->error();
  game->session().step();  // the first scene enters at the first tick
  auto* screen = game->layerAs<Loading_Screen>();
  ASSERT_NE(screen, nullptr) << game->sceneClass();
  EXPECT_EQ(game->sceneClass(), "Loading_Screen");
  EXPECT_EQ(screen->getPercentLabel()->getString(), "0%");
  EXPECT_FLOAT_EQ(screen->getBar()->getPercentage(), 0);
  EXPECT_FLOAT_EQ(screen->getTitle()->getScale(), Item_Scale);
  EXPECT_TRUE(First_Time_Enter);
  EXPECT_TRUE(first(*game, "host showIconAd")) << "the icon ad is hidden at once";
  // The main screen's backdrops are asked for now, so their decodes run while this screen shows.
  for (const std::string& image : MainScreen::backdropImages())
    EXPECT_TRUE(mew::TextureCache::shared().contains(image)) << image;

  game->advance(1.9f);
  EXPECT_EQ(screen->getCount(), 0) << "intro: nothing fills for 2 s";
  EXPECT_GT(screen->getTitle()->getNumberOfRunningActions(), 0) << "title loop";
  game->advance(0.8f);  // 2.7 s: the first tick came at 2.6 s
  EXPECT_EQ(screen->getCount(), 1);
  EXPECT_EQ(screen->getPercentLabel()->getString(), "1%");
  // The runner cycles through its four frames.
  std::string before = screen->getRunner()->getTextureFile();
  game->advance(0.2f);
  EXPECT_NE(screen->getRunner()->getTextureFile(), before);
}

TEST(Loading_Screen, WithoutAnAdFillsSlowlyAndReportsAbove60) {
  Game game(Answers{{"interstitial", "NO"}});
  game->session().step();  // the first scene enters at the first tick
  auto* screen = game->layerAs<Loading_Screen>();
  ASSERT_NE(screen, nullptr);
  game->advance(2.0f + 37 * 0.6f + 0.3f);
  EXPECT_EQ(screen->getCount(), 37);
  EXPECT_EQ(screen->getPercentLabel()->getString(), "37%");
  EXPECT_FLOAT_EQ(screen->getBar()->getPercentage(), 37);

  game->advance(63 * 0.6f);  // 100 ticks
  EXPECT_EQ(screen->getPercentLabel()->getString(), "100%");
  EXPECT_TRUE(screen->getPercentLabel()->isVisible());
  EXPECT_FALSE(first(*game, "host firebaseEvent"));

  game->advance(0.6f);  // the 101st tick leaves
  EXPECT_FALSE(screen->getPercentLabel()->isVisible()) << "hidden instead of showing 101%";
  EXPECT_EQ(screen->getPercentLabel()->getString(), "100%");
  EXPECT_FLOAT_EQ(screen->getBar()->getPercentage(), 100);
  auto appOpen = first(*game, "host AppOpenMethod");
  auto event = first(*game, "host firebaseEvent");
  auto leave = first(*game, "scene replace MainScreen");
  ASSERT_TRUE(appOpen && event && leave);
  EXPECT_EQ(event->text, "host firebaseEvent Above60");
  EXPECT_NEAR(event->time, 2.0 + 101 * 0.6, 0.02) << "60.6 s after the timers started";
  EXPECT_LE(appOpen->time, event->time);
  EXPECT_EQ(leave->text, "scene replace MainScreen 1");
  EXPECT_EQ(all(*game, "host firebaseEvent").size(), 1u);

  game->advance(1.1f);
  EXPECT_EQ(game->sceneClass(), "MainScreen");
  EXPECT_EQ(all(*game, "host firebaseEvent").size(), 1u) << "reported once";
}

TEST(Loading_Screen, AnAdReadyAtTheFirstPollFinishesFiveSecondsLaterWithBelow60) {
  Game game(Answers{{"interstitial", "YES"}});
  game->session().step();  // the first scene enters at the first tick
  auto* screen = game->layerAs<Loading_Screen>();
  ASSERT_NE(screen, nullptr);
  game->advance(3.02f);  // first poll at 3.0 s, after one slow tick at 2.6 s
  EXPECT_TRUE(screen->isAdLoaded());
  EXPECT_EQ(screen->getCount(), 1);
  game->advance(2.5f);
  EXPECT_NEAR(screen->getCount(), 51, 1) << "one percent per 0.05 s";
  game->advance(3.0f);
  auto event = first(*game, "host firebaseEvent");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->text, "host firebaseEvent Below60");
  EXPECT_NEAR(event->time, 3.0 + 100 * 0.05, 0.03);
  EXPECT_EQ(all(*game, "host isLoadinterstitialAd").size(), 1u) << "polling stops once an ad is loaded";
}

TEST(Loading_Screen, WithoutConsentOnlineTheBarStallsAndResumesWhenConsentComes) {
  Game game(Answers{{"interstitial", "NO"}, {"consent", "NO"}, {"online", "true"}});
  game->session().step();  // the first scene enters at the first tick
  auto* screen = game->layerAs<Loading_Screen>();
  ASSERT_NE(screen, nullptr);
  game->advance(20.0f);
  EXPECT_EQ(screen->getCount(), 0);
  EXPECT_EQ(screen->getPercentLabel()->getString(), "0%");
  EXPECT_GE(all(*game, "log is connected: 1").size(), 25u);

  game->session().host()->set("consent", "YES");
  size_t checks = all(*game, "log is connected").size();
  game->advance(6.0f);
  EXPECT_NEAR(screen->getCount(), 10, 1) << "resumes from where it stood";
  EXPECT_EQ(all(*game, "log is connected").size(), checks) << "no connectivity check once consent is given";
}

TEST(Loading_Screen, WithoutConsentOfflineTheBarFillsNormally) {
  Game game(Answers{{"interstitial", "NO"}, {"consent", "NO"}, {"online", "false"}});
  game->session().step();  // the first scene enters at the first tick
  auto* screen = game->layerAs<Loading_Screen>();
  ASSERT_NE(screen, nullptr);
  game->advance(2.0f + 10 * 0.6f + 0.3f);
  EXPECT_EQ(screen->getCount(), 10);
  EXPECT_EQ(all(*game, "log is connected: 0").size(), 10u);
}

}  // namespace
