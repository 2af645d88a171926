// The ironing scene (level 5's last scene) through the game harness: the set-up and the first
// basket, touches ignored while a basket moves, a cloth dropped away from the board going back,
// the drop refused while the board holds a cloth, exactly 51 strokes that reach the cloth (faster
// ones ignored), the bar opened once per cloth and kept when the iron is taken again, the hum
// restarted at most once every 3.12 s and stopped on lifting, the tap that folds and the touch
// that drags in step 4, the tenth cloth leading to the end and not to an eleventh, and
// walkthroughs with touches only ending in the level-complete popup.
#include "scenes/wardrobe/Iron_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/ironing/Iron_Player.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;
using mew::test::played;

constexpr float kTick = 1.0f / 60.0f;

class IroningTest : public ::testing::Test {
 protected:
  explicit IroningTest(mew::test::GameHarness::Options options = {}) : game(options), player(game) {}

  // Opens the scene directly (no transition): time 0 is the scene's first frame.
  void SetUp() override {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Iron_View>(5);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  void waitFor(int step) { ASSERT_TRUE(player.waitIdle(step)) << player.failure(); }
  // Cloth n onto the board, ready for the iron.
  void toBoard() {
    waitFor(1);
    player.path(0.6f, {{321, 137}, {320, 300}, {319, 470}});
    ASSERT_EQ(view->Tool_Step, 2);
    waitFor(2);
  }
  Vec2 ironGrip() const { return ironing_test::Player::centreOf(view->Iron->getBoundingBox()); }
  // Takes the iron and makes `moves` move events over the cloth, one every `ticks` ticks.
  void rub(int moves, int ticks) {
    game.down(ironGrip());
    for (int i = 0; i < moves && view->Tool_Held; ++i) {
      game.move({i % 2 ? 400.0f : 240.0f, 470});
      if (ticks > 1) game.advance(kTick * (ticks - 1));
    }
  }
  std::vector<std::string> sounds() { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  ironing_test::Player player;
  Iron_View* view = nullptr;
};

TEST_F(IroningTest, SetUpAndTheFirstBasket) {
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(count(game.traceOf("host"), "Screen_View_Name Iron_View"), 1u);
  EXPECT_EQ(IV_Hand, view->Hand());
  EXPECT_EQ(IV_STN, view->STN());
  EXPECT_EQ(view->Tool_Step, 0);
  EXPECT_EQ(view->Current_Cloth, 1);
  EXPECT_EQ(view->Cloth_Count, 10);
  EXPECT_FALSE(view->Crumpled_Basket->isVisible());
  EXPECT_FALSE(view->Folded_Basket->isVisible());
  EXPECT_TRUE(near(view->Crumpled_Basket->getPosition(), {321, -363}));
  // Cloth 1 lies on top: added last.
  const auto& pile = view->Crumpled_Basket->getChildren();
  ASSERT_EQ(pile.size(), 10u);
  EXPECT_EQ(pile.back().get(), view->Crumpled(1));
  EXPECT_EQ(pile.front().get(), view->Crumpled(10));
  EXPECT_EQ(view->Crumpled(7)->getName(), "IV_Criss_Cloth_7.png");
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(view->Folded(n)->isVisible());
    EXPECT_EQ(view->Folded(n)->getLocalZOrder(), n);
    EXPECT_FLOAT_EQ(view->Folded(n)->getScaleX(), 0.8f);
  }
  EXPECT_FALSE(view->Board_Cloth->isVisible());
  EXPECT_TRUE(view->Pressed_Cloth->isVisible());
  EXPECT_EQ(view->Pressed_Cloth->getOpacity(), 0);
  EXPECT_FALSE(view->Iron->isVisible());
  EXPECT_FLOAT_EQ(view->Iron->getScaleX(), 0.2f);
  EXPECT_EQ(view->Iron->getTag(), -1);
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
  EXPECT_FALSE(view->Progress_Back->isVisible());
  EXPECT_TRUE(near(view->Progress_Back->getPosition(), {Max_Gap_WIDTH + 50 - 1000, 550}));
  EXPECT_FLOAT_EQ(view->Progress_Back->getRotation(), 0);
  EXPECT_TRUE(near(view->Progress_Bar->getBarChangeRate(), {0, 1}, 0.01f));
  EXPECT_EQ(view->Steam->getParent(), view->Moving_Tool);
  EXPECT_FALSE(view->Steam->isActive());
  // The basket rises from 0.5 s and the hint follows 0.5 s later.
  game.advance(0.5f);
  EXPECT_EQ(view->Tool_Step, 1);
  EXPECT_TRUE(view->Crumpled_Basket->isVisible());
  EXPECT_EQ(played(game, "Tool_Exit.mp3"), 1u);
  game.advance(0.55f);
  EXPECT_TRUE(near(view->Crumpled_Basket->getPosition(), {321, 137}));
  EXPECT_GT(view->Hand()->getHand()->getOpacity(), 0);
}

TEST_F(IroningTest, TouchesWhileABasketMovesAreIgnored) {
  game.advance(0.5f + 0.2f);  // the crumpled basket is on its way up
  ASSERT_TRUE(Iron_View::Busy(view->Crumpled_Basket));
  game.down({321, 137});
  EXPECT_FALSE(view->Tool_Held);
  game.up({321, 137});
  waitFor(1);
  PopupOpen = true;
  game.down({321, 137});
  EXPECT_FALSE(view->Tool_Held) << "not while a popup is open";
  game.up({321, 137});
  PopupOpen = false;
  game.down({321, 137});
  EXPECT_TRUE(view->Tool_Held);
  EXPECT_FALSE(view->Crumpled(1)->isVisible());
  EXPECT_EQ(played(game, "Button_Press.mp3"), 1u);
  EXPECT_TRUE(near(view->Moving_Tool->getAnchorPoint(), {0.5f, 0}, 0.01f));
}

TEST_F(IroningTest, AClothDroppedAwayGoesBackAndTheBoardTakesOneClothOnly) {
  waitFor(1);
  player.path(0.4f, {{321, 137}, {100, 300}, {80, 800}});
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Tool_Step, 1);
  EXPECT_TRUE(view->Hand()->getHand()->getOpacity() > 0 || Iron_View::Busy(view->Hand()->getHand()))
      << "the hint comes back at once";
  game.advance(0.25f);
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_TRUE(view->Crumpled(1)->isVisible());
  // A cloth already lying on the board refuses the drop.
  view->Board_Cloth->setVisible(true);
  waitFor(1);
  player.path(0.6f, {{321, 137}, {320, 300}, {319, 470}});
  EXPECT_EQ(view->Tool_Step, 1);
  view->Board_Cloth->setVisible(false);
  waitFor(1);
  player.path(0.6f, {{321, 137}, {320, 300}, {319, 470}});
  EXPECT_EQ(view->Tool_Step, 2);
  EXPECT_EQ(view->Board_Cloth->getTextureFile(), "IV_Criss_Cloth_1.png");
  EXPECT_EQ(view->Pressed_Cloth->getTextureFile(), "IV_Pressed_Cloth_1.png");
  EXPECT_FALSE(view->Crumpled(1)->isVisible()) << "stays hidden in the basket";
  // The iron comes in growing to Item_Scale.
  EXPECT_TRUE(view->Iron->isVisible());
  game.advance(0.6f);
  EXPECT_FLOAT_EQ(view->Iron->getScaleX(), Item_Scale);
}

