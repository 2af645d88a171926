// Level 4 played with taps only: from start-up through the main and level screens, every
// category dressed once (one locked item unlocked through the rewarded ad on the way), Done and
// the level-complete popup; then the same scene over a range of seeds. Set
// MEW_WRITE_LEVEL4_SCRIPT to a file name to save the seed-1 play as a script for the executable.
#include "tests/dressup/Dressup_Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

using dressup_test::Walker;

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

void expectWon(Dressup_View* view) {
  ASSERT_NE(view, nullptr);
  for (int c = 0; c < Dressup_View::kCategoryCount; ++c)
    EXPECT_TRUE(view->Dressed[c]) << "category " << c + 1;
  EXPECT_TRUE(view->Done_Shown);
  EXPECT_TRUE(view->Shoes_On);
  EXPECT_EQ(DV_STN->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(DV_STN->getLevelCompletePopup()->isVisible());
}

TEST(Dressup_Walkthrough, FromStartUpToTheLevelCompletePopup) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  Walker walk(game);
  walk.toLevelFour();
  ASSERT_TRUE(walk.ok()) << walk.failure();
  walk.playScene(true);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  expectWon(walk.view());
  EXPECT_TRUE(walk.view()->Unlocked[1][3]);
  EXPECT_EQ(walk.hintTaps(), 2)
      << "the first category and the first item were tapped where the hints pointed";

  std::vector<std::string> lines = game.traceLines();
  std::vector<std::string> inScene(lines.begin() + walk.sceneTraceStart(), lines.end());
  EXPECT_EQ(count(inScene, "scene replace Dressup_View"), 1u);
  EXPECT_EQ(count(inScene, "host Screen_View_Name Dressup_View"), 1u);
  // One rewarded ad for the one locked item, one stored unlock.
  EXPECT_EQ(count(inScene, "host RewardVideoAD"), 1u);
  EXPECT_EQ(count(inScene, "store Dress_Item_Lock_2_4 true"), 1u);
  EXPECT_EQ(count(inScene, "store Dress_Item_Lock_"), 1u);
  // Seven items worn, each tap vibrating; the panel sounds.
  EXPECT_EQ(count(inScene, "host vibrate 25"), 7u);
  // The thumbnail's sparkle, then the kitten's.
  EXPECT_EQ(count(inScene, "sound play Sparkle.mp3"), 2u);
  EXPECT_GE(count(inScene, "sound play WKP_Dressup_SFX_"), 2u);
  // The bottom panel once, the side panel on the first choice and on each of five changes, the
  // level-complete popup.
  EXPECT_EQ(count(inScene, "sound play PanelIn.mp3"), 8u);
  EXPECT_EQ(count(inScene, "sound play PanelOut.mp3"), 5u);

  if (const char* out = std::getenv("MEW_WRITE_LEVEL4_SCRIPT")) {
    std::ofstream file(out);
    file << "# Level 4 from start-up: the main screen, the level screen's thumbnail of level 4, each\n"
            "# of the six categories chosen and one of its items put on (the fourth bottom is locked\n"
            "# and unlocked by the rewarded ad), Done and the level-complete popup. Written by the\n"
            "# dress-up walkthrough test (MEW_WRITE_LEVEL4_SCRIPT).\n"
         << walk.script() << "dump dressup_end.json\n";
  }
}

// The scene itself over a range of seeds (the idle animations and the voices change).
TEST(Dressup_Walkthrough, WinsOverSeeds) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    mew::test::GameHarness::Options options;
    options.seed = seed;
    mew::test::GameHarness game(options);
    ASSERT_TRUE(game.started()) << game.error();
    game.advance(0.05f);
    Selected_Level = 4;
    mew::Random::shared().seed(seed);
    mew::Director::instance().replaceScene(Dressup_View::createScene());
    game.advance(1.0f / 60);
    Walker walk(game);
    walk.playScene(false);
    ASSERT_TRUE(walk.ok()) << walk.failure();
    expectWon(walk.view());
  }
}

}  // namespace
