// Level 6 played from start-up with touches only, over several seeds (the germs wander on
// paths of other speeds each time): the main screen, the level screen's thumbnail of level 6,
// every treatment of the dentist scene started where its hint starts, the meal and the tissue,
// to the level-complete popup. Set MEW_WRITE_LEVEL6_SCRIPT to a file name to save the play of
// seed 1 as a script for the executable (tests/scripts/level6.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "state/Globals.h"
#include "tests/dentist/Dentist_Player.h"
#include "tests/support/TempDir.h"

namespace {

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

class DentistWalkthrough : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DentistWalkthrough, FromTheLevelScreenToTheLevelCompletePopupWithTouchesOnly) {
  mew::test::TempDir dir("dentist_walk");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  mew::test::GameHarness::Options options;
  options.hostConfig = dir.file("host.cfg");
  options.seed = GetParam();
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  dentist_test::Player play(game);
  play.toLevelSix();
  ASSERT_TRUE(play.ok()) << play.failure();
  EXPECT_EQ(Selected_Level, 6);
  play.playScene(GetParam() == 1 ? "dentist_" : "");
  ASSERT_TRUE(play.ok()) << play.failure() << " (seed " << GetParam() << ", step " << play.view()->Tool_Step
                         << ")";

  // Every step in order; 12, 13 and 16 pass without the player.
  std::vector<int> want;
  for (int s = -1; s <= 17; ++s) want.push_back(s);
  EXPECT_EQ(play.steps(), want);
  CatDentist_View* v = play.view();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(CDV_STN->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  EXPECT_EQ(v->Cat_Skeleton->getCurrentAnimationName(0), "idle_Happy");
  for (const mew::Sprite* germ : v->Germ) EXPECT_EQ(germ->getTag(), 1);
  for (const mew::Sprite* food : v->Food_Thumb) EXPECT_EQ(food->getTag(), 1);
  EXPECT_EQ(v->Mouth_Dirt_Alpha, 0.0f);
  EXPECT_EQ(v->Bad_Tooth->getTag(), 1);

  const std::vector<std::string> all = game.traceLines();
  const std::vector<std::string> trace(
      all.begin() + static_cast<long>(std::min(play.traceStart(), all.size())), all.end());
  struct Sound {
    const char* file;
    size_t times;
  };
  const Sound sounds[] = {
      {"New_Cat_Sad_2.mp3", 1},
      {"WKP_Chracter Open Mouth.mp3", 1},
      {"WKP_Chracter Close Mouth.mp3", 1},
      {"Kill_Insect.mp3", 5},
      {"injection_levels.mp3", 1},
      {"Spray.mp3", 10},
      {"NEW_CreamSFX.mp3", 1},
      {"WKP_Eat4.mp3", 1},
      {"WKP_Eat1.mp3", 3},
      {"WKP_Eat_Laugh.mp3", 4},
      {"New_Cat_Happ_1.mp3", 1},
      {"New_Cat_Happ_4.mp3", 2},
      {"New_Cat_Sad.mp3", 2},
      {"New_Cat_Happ_2.mp3", 2},
  };
  for (const Sound& s : sounds)
    EXPECT_EQ(count(trace, std::string("sound play ") + s.file + " "), s.times) << s.file;
  for (const char* rub : {"tOUNGE_cLEAN.mp3", "Scretch_remove_Machine.mp3", "Brush_Particle.mp3",
                          "steam machine.mp3", "Cotton_rub.mp3"})
    EXPECT_GE(count(trace, std::string("sound play ") + rub + " "), 1u) << rub;
  EXPECT_EQ(count(trace, "host vibrate 25"), 5u) << "one per germ";
  EXPECT_EQ(count(trace, "host vibrate 15"), 7u) << "tongue, spots, brush, floss, cotton, injection, tissue";
  EXPECT_EQ(count(trace, "scene replace CatDentist_View"), 1u);
  EXPECT_EQ(count(trace, "host Screen_View_Name CatDentist_View"), 1u);

  if (const char* out = std::getenv("MEW_WRITE_LEVEL6_SCRIPT"); out && GetParam() == 1) {
    std::ofstream file(out);
    file << "# Level 6 from start-up: the main screen, the level screen's thumbnail of level 6, every\n"
            "# treatment of the dentist scene started where its hint starts, the snacks and the tissue,\n"
            "# to the level-complete popup. Written by the dentist walkthrough test\n"
            "# (MEW_WRITE_LEVEL6_SCRIPT), seed 1.\n";
    file << play.script();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DentistWalkthrough, ::testing::Values(1u, 2u, 3u));

}  // namespace