TEST_F(IroningTest, FiftyOneStrokesAndFasterOnesIgnored) {
  toBoard();
  // One move per tick: the bar's 0.03 s step takes two ticks, so every other move is ignored.
  rub(40, 1);
  EXPECT_EQ(view->Stroke_Count, 20);
  EXPECT_EQ(view->Board_Cloth->getOpacity(), 255 - 5 * 20);
  EXPECT_EQ(view->Pressed_Cloth->getOpacity(), 5 * 20);
  EXPECT_TRUE(view->Steam->isActive());
  for (int i = 0; i < 200 && view->Tool_Held; ++i) {
    game.move({i % 2 ? 400.0f : 240.0f, 470});
    game.advance(kTick);
  }
  EXPECT_EQ(view->Stroke_Count, Iron_View::kStrokes);
  EXPECT_EQ(view->Tool_Step, 2) << "the next step follows 0.2 s later";
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_FALSE(view->Steam->isActive());
  EXPECT_EQ(view->Board_Cloth->getOpacity(), 0);
  EXPECT_EQ(view->Pressed_Cloth->getOpacity(), 255);
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
  game.advance(0.25f);
  EXPECT_EQ(view->Tool_Step, 3);
  EXPECT_TRUE(view->Hand()->getArrow()->isVisible());
  EXPECT_NEAR(view->Progress_Bar->getPercentage(), 100, 0.01);
  game.advance(1.0f);
  EXPECT_FALSE(view->Progress_Back->isVisible());
  EXPECT_TRUE(near(view->Progress_Back->getPosition(), {Max_Gap_WIDTH + 50 - 1000, 550}));
  EXPECT_TRUE(view->Iron->isVisible()) << "back on its stool";
  EXPECT_EQ(played(game, "PanelOut.mp3"), 1u);
  game.up({240, 470});
}

