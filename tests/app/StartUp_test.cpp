/*
 * Starts the game in a GameHarness and checks what start-up leaves behind: the scale globals for a
 * view size, the stored first-run keys, the music and its volumes, and the first scene. The
 * harness records store writes, music, volume and scene changes as trace lines, so the tests can
 * check order as well as content. Two tests work on the globals without a harness: one calls
 * Apply_View_Size directly, the other checks resetGlobals. The store is shared by the process, so
 * tests that need certain contents point it at the harness's data directory first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"

using mew::Size;
using mew::test::GameHarness;

namespace {

GameHarness::Options sized(Size s) {
  GameHarness::Options o;
  o.size = s;
  return o;
}

// The key name of dress-up item (c, i).
std::string dressKey(int c, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Dress_Item_Lock_%d_%d", c, i);
  return buf;
}

}  // namespace

TEST(StartUp, ScaleGlobalsFollowTheViewShape) {
  struct Case {
    Size view;
    float scaleX, scaleY, gapW, gapH;
  };
  // The design shape is 640 x 1136. For 1080 x 2340 the ratio is 2340 * 640 / (1080 * 1136) =
  // 1.2207, so the vertical scale is 1 / 1.2207 = 0.8192 and the gap (1.2207 - 1) * 1136 / 2 =
  // 125.3. For 1536 x 2048 the ratio is 0.7512, which becomes the horizontal scale, and the gap is
  // (1 / 0.7512 - 1) * 640 / 2 = 106.
  const Case cases[] = {
      {{1080, 2340}, 1.0f, 0.8192f, 0.0f, 125.3f},  // taller than 9:16
      {{1536, 2048}, 0.7512f, 1.0f, 106.0f, 0.0f},  // tablet, wider
      {{640, 1136}, 1.0f, 1.0f, 0.0f, 0.0f},        // the design shape itself
      {{1280, 2272}, 1.0f, 1.0f, 0.0f, 0.0f},       // the same shape, larger
  };
  for (const auto& c : cases) {
    GameHarness game(sized(c.view));
    ASSERT_TRUE(game.started()) << game.error();
    SCOPED_TRACE(std::to_string(int(c.view.width)) + "x" + std::to_string(int(c.view.height)));
    EXPECT_EQ(Device_SIZE, c.view);
    EXPECT_NEAR(Max_ScaleX, c.scaleX, 1e-4);
    EXPECT_NEAR(Max_ScaleY, c.scaleY, 1e-4);
    EXPECT_NEAR(Max_Gap_WIDTH, c.gapW, 0.05);
    EXPECT_NEAR(Max_Gap_HEIGHT, c.gapH, 0.05);
    EXPECT_LE(Max_ScaleX, 1.0f);
    EXPECT_LE(Max_ScaleY, 1.0f);
    EXPECT_TRUE(Max_ScaleX == 1.0f || Max_ScaleY == 1.0f) << "only one axis is ever un-stretched";
    EXPECT_EQ(mew::Director::instance().getViewSize(), c.view);
  }
}

TEST(StartUp, ScaleRatioIsComputedInSinglePrecision) {
  AppDelegate::Apply_View_Size(Size(1080, 2340));
  // EXPECT_EQ allows no rounding difference, so the expected values repeat the float steps one by
  // one. Writing r for 1 / (1 / r), or using double, could change the last bit.
  float r = (2340.0f * 640.0f) / (1080.0f * 1136.0f);
  EXPECT_EQ(Max_ScaleY, 1.0f / r);
  EXPECT_EQ(Max_Gap_HEIGHT, (1.0f / (1.0f / r) - 1.0f) * 1136.0f * 0.5f);
  // No harness is involved here, so the changed scale globals are put back by hand.
  resetGlobals();
}

TEST(StartUp, FirstRunSeedsEveryStoredKeyOnceInOrder) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  std::vector<std::string> want;
  // Items 1, 2, 3, 5, 7 and 9 of each category are stored as true; 4, 6, 8 and 10 as false.
  for (int c = 1; c <= 6; ++c)
    for (int i = 1; i <= 10; ++i)
      want.push_back(dressKey(c, i) + ((i == 2 || i % 2 == 1) ? " true" : " false"));
  want.push_back("First_Time true");
  want.push_back("SoundOn true");
  want.push_back("MusicOn true");
  // Comparing whole vectors checks order and count too: the 60 item keys come before "First_Time",
  // and no key is written twice.
  EXPECT_EQ(game.traceOf("store"), want);

  // Flushed: another process (a fresh read of the file) sees them.
  auto& store = mew::UserDefault::shared();
  store.setFile(game.dataDir() + "UserDefault.xml");
  EXPECT_TRUE(store.getBoolForKey("First_Time"));
  EXPECT_TRUE(store.getBoolForKey(dressKey(6, 9)));
  // The default is true, so a false result can only come from the stored value. A missing key
  // would fail here.
  EXPECT_FALSE(store.getBoolForKey(dressKey(6, 10), true));
  // Item 4 is stored as false, which reads like a missing key under a false default; hasKey tells
  // the two apart.
  EXPECT_TRUE(store.hasKey(dressKey(3, 4)));
}

TEST(StartUp, SecondStartRewritesNothing) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  // The player unlocks an item, as the dress-up scene does after a reward.
  mew::UserDefault::shared().setBoolForKey(dressKey(2, 4), true);
  // The change must reach the file before the restart. Item (2, 4) is seeded as false, so a second
  // seeding would undo it and the check below would see that.
  mew::UserDefault::shared().flush();
  ASSERT_TRUE(game.restart()) << game.error();
  EXPECT_TRUE(game.traceOf("store").empty());
  EXPECT_TRUE(mew::UserDefault::shared().getBoolForKey(dressKey(2, 4)));
  EXPECT_FALSE(mew::UserDefault::shared().getBoolForKey(dressKey(2, 6), true));
}

TEST(StartUp, MusicStartsAndVolumesFollowTheStoredSwitches) {
  struct Case {
    bool sound, music;
    const char* musicVolume;
    const char* effectsVolume;
  };
  // Switched-off effects are expected at 0.001 rather than 0, while switched-off music goes to 0.
  const Case cases[] = {
      {true, true, "music 0.05", "effects 1"},
      {false, true, "music 0.05", "effects 0.001"},
      {true, false, "music 0", "effects 1"},
      {false, false, "music 0", "effects 0.001"},
  };
  for (const auto& c : cases) {
    GameHarness::Options o;
    // Start-up is held back so that the switches can be stored before it reads them.
    o.start = false;
    GameHarness game(o);
    auto& store = mew::UserDefault::shared();
    store.setFile(game.dataDir() + "UserDefault.xml");
    // Marks the first run as done; otherwise seeding would set both switches to true.
    store.setBoolForKey("First_Time", true);
    store.setBoolForKey("SoundOn", c.sound);
    store.setBoolForKey("MusicOn", c.music);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(game.start()) << game.error();
    SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
    EXPECT_EQ(game.traceOf("music"), std::vector<std::string>{"play MainBgSound.mp3"})
        << "the track starts even when music is off";
    // Exactly one line for each volume, the music's first.
    EXPECT_EQ(game.traceOf("volume"), (std::vector<std::string>{c.musicVolume, c.effectsVolume}));
  }
}

TEST(StartUp, RunsTheFirstSceneAfterTheMusic) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  auto lines = game.traceLines();
  // Gives the index of the first trace line that contains the fragment, or the number of lines
  // when there is none.
  auto at = [&](const std::string& fragment) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(fragment) != std::string::npos; }) -
           lines.begin();
  };
  // Makes sure the scene line exists. Without it the index would be the line count, and the
  // effects check below could pass with no scene run at all.
  ASSERT_LT(at(" scene run "), long(lines.size()));
  EXPECT_LT(at(" music play "), at(" volume music "));
  EXPECT_LT(at(" volume effects "), at(" scene run "));
  game.advance(0.1f);
  EXPECT_FALSE(game.sceneClass().empty());
  EXPECT_EQ(lines.front().substr(0, 6), "0.000 ");
}

TEST(StartUp, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(1);
  auto& director = mew::Director::instance();
  double before = director.getTotalTime();
  mew::Application::instance()->applicationDidEnterBackground();
  game.advance(2);
  // Exact equality is right here: with the loop stopped, no frame adds to the total.
  EXPECT_EQ(director.getTotalTime(), before);
  mew::Application::instance()->applicationWillEnterForeground();
  game.advance(1);
  // Only the second after the return counts; the two seconds in the background are not caught up.
  EXPECT_NEAR(director.getTotalTime(), before + 1, 1e-6);
}

TEST(Globals, ResetPutsEveryGlobalBack) {
  // Gives the globals values other than their defaults, so that a reset which skips one of them is
  // noticed.
  Max_ScaleX = 0.5f;
  Max_Gap_HEIGHT = 3;
  Device_SIZE = Size(1, 2);
  Direction = 4;
  Selected_Level = 7;
  Click_LVL = 3;
  LVL_Value[5] = "9";
  PLAY_LEVEL_COUNT = 2;
  Second_CNT = 61;
  IS_FULL_AD = true;
  BANNER_AD_HIDE = true;
  PopupOpen = true;
  First_Time_Enter = true;
  Unlock_Item = true;
  path[3] = "x";
  path_1[3] = "y";
  Nail_Shape_No[2] = 1;
  // The test needs pointers that are not null and does not follow them, so the address of an int
  // serves for both.
  CRV_STN = reinterpret_cast<Setting_Panel*>(&Direction);
  MM_Hand = reinterpret_cast<Hand_Indication*>(&Direction);
  resetGlobals();
  EXPECT_EQ(Item_Scale, 0.6f);
  EXPECT_EQ(Max_ScaleX, 1.0f);
  EXPECT_EQ(Max_Gap_HEIGHT, 0.0f);
  EXPECT_EQ(Device_SIZE, Size(0, 0));
  EXPECT_EQ(Direction, 1);
  EXPECT_EQ(Selected_Level, 1);
  EXPECT_EQ(Click_LVL, 0);
  EXPECT_TRUE(LVL_Value[5].empty());
  EXPECT_EQ(PLAY_LEVEL_COUNT, 0);
  EXPECT_EQ(Second_CNT, 0.0f);
  EXPECT_FALSE(IS_FULL_AD || BANNER_AD_HIDE || PopupOpen || First_Time_Enter || Unlock_Item);
  EXPECT_TRUE(path[3].empty() && path_1[3].empty());
  EXPECT_EQ(Nail_Shape_No[2], 0);
  EXPECT_EQ(CRV_STN, nullptr);
  EXPECT_EQ(MM_Hand, nullptr);
  EXPECT_EQ(AppActivityClassName, "com/mewlington/app/AppActivity");
}
