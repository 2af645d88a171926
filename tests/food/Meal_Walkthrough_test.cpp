// Level 3 played from start-up with touches only, over several seeds: the four scenes in order
// with the juice chain pushed over the last one and popping back,
// every drag started where its hint starts and taken where it leads, the key sounds and host
// calls, and the level-complete popup at the end. Set MEW_WRITE_LEVEL3_SCRIPT to a file name to
// save the seed-1 play as a script for the executable (tests/scripts/level3.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "state/Globals.h"
#include "tests/food/Meal_Player.h"
#include "tests/support/TempDir.h"

namespace {

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

TEST(Meal_Walkthrough, LevelThreeFromTheLevelScreenToThePopupOverSeeds) {
  for (uint32_t seed : {1u, 7u, 20261225u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    mew::test::TempDir dir("meal_walk");
    ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
    mew::test::GameHarness::Options options;
    options.hostConfig = dir.file("host.cfg");
    options.seed = seed;
    mew::test::GameHarness game(options);
    ASSERT_TRUE(game.started()) << game.error();
    meal_test::Player play(game);
    play.playLevel(seed == 1 ? "level3_" : "");
    ASSERT_TRUE(play.ok()) << play.failure() << " in " << game.sceneClass();

    // The juice chain is pushed over the table and pops back to it.
    const std::vector<std::string> want = {"FishCatching_View", "FishCutting_View",  "Fish_Making_View",
                                           "Eating_View",       "FruitCutting_View", "FruitMixing_View",
                                           "JuiceMaking_View",  "Eating_View"};
    std::vector<std::string> seen;
    for (const std::string& s : play.scenes())
      if (std::find(want.begin(), want.end(), s) != want.end()) seen.push_back(s);
    EXPECT_EQ(seen, want);
    Eating_View* table = game.layerAs<Eating_View>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->STN()->getLevelCompleteOpen(), 1);
    EXPECT_EQ(table->Tool_Step, 11);
    EXPECT_EQ(table->Fish_Left, 0);
    EXPECT_EQ(table->Spoonful_Count, 3);
    EXPECT_EQ(table->Juice_Chain_Opens, 1);
    EXPECT_FLOAT_EQ(table->Mouth_Dirt_Alpha, 0);
    // Hints followed: the net, the knife and two presses, three seasonings, three bites, three
    // wipes, the glass, the tin, the spoon and three spoonfuls.
    EXPECT_EQ(play.hints().size(), 1u + 3u + 3u + 3u + 3u + 1u + 1u + 1u + 3u);
    // In the chain: 21 in fruit cutting (each quarter, peel tap and banana piece its own), 5 in
    // mixing, 2 in juice making.
    EXPECT_EQ(play.chainHints(), 21 + 5 + 2);

    // The trace from the level's first scene on (the shell screens have sounds of their own).
    const std::vector<std::string> all = game.traceLines();
    std::vector<std::string> trace = all;
    auto start = std::find_if(trace.begin(), trace.end(), [](const std::string& l) {
      return l.find("scene replace FishCatching_View") != std::string::npos;
    });
    ASSERT_NE(start, trace.end());
    trace.erase(trace.begin(), start);
    for (const char* scene :
         {"replace FishCutting_View 0.5", "replace Fish_Making_View 0.5", "replace Eating_View 0.5",
          "push FruitCutting_View 0.5", "replace FruitMixing_View 0.5", "replace JuiceMaking_View 0.5",
          "pop Eating_View 0"})
      EXPECT_EQ(count(trace, std::string("scene ") + scene), 1u) << scene;
    struct Sound {
      const char* file;
      size_t times;
    };
    // The knife: two chops of the fish, three of the apple, one of the banana.
    const Sound sounds[] = {
        {"snd_knife_select.mp3", 2 + 3 + 1}, {"shake_salt.mp3", 30},       {"Drop_SFX.mp3", 12},
        {"WKP_Chracter_Hungry.mp3", 2},      {"WKP_Dressup_SFX_5.mp3", 3}, {"WKP_Dressup_SFX_1.mp3", 2},
        {"WKP_Dressup_SFX_2.mp3", 1},        {"View_Done_Particle.mp3", 1}};
    for (const Sound& s : sounds)
      EXPECT_EQ(count(trace, std::string("sound play ") + s.file + " "), s.times) << s.file;
    // The cheers of the third, sixth and ninth fish, and the jump at the end.
    EXPECT_EQ(count(trace, "sound play New_Cat_Happ_"), 4u);
    EXPECT_EQ(count(trace, "host vibrate 35"), 2u) << "the two chops";
    EXPECT_EQ(count(trace, "host vibrate 15"), 3u) << "the three wipes";
    for (const char* name : {"FishCatching_View", "FishCutting_View", "Fish_Making_View", "Eating_View",
                             "FruitCutting_View", "FruitMixing_View", "JuiceMaking_View"})
      EXPECT_EQ(count(all, std::string("host Screen_View_Name ") + name), 1u) << name;

    if (const char* out = std::getenv("MEW_WRITE_LEVEL3_SCRIPT"); out && seed == 1) {
      std::ofstream file(out);
      file << "# Level 3 from start-up: the main screen, the level screen's thumbnail of level 3, ten fish\n"
              "# caught with the net, the knife and two chops, salt, pepper and lemon, and every step at\n"
              "# the table with the juice chain (fruit cutting, mixing, juice making) pushed over it, to\n"
              "# the level-complete popup; each tap and drag starts where its hint points. Written\n"
              "# by the meal walkthrough test (MEW_WRITE_LEVEL3_SCRIPT).\n";
      file << play.script() << "quit\n";
    }
  }
}

}  // namespace
