// Level 1 played with touches only, from the level screen's thumbnail to the level-complete
// popup: every tap and every drag's start lies where the hint points; the scenes follow as
// wake-up → hub → wash-basin close-up (pushed, popped) → hub → bath-tub close-up (pushed),
// with the key sounds and host calls in the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "state/Level_Routes.h"
#include "tests/morning/Morning_Player.h"
#include "tests/support/TempDir.h"

namespace {

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// Set MEW_WRITE_LEVEL1_SCRIPT to a file name to save the play (tests/scripts/level1.txt).
TEST(MorningWalkthrough, FromTheLevelScreenToTheLevelCompletePopupWithTouchesOnly) {
  mew::test::TempDir dir("morning_walk");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  mew::test::GameHarness::Options options;
  options.hostConfig = dir.file("host.cfg");
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  morning_test::Player play(game);
  play.line("host interstitial NO");
  play.toLevelOne();
  ASSERT_TRUE(play.ok()) << play.failure();
  EXPECT_EQ(Selected_Level, 1);
  play.playLevel();
  ASSERT_TRUE(play.ok()) << play.failure();

  const std::vector<std::string> wantScenes{"Loading_Screen", "MainScreen",    "LevelScreen",
                                            "WakeUp_View",    "Bathroom_View", "Washzoom_View",
                                            "Bathroom_View",  "Bathzoom_View"};
  EXPECT_EQ(play.scenes(), wantScenes);
  const std::vector<size_t> wantDepths{1, 1, 1, 1, 1, 2, 1, 2};
  EXPECT_EQ(play.depths(), wantDepths);

  std::vector<std::string> trace = game.traceLines();
  EXPECT_EQ(count(trace, "scene replace WakeUp_View"), 1u);
  EXPECT_EQ(count(trace, "scene replace Bathroom_View 0.5"), 1u);
  EXPECT_EQ(count(trace, "scene push Washzoom_View 0.5"), 1u);
  EXPECT_EQ(count(trace, "scene pop Bathroom_View"), 1u);
  EXPECT_EQ(count(trace, "scene push Bathzoom_View 0.5"), 1u);
  for (const auto& [sound, times] :
       std::vector<std::pair<std::string, size_t>>{{"curtain Open.mp3", 6},
                                                   {"WKP_Cat_Wakeup_SFX.mp3", 1},
                                                   {"New_Cat_Happ_1.mp3", 1},
                                                   {"tooth paste apply.mp3", 1},
                                                   {"drinkGlass.mp3", 5},
                                                   {"Mirror_View_Gargle.mp3", 1},
                                                   {"Toilet_water.mp3", 1},
                                                   {"Throw_SFX.mp3", 1},
                                                   {"drop_11.mp3", 1},
                                                   {"View_Done_Particle.mp3", 1}}) {
    EXPECT_EQ(count(trace, "sound play " + sound + " "), times) << sound;
  }
  EXPECT_GE(count(trace, "sound play AlarmSound.mp3"), 1u);
  for (const char* name : {"WakeUp_View", "Bathroom_View", "Washzoom_View", "Bathzoom_View"})
    EXPECT_EQ(count(trace, std::string("host Screen_View_Name ") + name), 1u) << name;
  // Clock, five blanket taps, tap on and off, paste at the basin; the switch twice and seven
  // petals in the tub; 25 for the hub's two taps, the glass and the bottle.
  EXPECT_EQ(count(trace, "host vibrate 35"), 1u + 5u + 3u + 2u + 7u + 1u);
  EXPECT_EQ(count(trace, "host vibrate 25"), 2u + 1u + 1u);
  EXPECT_EQ(BTHZV_STN->getLevelCompleteOpen(), 1);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u) << "the hub waits under the popup";
  if (const char* file = std::getenv("MEW_WRITE_LEVEL1_SCRIPT")) std::ofstream(file) << play.script();
}

// The same play on other screens: the layer scale, the edge gaps and the tray's height above
// the visible bottom change, and every hint still lies on its target; then Replay from the
// popup leaves the new level alone on the stack.
class MorningOnScreens : public ::testing::TestWithParam<mew::Size> {};

TEST_P(MorningOnScreens, PlaysToThePopupWhereverTheHintsPoint) {
  mew::test::GameHarness::Options options;
  options.size = GetParam();
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  Selected_Level = 1;
  ASSERT_TRUE(Level_Has_Scene(1));
  Replace_Level();
  morning_test::Player play(game);
  ASSERT_TRUE(play.until([&] { return play.running<WakeUp_View>(); }, 3, "the wake-up scene"));
  play.playLevel();
  ASSERT_TRUE(play.ok()) << play.failure() << " on " << GetParam().width << "x" << GetParam().height;
  EXPECT_EQ(BTHZV_STN->getLevelCompleteOpen(), 1);
  // Replay starts the level again on its own: the hub that waited under the popup goes.
  play.tap(morning_test::Player::centre(BTHZV_STN->getReplayButton()));
  ASSERT_TRUE(play.until([&] { return play.running<WakeUp_View>(); }, 5, "the level again"));
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MorningOnScreens,
                         ::testing::Values(mew::Size{768, 1024}, mew::Size{1080, 2340},
                                           mew::Size{1536, 2048}));

}  // namespace
