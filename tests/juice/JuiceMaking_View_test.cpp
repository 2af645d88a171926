// Juice making, the last juice scene, in place of the mixing scene above the table: the jug and
// the straw going home when let go short of the glass, the pour, the straw that is only taken
// once it rests in its tray after the pour, and the pop back to the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Juice_Player.h"

namespace {

using juice_test::Chain_Player;
using juice_test::Stroke;
using mew::Vec2;

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

class JuiceMakingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started()) << game.error();
    table = juice_test::Open_Table(game);
    ASSERT_NE(table, nullptr);
    mew::Director::instance().replaceScene(JuiceMaking_View::createScene());
    game.advance(juice_test::kTick);
    view = game.layerAs<JuiceMaking_View>();
    ASSERT_NE(view, nullptr);
  }
  // Drags `tool` from its place to `to`, lets go there, and checks that it goes home.
  void missWith(mew::Sprite* tool, Vec2 to) {
    const Vec2 home = tool->getPosition();
    const int step = view->Tool_Step;
    Stroke(game, {home, to});
    EXPECT_EQ(view->Tool_Step, step);
    EXPECT_EQ(tool->getTag(), -1);
    EXPECT_FALSE(player.handShown());
    game.advance(0.45f);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(player.handShown());
    game.advance(0.1f);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(view->Moving_Tool->isVisible());
    EXPECT_EQ(view->Moving_Tool->getPosition(), home);
    EXPECT_TRUE(player.handShown());
  }

  mew::test::GameHarness game;
  Chain_Player player{game};
  juice_test::Table_Layer* table = nullptr;
  JuiceMaking_View* view = nullptr;
};

TEST_F(JuiceMakingTest, JugAndStrawGoHomeWhenLetGoShortOfTheGlass) {
  ASSERT_TRUE(player.playUntil(0));
  EXPECT_EQ(view->Juice_Glass->getPosition(), Vec2(306, 303));
  EXPECT_EQ(view->Juice_Jug->getPosition(), Vec2(513, 197));
  // Beside the glass: the probe square of the jug's centre stays right of the mouth.
  missWith(view->Juice_Jug, {470, 360});
  ASSERT_TRUE(player.playUntil(1));
  // Over the glass but too high: a straw hangs above the finger.
  missWith(view->Straw, {290, 384});
}

TEST_F(JuiceMakingTest, TheJugPoursWhileTheGlassFillsAndThenLeaves) {
  ASSERT_TRUE(player.playUntil(0));
  player.play(player.readHint());
  ASSERT_EQ(view->Juice_Jug->getTag(), 1);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_TRUE(view->Tool_Juice->isVisible()) << "the carried jug holds the juice";
  EXPECT_EQ(count(game.traceOf("sound"), "play Put_Sfx.mp3"), 1u);
  game.advance(0.85f);
  EXPECT_EQ(view->Moving_Tool->getPosition(), Vec2(372, 703));
  EXPECT_FLOAT_EQ(view->Moving_Tool->getRotation(), -90);
  EXPECT_EQ(count(game.traceOf("sound"), "play syruf_pour.mp3"), 1u);
  EXPECT_TRUE(view->Juice_Flow->isVisible());
  game.advance(2.2f);
  EXPECT_FALSE(view->Juice_Flow->isVisible());
  EXPECT_EQ(view->Glass_Juice->getTextureFile(), "ETV_Glass_Juice_8.png");
  EXPECT_FLOAT_EQ(view->Tool_Juice->getScale(), 0) << "the jug is empty";
  game.advance(0.85f);
  EXPECT_EQ(view->Moving_Tool->getPosition(), Vec2(872, 703)) << "off the screen, where it stays";
  EXPECT_FLOAT_EQ(view->Moving_Tool->getRotation(), 0);
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 1);
}

TEST_F(JuiceMakingTest, TheStrawIsTakenOnlyOnceItRestsAfterThePour) {
  ASSERT_TRUE(player.playUntil(0));
  EXPECT_NEAR(view->Straw->getPositionX(), 1526, 0.5f) << "off the screen while the jug is due";
  player.play(player.readHint());
  for (float t = 0; t < 6 && view->Tool_Step < 1; t += juice_test::kTick) game.advance(juice_test::kTick);
  ASSERT_EQ(view->Tool_Step, 1);
  game.advance(0.7f);
  ASSERT_GT(view->Straw->getNumberOfRunningActions(), 0u);
  game.down(view->Straw->getPosition());
  EXPECT_FALSE(view->Tool_Held) << "a sliding straw cannot be taken";
  game.up(view->Straw->getPosition());
  ASSERT_TRUE(player.playUntil(1));
  EXPECT_EQ(view->Straw->getPosition(), Vec2(526, 207));
  player.play(player.readHint());
  EXPECT_EQ(view->Straw->getTag(), 1);
  EXPECT_TRUE(view->Glass_Straw->isVisible());
  // 0.5 s to the last step, 1 s to the end, 2 s to the pop; the table is back as it was.
  game.advance(3.4f);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u);
  game.advance(0.2f);
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 1u);
  game.advance(juice_test::kTick);
  EXPECT_EQ(game.layerAs<juice_test::Table_Layer>(), table);
}

TEST(JuiceMakingAlone, WithNothingBeneathTheEndShowsTheLevelScreenInsteadOfEndingTheGame) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.05f);
  mew::Director::instance().replaceScene(JuiceMaking_View::createScene());
  game.advance(juice_test::kTick);
  ASSERT_EQ(mew::Director::instance().getSceneCount(), 1u);
  Chain_Player player(game);
  ASSERT_TRUE(player.playUntil(1));
  ASSERT_TRUE(player.play(player.readHint()));
  for (float t = 0; t < 6 && game.sceneClass() != "LevelScreen"; t += 0.1f) game.advance(0.1f);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_FALSE(mew::Director::instance().isEnded());
  EXPECT_EQ(count(game.traceOf("log"), "JuiceMaking_View: no scene beneath to return to"), 1u);
}

}  // namespace