TEST_F(IroningTest, TheBarOpensOncePerClothAndKeepsItsLevel) {
  toBoard();
  rub(20, 2);
  ASSERT_EQ(view->Stroke_Count, 20);
  EXPECT_EQ(view->Progress_Back->getName(), "OPEN");
  EXPECT_EQ(view->Iron->getTag(), 1);
  const float level = view->Progress_Bar->getPercentage();
  EXPECT_NEAR(level, 20 * 100.0f / 51, 0.1);
  game.up({240, 470});
  EXPECT_FALSE(view->Tool_Held);
  game.advance(0.3f);
  EXPECT_TRUE(view->Iron->isVisible());
  EXPECT_TRUE(near(view->Iron->getPosition(), {479, 255}));
  rub(1, 2);
  EXPECT_TRUE(view->Tool_Held);
  EXPECT_EQ(played(game, "PanelIn.mp3"), 1u) << "opened on the first pick only";
  EXPECT_NEAR(view->Progress_Bar->getPercentage(), level + 100.0f / 51, 0.1);
  EXPECT_EQ(view->Board_Cloth->getOpacity(), 255 - 5 * 21);
  game.up({240, 470});
}

TEST_F(IroningTest, TheHumRestartsAtMostEvery312SecondsAndStopsOnLifting) {
  toBoard();
  rub(60, 3);  // a stroke every 0.05 s: the cloth is done after 51 strokes, 2.55 s, one hum
  EXPECT_EQ(played(game, "iron_move.mp3"), 1u);
  const auto stops = count(sounds(), "stop ");
  EXPECT_GE(stops, 1u) << "the hum stops when the cloth is done";
}

TEST_F(IroningTest, TheHumComesAgainAfter312Seconds) {
  toBoard();
  game.down(ironGrip());
  for (int i = 0; i < 50; ++i) {
    game.move({i % 2 ? 400.0f : 240.0f, 470});
    game.advance(kTick * 4);  // 50 strokes over 4.2 s
  }
  EXPECT_EQ(view->Stroke_Count, 50);
  EXPECT_EQ(played(game, "iron_move.mp3"), 2u);
  const size_t before = count(sounds(), "stop ");
  game.up({240, 470});
  EXPECT_EQ(count(sounds(), "stop "), before + 1) << "lifting stops the hum";
}

TEST_F(IroningTest, TapFoldsInStepThreeAndTouchDragsInStepFour) {
  toBoard();
  rub(120, 2);
  waitFor(3);
  const Vec2 cloth = view->Pressed_Cloth->getPosition();
  game.tap(cloth);
  EXPECT_EQ(view->Tool_Step, 4);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Pressed_Cloth->getTextureFile(), "IV_Fold_Cloth_1.png");
  EXPECT_TRUE(Iron_View::Busy(view->Crumpled_Basket));
  game.advance(0.6f);
  EXPECT_FALSE(view->Crumpled_Basket->isVisible());
  EXPECT_TRUE(view->Folded_Basket->isVisible());
  waitFor(4);
  EXPECT_TRUE(near(view->Folded_Basket->getPosition(), {321, 137}));
  game.down(cloth);
  EXPECT_TRUE(view->Tool_Held);
  EXPECT_FALSE(view->Pressed_Cloth->isVisible());
  EXPECT_EQ(view->Moving_Tool->getTextureFile(), "IV_Fold_Cloth_1.png");
  game.move({318, 300});
  game.move({316, 100});
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_TRUE(view->Folded(1)->isVisible());
  EXPECT_EQ(view->Current_Cloth, 2);
  EXPECT_EQ(view->Tool_Step, 0);
  game.up({316, 100});
  // The board is reset and the crumpled basket rises again 0.5 s after the folded one left.
  EXPECT_FALSE(view->Board_Cloth->isVisible());
  EXPECT_EQ(view->Board_Cloth->getOpacity(), 255);
  EXPECT_TRUE(view->Pressed_Cloth->isVisible());
  EXPECT_EQ(view->Pressed_Cloth->getOpacity(), 0);
  EXPECT_EQ(view->Iron->getTag(), -1);
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 1);
  EXPECT_TRUE(view->Crumpled_Basket->isVisible());
  waitFor(1);
  EXPECT_TRUE(view->Crumpled(2)->isVisible());
}

