/*
 * Checks the level routes, the hand-over from the main screen to the level screen, and the nail
 * file cleanup. Tests that only read the table call Register_Levels themselves; the others start a
 * GameHarness and judge the result by its scene trace, its current layer or the files in its data
 * directory. Selected_Level, the routes and the path arrays are globals, so each test sets what it
 * depends on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Level_Routing.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"
#include "state/Reset_Nail.h"
#include "tests/support/GameHarness.h"

using mew::Transition;
using mew::test::GameHarness;

TEST(LevelRouting, TransitionsFollowTheTable) {
  Register_Levels();
  // Indexed by level, so the first entry belongs to the level screen and the last to level 10.
  const Transition want[] = {Transition::FadeTR, Transition::FadeTR,   Transition::FadeUp,
                             Transition::FadeTR, Transition::FadeUp,   Transition::FadeDown,
                             Transition::FadeBL, Transition::FadeDown, Transition::FadeBL,
                             Transition::FadeBL, Transition::FadeBL};
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(Level_Transition(level), want[level]) << level;
  for (int level : {-1, 11, 50}) {
    EXPECT_EQ(Level_Transition(level), Transition::None);
    EXPECT_FALSE(Level_Scene(level));
  }
}

TEST(LevelRouting, ReplaceLevelGoesToTheLevelsSceneOrDoesNothing) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  for (int level = -1; level <= 11; ++level) {
    SCOPED_TRACE(level);
    // The trace grows through the whole test, so a replacement shows as exactly one line more than
    // this count.
    size_t before = game.traceOf("scene").size();
    Selected_Level = level;
    Replace_Level();
    game.advance(0.1f);
    auto scenes = game.traceOf("scene");
    // This builds a scene just to learn whether the level has one; it is released again when the
    // condition ends.
    if (Level_Scene(level)) {
      ASSERT_EQ(scenes.size(), before + 1);
      EXPECT_EQ(scenes.back().rfind("replace ", 0), 0u);
      // The text after the last space of the trace line is the transition's duration.
      EXPECT_EQ(scenes.back().substr(scenes.back().rfind(' ') + 1), "0.5");
      // One second outlasts the 0.5 s transition, so the next level is not opened in the middle of
      // it.
      game.advance(1);
    } else {
      EXPECT_EQ(scenes.size(), before) << "no scene for this level: nothing happens";
    }
  }
}

// The level screen comes in through a tile transition, which draws it from its first frame: the
// main screen, which leads there, already holds every image it shows then.
TEST(LevelRouting, TheMainScreenHoldsWhatTheLevelScreenShowsFirst) {
  Register_Levels();
  const std::vector<std::string> shown = Level_Images(0);
  EXPECT_EQ(shown, LevelScreen::shownImages());
  EXPECT_GT(shown.size(), 10u) << "the background, the back button and a thumbnail per level";
  for (int level : {-1, 1, 11}) EXPECT_TRUE(Level_Images(level).empty()) << level;

  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  // Steps one frame at a time until the main screen is the layer and no transition runs. The bound
  // of 7200 frames, 120 s of game time, ends the loop if that never happens, and the assertion
  // after it then fails.
  for (int i = 0;
       i < 60 * 120 && !(game.layerAs<MainScreen>() && !mew::Director::instance().isInTransition()); ++i)
    game.advance(1.0f / 60);
  ASSERT_TRUE(game.layerAs<MainScreen>()) << "the main screen runs";
  for (const std::string& name : shown) EXPECT_TRUE(mew::TextureCache::shared().contains(name)) << name;
}

TEST(ResetNail, RemovesBothFilesOfTheSlotAndKeepsTheirPaths) {
  GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  const std::string dir = game.dataDir();
  // The file of slot 3 is the control: it must survive the reset of slot 2.
  for (const char* name :
       {"Nail_Screenshot_Mask_2.png", "Nail_Without_Pattern_2.png", "Nail_Screenshot_Mask_3.png"})
    std::ofstream(dir + name) << "x";
  Reset_Nail(2);
  EXPECT_EQ(path[2], mew::FileUtils::shared().getWritablePath() + "Nail_Screenshot_Mask_2.png");
  EXPECT_EQ(path_1[2], mew::FileUtils::shared().getWritablePath() + "Nail_Without_Pattern_2.png");
  EXPECT_FALSE(mew::FileUtils::shared().isFileExist(dir + "Nail_Screenshot_Mask_2.png"));
  EXPECT_FALSE(mew::FileUtils::shared().isFileExist(dir + "Nail_Without_Pattern_2.png"));
  EXPECT_TRUE(mew::FileUtils::shared().isFileExist(dir + "Nail_Screenshot_Mask_3.png")) << "other slots stay";

  Reset_Nail(4);  // nothing there: fine
  EXPECT_EQ(path[4], mew::FileUtils::shared().getWritablePath() + "Nail_Screenshot_Mask_4.png");
  Reset_Nail(-1);
  Reset_Nail(kNailSlotCount);  // outside the arrays: ignored
}
