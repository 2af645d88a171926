// The juice chain as a whole, over a small table scene that opens it as the eating scene does:
// played by touch from its first scene to the pop, every tap and drag starting where its hint
// points; the table beneath stays on the stack and goes on with its sequence after the pop;
// the chain's scenes replace each other at the same depth; and the back key's exit and the
// panel's home button, from inside any of the three scenes, leave no scene behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "screens/Setting_Panel.h"
#include "tests/support/Harness.h"
#include "tests/support/Juice_Player.h"

namespace {

using juice_test::Chain_Player;
using juice_test::Table_Layer;
using mew::Vec2;

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Walk_The_Chain(const mew::test::GameHarness::Options& options);

TEST(JuiceChain, PlaysByTouchFromTheFirstSceneToThePopAndTheTableGoesOn) {
  // The design size, and a tall phone on which the layers are scaled to fill the screen.
  for (mew::Size size : {mew::Size(640, 1136), mew::Size(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    mew::test::GameHarness::Options options;
    options.size = size;
    Walk_The_Chain(options);
  }
}

void Walk_The_Chain(const mew::test::GameHarness::Options& options) {
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  Table_Layer* table = juice_test::Open_Table(game);
  ASSERT_NE(table, nullptr);
  auto& director = mew::Director::instance();
  EXPECT_EQ(director.getSceneCount(), 2u);
  EXPECT_EQ(table->pushes, 1);

  Chain_Player player(game);
  std::vector<std::string> seen;
  int hints = 0;
  while (director.getSceneCount() == 2 && hints < 60) {
    if (!player.waitHint(10)) break;
    if (seen.empty() || seen.back() != game.sceneClass()) seen.push_back(game.sceneClass());
    EXPECT_EQ(director.getSceneCount(), 2u) << "a replacement keeps the depth: " << game.sceneClass();
    const juice_test::Hint hint = player.readHint();
    ASSERT_TRUE(hint.shown);
    const int step = player.view()->Tool_Step;
    ASSERT_TRUE(player.play(hint)) << game.sceneClass() << " step " << step << " hint from (" << hint.from.x
                                   << ", " << hint.from.y << ")";
    ++hints;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"FruitCutting_View", "FruitMixing_View", "JuiceMaking_View"}));
  // 21 + 5 + 2 hinted actions: in the cutting scene the four quarters, the four peel taps and the
  // two banana pieces each have their own.
  EXPECT_EQ(hints, 28);
  // Where a hint's line ends short of the drop: the knife over the second line of the group
  // (the line blinks there), the banana knife and the straw (they hang above the finger and go
  // on down), the bowl (tipped in once its middle is over the jug).
  EXPECT_EQ(player.beyondHint, (std::vector<std::string>{"FruitCutting_View 5", "FruitCutting_View 11",
                                                         "FruitMixing_View 1", "JuiceMaking_View 1"}));

  // The last scene pops itself 1 s + 2 s after the straw, with no transition.
  for (float t = 0; t < 5 && director.getSceneCount() == 2; t += juice_test::kTick)
    game.advance(juice_test::kTick);
  ASSERT_EQ(director.getSceneCount(), 1u);
  game.advance(juice_test::kTick);
  EXPECT_EQ(game.layerAs<Table_Layer>(), table) << "the very table that pushed the chain";
  EXPECT_EQ(Table_Layer::alive, 1);
  const auto scenes = game.traceOf("scene");
  EXPECT_TRUE(has(scenes, "push FruitCutting_View 0"));
  EXPECT_TRUE(has(scenes, "replace FruitMixing_View 0.5"));
  EXPECT_TRUE(has(scenes, "replace JuiceMaking_View 0.5"));
  EXPECT_TRUE(has(scenes, "pop juice_test::Table_Layer 0"));

  // Its 1.5 s wait started as it pushed the chain and stood still while covered; it runs now.
  game.advance(1.4f);
  EXPECT_EQ(table->resumed, 0);
  game.advance(0.15f);
  EXPECT_EQ(table->resumed, 1);
  EXPECT_EQ(table->pushes, 1) << "the chain is opened once";
}

// A way out of a level from inside the chain, and where it leads.
struct Exit {
  const char* name;
  std::function<void(mew::test::GameHarness&, Setting_Panel*)> leave;
  const char* lands;
};

void tap(mew::test::GameHarness& game, const mew::Node* node) {
  game.tap(mew::test::Harness::centerOf(node));
}

TEST(JuiceChain, LeavingFromInsideAnySceneOfTheChainLeavesNoSceneBehind) {
  const Exit exits[] = {
      {"back key, Yes",
       [](mew::test::GameHarness& game, Setting_Panel* panel) {
         game.backKey();
         game.advance(0.6f);
         ASSERT_EQ(panel->getExitOpen(), 1);
         tap(game, panel->getYesItem());
       },
       "LevelScreen"},
      {"settings, home",
       [](mew::test::GameHarness& game, Setting_Panel* panel) {
         tap(game, panel->getSettingButton());
         game.advance(0.8f);
         ASSERT_EQ(panel->getSettingOpen(), 1);
         tap(game, panel->getHomeButton());
       },
       "MainScreen"},
  };
  using Factory = mew::RefPtr<mew::Scene> (*)();
  const std::pair<const char*, Factory> scenes[] = {{"FruitCutting_View", nullptr},
                                                    {"FruitMixing_View", FruitMixing_View::createScene},
                                                    {"JuiceMaking_View", JuiceMaking_View::createScene}};
  for (const Exit& exit : exits) {
    for (const auto& [name, factory] : scenes) {
      SCOPED_TRACE(std::string(exit.name) + " in " + name);
      mew::test::GameHarness game;
      ASSERT_TRUE(game.started()) << game.error();
      ASSERT_NE(juice_test::Open_Table(game), nullptr);
      auto& director = mew::Director::instance();
      if (factory) {
        director.replaceScene(factory());
        game.advance(0.1f);
      }
      ASSERT_EQ(game.sceneClass(), name);
      ASSERT_EQ(director.getSceneCount(), 2u);
      game.advance(3.0f);
      Setting_Panel* panel = nullptr;
      if (auto* v = game.layerAs<Activity_View>()) panel = v->STN();
      ASSERT_NE(panel, nullptr);
      exit.leave(game, panel);
      for (float t = 0; t < 4 && game.sceneClass() != exit.lands; t += 0.1f) game.advance(0.1f);
      game.advance(1.2f);
      EXPECT_EQ(game.sceneClass(), exit.lands);
      EXPECT_EQ(director.getSceneCount(), 1u);
      EXPECT_EQ(Table_Layer::alive, 0) << "the table under the chain is gone";
    }
  }
}

}  // namespace