TEST_F(IroningTest, TheTenthClothEndsTheSceneWithoutAnEleventhCycle) {
  // Nine clothes as if done, then the last one played.
  waitFor(1);
  view->Current_Cloth = 10;
  for (int n = 1; n <= 9; ++n) {
    view->Crumpled(n)->setVisible(false);
    view->Folded(n)->setVisible(true);
  }
  player.playCloth(false, "");
  ASSERT_TRUE(player.ok()) << player.failure();
  EXPECT_EQ(view->Current_Cloth, 11);
  EXPECT_EQ(view->Tool_Step, 0);
  // View_Done 2 s after the drop (its burst sounds 0.2 s later), the popup 2 s after that.
  game.advance(1.8f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 0u);
  EXPECT_FALSE(view->Crumpled_Basket->isVisible()) << "no eleventh cycle";
  EXPECT_EQ(view->Tool_Step, 0);
  game.advance(0.6f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(view->Tool_Step, 0);
  EXPECT_EQ(view->STN()->getLevelCompleteOpen(), 0);
  game.advance(2.0f);
  EXPECT_EQ(view->STN()->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(PopupOpen);
}

class IroningSeeds : public IroningTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  IroningSeeds() : IroningTest(options()) {}
  static mew::test::GameHarness::Options options() {
    mew::test::GameHarness::Options o;
    o.seed = GetParam();
    return o;
  }
};

// The scene draws nothing at random: every seed plays the same way to the popup.
TEST_P(IroningSeeds, WalkthroughWithTouchesOnly) {
  player.playScene("", false);
  ASSERT_TRUE(player.ok()) << player.failure();
  EXPECT_EQ(view->Current_Cloth, 11);
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(view->Folded(n)->isVisible()) << n;
  const std::vector<int> cycle{1, 2, 3, 4, 0};
  std::vector<int> steps = player.steps();
  if (!steps.empty() && steps.front() == 0) steps.erase(steps.begin());
  ASSERT_EQ(steps.size(), 50u);
  for (size_t i = 0; i < 50; ++i) EXPECT_EQ(steps[i], cycle[i % 5]) << i;
  EXPECT_EQ(played(game, "iron_move.mp3"), 10u);
  EXPECT_EQ(played(game, "PanelIn.mp3"), 10u);
  EXPECT_EQ(played(game, "PanelOut.mp3"), 10u);
  EXPECT_EQ(played(game, "tool_particle.mp3"), 30u);
  ASSERT_TRUE(player.until([&] { return view->STN()->getLevelCompleteOpen() == 1; }, 6, "the popup"));
  EXPECT_EQ(played(game, "View_Done_Particle.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, IroningSeeds, ::testing::Values(1u, 2u, 3u));

}  // namespace

namespace {

// The walkthrough on a rendering view, with screenshots of the first cloth (its start, halfway
// through the ironing, folded), of the sixth, and of the popup, kept in <build>/ironing_shots.
class IroningShots : public IroningTest {
 protected:
  IroningShots() : IroningTest(options()) {}
  static mew::test::GameHarness::Options options() {
    mew::test::GameHarness::Options o;
    o.render = true;
    return o;
  }
};

TEST_F(IroningShots, WalkthroughWithScreenshots) {
  const std::string dir = std::string(MEW_BINARY_DIR) + "/ironing_shots/";
  ASSERT_TRUE(game.runScript("wait 0")) << game.error();
  std::string mkdir = "mkdir -p " + dir;
  ASSERT_EQ(std::system(mkdir.c_str()), 0);
  player.liveShots = dir;
  player.playScene("iron_");
  ASSERT_TRUE(player.ok()) << player.failure();
  ASSERT_TRUE(player.until([&] { return view->STN()->getLevelCompleteOpen() == 1; }, 6, "the popup", 1.5f));
  player.shot("iron_end.png");
  ASSERT_TRUE(player.ok()) << player.failure();
  for (const char* shot :
       {"iron_start.png", "iron_ironing.png", "iron_folded.png", "iron_cloth6_ironing.png", "iron_end.png"}) {
    FILE* f = std::fopen((dir + shot).c_str(), "rb");
    EXPECT_NE(f, nullptr) << shot;
    if (f) std::fclose(f);
  }
}

}  // namespace
