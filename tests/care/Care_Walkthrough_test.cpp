// Level 2 played from start-up with touches only: the step sequence, the key sounds and host
// calls, the level-complete popup, Replay rebuilding the level and, after a second play, Next
// going on to the level at the next position of the order. Set MEW_WRITE_LEVEL2_SCRIPT to a
// file name to save the play as a script for the executable (tests/scripts/level2.txt).
#include "tests/care/Care_Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/TempDir.h"

namespace {

using mew::test::count;

using care_test::Walker;

// The trace lines after the `from`-th.
std::vector<std::string> since(const std::vector<std::string>& lines, size_t from) {
  return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
}

void expectOnePlay(const std::vector<std::string>& trace, const std::vector<int>& steps) {
  // Every step of the scene in order (−1 only before the first hint, and 9 and 13 only for
  // 0.21 s each, may pass unseen); 7, 8 and 12 → 13 are the magnifier's jumps.
  const std::vector<int> want = {-1, 0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::vector<int> seen = steps;
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](int s) { return s == -1 || s == 9 || s == 13; }),
             seen.end());
  std::vector<int> main = want;
  main.erase(std::remove_if(main.begin(), main.end(), [](int s) { return s == -1 || s == 9 || s == 13; }),
             main.end());
  EXPECT_EQ(seen, main);
  for (int s : steps) EXPECT_TRUE(std::find(want.begin(), want.end(), s) != want.end()) << "step " << s;

  struct Sound {
    const char* file;
    size_t times;
  };
  const Sound sounds[] = {
      {"New_Cat_Sad_2.mp3", 1},  {"Trash_Object.mp3", 1},       {"beep_01.mp3", 4},
      {"tubeapply.mp3", 3},      {"shake_salt.mp3", 5},         {"WKP_Eat_Laugh.mp3", 1},
      {"nail_clipper.mp3", 8},   {"WKP_Cat_Kiss_SFX.mp3", 1},   {"New_Cat_Happ_4.mp3", 1},
      {"DropItem.mp3", 9},       {"WKP_Eat1.mp3", 2},           {"WKP_Eat_Laugh2.mp3", 1},
      {"New_Cat_Happ_2.mp3", 1}, {"View_Done_Particle.mp3", 1}, {"New_Cat_Happ_1.mp3", 3},
  };
  for (const Sound& s : sounds)
    EXPECT_EQ(count(trace, std::string("sound play ") + s.file + " "), s.times) << s.file;
  EXPECT_GE(count(trace, "sound play WaterClean.mp3"), 1u);
  EXPECT_GE(count(trace, "sound play Nail_Filer.mp3"), 2u);
  // Tool sounds and the two arrivals of the towel bar, the two of the file bar, two popup opens.
  EXPECT_EQ(count(trace, "sound play PanelIn.mp3"), 3u + 2u + 1u)
      << "the towel bar, two file bars, two nail popups, the level popup";
  EXPECT_EQ(count(trace, "host Screen_View_Name Care_View"), 1u);
  EXPECT_EQ(count(trace, "host vibrate 35"), 1u) << "the clean diaper";
  EXPECT_EQ(count(trace, "host vibrate 30"), 4u) << "three wounds and the bowl";
}

TEST(Care_Walkthrough, LevelTwoFromTheLevelScreenToReplayAndNext) {
  mew::test::TempDir dir("care_walk");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  mew::test::GameHarness::Options options;
  options.hostConfig = dir.file("host.cfg");
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  Walker walk(game);

  walk.toLevelTwo();
  ASSERT_TRUE(walk.ok()) << walk.failure();
  EXPECT_EQ(Selected_Level, 2);
  EXPECT_EQ(LVL_Value[Click_LVL], "2");
  size_t start = walk.careTraceStart();
  walk.playCareScene("care_");
  ASSERT_TRUE(walk.ok()) << walk.failure();
  expectOnePlay(since(game.traceLines(), start), walk.steps());
  Care_View* first = walk.care();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Cream_Count, 3);
  EXPECT_EQ(first->Temperature_Value, 98);
  EXPECT_EQ(first->Temperature_Label->getString(), "98");
  EXPECT_EQ(first->Nose_Area->getOpacity(), 0);
  EXPECT_EQ(first->Food_Bowl->getTag(), 1);
  EXPECT_LE(first->Progress_Bar->getPercentage(), 100.0f);

  walk.comment("Replay: level 2 again");
  size_t replayAt = game.traceLines().size();
  walk.tapButton(first->STN()->getReplayButton());
  walk.until([&] { return walk.care() && walk.care() != first && walk.care()->Tool_Step == 0; }, 5,
             "a new scene", 0.0f);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  EXPECT_EQ(count(since(game.traceLines(), replayAt), "scene replace Care_View 0.5"), 1u);
  EXPECT_EQ(Selected_Level, 2);

  walk.comment("the second play, then Next");
  Walker again(game);
  size_t second = replayAt;
  again.playCareScene("");
  ASSERT_TRUE(again.ok()) << again.failure();
  expectOnePlay(since(game.traceLines(), second), again.steps());
  int position = Click_LVL;
  std::string nextLevel = LVL_Value[position + 1];
  size_t nextAt = game.traceLines().size();
  ASSERT_EQ(nextLevel, "3") << "the default order puts level 3 after level 2";
  again.tapButton(again.care()->STN()->getNextButton());
  again.wait(2);
  EXPECT_EQ(Click_LVL, position + 1);
  EXPECT_EQ(std::to_string(Selected_Level), nextLevel);
  EXPECT_EQ(Selected_Level, 3) << "the default order puts level 3 after level 2";
  EXPECT_EQ(count(since(game.traceLines(), nextAt), "scene replace FishCatching_View "), 1u)
      << "level 3 opens with fish catching";
  EXPECT_EQ(game.sceneClass(), "FishCatching_View");

  if (const char* out = std::getenv("MEW_WRITE_LEVEL2_SCRIPT")) {
    std::ofstream file(out);
    file << "# Level 2 from start-up: the main screen, the level screen's thumbnail of level 2, every\n"
            "# tool of the care scene dragged to its target, the level-complete popup; Replay, a second\n"
            "# play and Next (on to level 3, fish catching). Written by the care\n"
            "# walkthrough test (MEW_WRITE_LEVEL2_SCRIPT).\n";
    file << walk.script() << again.script();
  }
}

}  // namespace
