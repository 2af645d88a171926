// Fruit cutting, the first juice scene, pushed by the table scene: its set-up and drawing order,
// every dragged thing going home when let go short of its target (with the hint back 0.5 s
// later), the cut lines that blink only while the knife is held, the knife standing only on an
// uncut line of its group, the chops that need a long enough press, both orders of the second
// and third cuts, the quarters and banana pieces in any order, the four peel taps, and the hand
// over to the mixing scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Juice_Player.h"
#include "tests/support/TempDir.h"

namespace {

using juice_test::Chain_Player;
using juice_test::kTick;
using juice_test::Stroke;
using mew::Vec2;

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

class FruitCuttingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_NE(juice_test::Open_Table(game), nullptr);
    view = game.layerAs<FruitCutting_View>();
    ASSERT_NE(view, nullptr);
  }
  // Plays the hints up to `step`, which then waits for the player.
  void reach(int step) { ASSERT_TRUE(player.playUntil(step)) << "stuck at step " << view->Tool_Step; }
  bool hintShown() const { return player.handShown(); }
  // The hand is hidden now, still hidden 0.45 s later and back by 0.55 s.
  void expectHintBackAfterHalfASecond() {
    EXPECT_FALSE(hintShown());
    game.advance(0.45f);
    EXPECT_FALSE(hintShown());
    game.advance(0.1f);
    EXPECT_TRUE(hintShown());
  }
  // Drops the knife from its tray onto cut line j, coming from above so that no other line is
  // passed on the way.
  void knifeOnto(int j) {
    const Vec2 line = view->Line(j)->getPosition();
    Stroke(game, {view->Knife->getPosition(), {564, 420}, {line.x, 420}, line});
  }
  // Presses the standing knife j down by `drop` points and lets go.
  void press(mew::Sprite* knife, float drop) {
    const Vec2 at = knife->getPosition() + Vec2(0, 120);
    Stroke(game, {at, at - Vec2(0, drop)});
  }
  void wait(float seconds) { game.advance(seconds); }

  mew::test::GameHarness game;
  Chain_Player player{game};
  FruitCutting_View* view = nullptr;
};

TEST_F(FruitCuttingTest, SetUpBringsBoardAndAppleAndDrawsEachStandingKnifeUnderItsPart) {
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(FRCV_STN, view->STN());
  EXPECT_EQ(FRCV_Hand, view->Hand());
  EXPECT_GE(count(game.traceOf("host"), "FruitCutting_View"), 1u);
  EXPECT_EQ(view->Background->getTextureFile(), "FCV_BG.png");
  EXPECT_EQ(view->Tool_Step, -1);
  // Each standing knife k lies under apple part k, and over the parts before it.
  const auto& kids = view->getChildren();
  auto at = [&](mew::Node* n) {
    return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == n; }) - kids.begin();
  };
  for (int k = 1; k <= 3; ++k) {
    EXPECT_LT(at(view->Chop(k)), at(view->Apple(k))) << k;
    EXPECT_LT(at(view->Apple(k)), at(view->Line(k))) << k;
    if (k > 1) {
      EXPECT_GT(at(view->Chop(k)), at(view->Line(k - 1))) << k;
    }
  }
  EXPECT_LT(at(view->Apple(7)), at(view->Banana(1)));
  EXPECT_LT(at(view->Fruit_Bowl), at(view->Progress_Back));

  // The board slides in from the left at 1 s, the plate with the apple from the right 1.2 s
  // later, and the hint points from the apple on the plate to the board at 3.3 s.
  EXPECT_FALSE(view->Plate_Apple->isVisible());
  wait(3.25f);
  EXPECT_EQ(view->Cutting_Board->getPosition(), Vec2(258, 235));
  EXPECT_EQ(view->Side_Plate->getPosition(), Vec2(594, 83));
  EXPECT_TRUE(view->Plate_Apple->isVisible());
  EXPECT_FALSE(hintShown());
  wait(0.1f);
  const juice_test::Hint hint = player.readHint();
  ASSERT_TRUE(hint.moving);
  EXPECT_NEAR(hint.from.x, 499, 0.1f);
  EXPECT_NEAR(hint.from.y, 156, 0.1f);
  EXPECT_EQ(hint.to, view->Apple(1)->getPosition());
  EXPECT_EQ(count(game.traceOf("sound"), "play Tool_Exit.mp3"), 2u);
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
}

TEST_F(FruitCuttingTest, LettingGoShortOfTheTargetSendsEachThingHomeAndTheHintComesBack) {
  // Each dragged thing of the scene, let go on the empty wall first; then the hint is played.
  int misses = 0;
  while (!view->Bowl_Piece(5)->isVisible() || !view->Bowl_Piece(6)->isVisible()) {
    ASSERT_TRUE(player.waitHint()) << "step " << view->Tool_Step;
    const juice_test::Hint hint = player.readHint();
    const int step = view->Tool_Step;
    if (hint.moving && hint.rotation != 0) {
      SCOPED_TRACE("step " + std::to_string(step));
      Stroke(game, {hint.from, {320, 900}}, false);
      ASSERT_TRUE(view->Tool_Held);
      // Where the dragged thing was taken from, and where that is in the layer.
      mew::Sprite* home = step == 0    ? view->Plate_Apple
                          : step == 7  ? view->Apple(view->Dragged_Part)
                          : step == 8  ? view->Plate_Banana
                          : step == 11 ? view->Banana_Knife
                          : step == 13 ? view->Banana(view->Dragged_Banana_Part)
                                       : view->Knife;
      const Vec2 homeAt = view->To_Scene(home->getParent(), home->getPosition());
      EXPECT_FALSE(home->isVisible());
      if (step == 1 || step == 3 || step == 5) {
        // The group's lines blink while the knife is held.
        const int j = view->Group_Start;
        EXPECT_TRUE(view->Line(j)->isVisible());
        EXPECT_GT(view->Line(j)->getNumberOfRunningActions(), 0u);
      }
      game.up({320, 900});
      ++misses;
      EXPECT_FALSE(view->Tool_Held);
      EXPECT_EQ(view->Tool_Step, step);
      for (int j = 1; j <= 3; ++j) EXPECT_FALSE(view->Line(j)->isVisible()) << "line " << j;
      expectHintBackAfterHalfASecond();
      // By then the tool is home again: Moving_Tool hidden at the home, the home shown.
      EXPECT_FALSE(view->Moving_Tool->isVisible());
      EXPECT_LT(view->Moving_Tool->getPosition().distance(homeAt), 0.5f);
      EXPECT_TRUE(home->isVisible());
      ASSERT_TRUE(player.play(player.readHint()));
    } else {
      ASSERT_TRUE(player.play(hint));
    }
  }
  // Apple, three knives, four quarters, banana, banana knife, two pieces.
  EXPECT_EQ(misses, 12);
}

TEST_F(FruitCuttingTest, KnifeStandsOnlyOnAnUncutLineOfItsGroup) {
  reach(1);
  // The first drop: only line 1 counts, even with the knife over line 2's or line 3's place.
  for (Vec2 over : {Vec2(80, 282), Vec2(330, 282)}) {
    Stroke(game, {view->Knife->getPosition(), {564, 420}, {over.x, 420}, over});
    EXPECT_EQ(view->Tool_Step, 1);
    EXPECT_FALSE(view->Chop(2)->isVisible());
    EXPECT_FALSE(view->Chop(3)->isVisible());
    wait(0.6f);
  }
  // The dump reports the step, the held tool and the counters.
  Stroke(game, {view->Knife->getPosition(), {564, 420}}, false);
  const std::string file = game.dataDir() + "held.json";
  ASSERT_TRUE(game.runScript("dump " + file)) << game.error();
  const nlohmann::json state = nlohmann::json::parse(mew::test::readTextFile(file))["state"];
  EXPECT_EQ(state["Tool_Step"], 1);
  EXPECT_EQ(state["Tool_Held"], true);
  EXPECT_EQ(state["Held_Tool"], "FCV_knife_Thumb.png");
  EXPECT_EQ(state["Group_Start"], 1);
  EXPECT_EQ(state["Line_Show"], true);
  game.up({564, 420});
  wait(0.6f);
  knifeOnto(1);
  EXPECT_EQ(view->Tool_Step, 2);
  EXPECT_TRUE(view->Chop(1)->isVisible());
  EXPECT_EQ(view->Line(1)->getOpacity(), 0);
  press(view->Chop(1), 30);
  wait(1.0f);
  ASSERT_EQ(view->Tool_Step, 3);
  wait(0.2f);
  knifeOnto(3);
  press(view->Chop(3), 30);
  wait(1.0f);
  ASSERT_EQ(view->Tool_Step, 5);
  ASSERT_EQ(view->Group_Start, 2);
  wait(0.2f);
  // Line 3 is cut: the knife does not stand there again.
  knifeOnto(3);
  EXPECT_EQ(view->Tool_Step, 5);
  EXPECT_FALSE(view->Chop(3)->isVisible());
  wait(0.6f);
  knifeOnto(2);
  EXPECT_EQ(view->Tool_Step, 6);
  EXPECT_TRUE(view->Chop(2)->isVisible());
}

TEST_F(FruitCuttingTest, BothOrdersOfTheLastTwoCutsEndInTheFourQuarters) {
  for (int first : {2, 3}) {
    SCOPED_TRACE("line " + std::to_string(first) + " first");
    if (first == 3) {
      game.stop();
      ASSERT_TRUE(game.start()) << game.error();
      ASSERT_NE(juice_test::Open_Table(game), nullptr);
      view = game.layerAs<FruitCutting_View>();
    }
    reach(3);
    const int second = first == 2 ? 3 : 2;
    for (int j : {first, second}) {
      knifeOnto(j);
      ASSERT_TRUE(view->Chop(j)->isVisible()) << j;
      press(view->Chop(j), 30);
      wait(1.0f);
      wait(0.2f);
    }
    wait(1.5f);
    EXPECT_EQ(view->Tool_Step, 7);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(view->Apple(k)->isVisible()) << k;
    for (int k = 4; k <= 7; ++k) EXPECT_TRUE(view->Apple(k)->isVisible()) << k;
    EXPECT_EQ(count(game.traceOf("sound"), "play snd_knife_select.mp3"), 3u);
  }
}

TEST_F(FruitCuttingTest, APressChopsOnlyOnceTheFingerHasMovedDownFarEnough) {
  reach(2);
  // The press-down hint is on the standing knife; a press of 24 points does nothing, and after
  // it no hint comes back.
  press(view->Chop(1), 24);
  EXPECT_EQ(view->Tool_Step, 2);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_FALSE(hintShown());
  wait(2.0f);
  EXPECT_FALSE(hintShown());
  EXPECT_TRUE(view->Apple(1)->isVisible());
  press(view->Chop(1), 25);
  EXPECT_EQ(view->Chop_Lock, 1);
  wait(0.5f);
  EXPECT_FALSE(view->Apple(1)->isVisible());
  EXPECT_TRUE(view->Apple(2)->isVisible());
  EXPECT_TRUE(view->Apple(3)->isVisible());
  wait(0.25f);
  EXPECT_EQ(view->Tool_Step, 3);

  // The banana knife needs 20 points, and chops once only.
  reach(12);
  const size_t chops = count(game.traceOf("sound"), "play snd_knife_select.mp3");
  press(view->Board_Knife, 19);
  EXPECT_EQ(view->Banana_Chop_Lock, 0);
  press(view->Board_Knife, 20);
  EXPECT_EQ(view->Banana_Chop_Lock, 1);
  wait(0.2f);
  press(view->Board_Knife, 40);  // while it comes down
  wait(1.0f);
  EXPECT_EQ(view->Tool_Step, 13);
  EXPECT_FALSE(view->Banana(1)->isVisible());
  EXPECT_TRUE(view->Banana(2)->isVisible());
  EXPECT_TRUE(view->Banana(3)->isVisible());
  EXPECT_EQ(count(game.traceOf("sound"), "play snd_knife_select.mp3"), chops + 1);
}

TEST_F(FruitCuttingTest, QuartersGoIntoTheBowlInAnyOrderEachLightingItsOwnPiece) {
  reach(7);
  const Vec2 bowl = view->Fruit_Bowl->getPosition();
  ASSERT_EQ(bowl, Vec2(508, 135));
  int in = 0;
  for (int k : {6, 4, 7, 5}) {
    ASSERT_TRUE(player.waitHint());
    Stroke(game, {view->Apple(k)->getPosition(), bowl});
    ++in;
    EXPECT_EQ(view->Bowl_Count, in);
    for (int e = 1; e <= 4; ++e) {
      const bool lit = e == 6 - 3 || (in >= 2 && e == 1) || (in >= 3 && e == 4) || (in >= 4 && e == 2);
      EXPECT_EQ(view->Bowl_Piece(e)->isVisible(), lit) << "quarter " << k << ", entry " << e;
    }
    EXPECT_FALSE(view->Apple(k)->isVisible());
  }
  EXPECT_EQ(view->Tool_Step, 7);
  wait(1.25f);
  EXPECT_EQ(view->Tool_Step, 8);
  wait(1.0f);
  EXPECT_NEAR(view->Fruit_Bowl->getPositionX(), 1508, 0.5f) << "the full bowl has left to the right";
}

TEST_F(FruitCuttingTest, TheBananaTakesExactlyFourTapsAndLiesDownPeeled) {
  reach(10);
  const Vec2 at = view->Peel_Banana->getPosition();
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(player.waitHint());
    game.tap(at);
    EXPECT_EQ(view->Peel_Taps, n);
    EXPECT_EQ(view->Peel_Banana->getTextureFile(), "FCV_Banana_" + std::to_string(n) + ".png");
  }
  ASSERT_TRUE(player.waitHint());
  game.tap(at);
  EXPECT_EQ(view->Peel_Banana->getTextureFile(), "FCV_Banana_4.png") << "the peel slides away";
  EXPECT_EQ(view->Board_Banana->getTextureFile(), "FCV_Banana_5.png");
  EXPECT_EQ(view->Board_Banana->getPosition(), at);
  EXPECT_TRUE(view->Board_Banana->isVisible());
  game.tap(at);
  game.tap(at);
  EXPECT_EQ(view->Peel_Taps, 4) << "further taps do nothing";
  wait(1.05f);
  EXPECT_FLOAT_EQ(view->Board_Banana->getRotation(), 90);
  EXPECT_FALSE(view->Board_Banana->isVisible());
  EXPECT_FALSE(view->Peel_Banana->isVisible());
  EXPECT_TRUE(view->Banana(1)->isVisible());
  wait(0.5f);
  EXPECT_EQ(view->Tool_Step, 11);
}

TEST_F(FruitCuttingTest, StepThirteenEndsOnlyWithBothPiecesAndHandsOverToMixing) {
  reach(13);
  const Vec2 bowl = view->Fruit_Bowl->getPosition();
  Stroke(game, {view->Banana(3)->getPosition(), bowl});
  EXPECT_TRUE(view->Bowl_Piece(6)->isVisible());
  EXPECT_FALSE(view->Bowl_Piece(5)->isVisible());
  const juice_test::Hint hint = player.readHint();
  EXPECT_EQ(view->Tool_Step, 13);
  EXPECT_EQ(hint.from, view->Banana(2)->getPosition()) << "the hint moves on to the other piece";
  Stroke(game, {view->Banana(2)->getPosition(), bowl});
  EXPECT_TRUE(view->Bowl_Piece(5)->isVisible());
  wait(0.55f);
  EXPECT_EQ(view->Tool_Step, 14);
  wait(2.5f);
  EXPECT_EQ(view->Fruit_Bowl->getPosition(), Vec2(300, 241));
  EXPECT_EQ(count(game.traceOf("scene"), "FruitMixing_View"), 0u);
  wait(2.0f);
  EXPECT_EQ(count(game.traceOf("scene"), "replace FruitMixing_View 0.5"), 1u);
  wait(0.6f);
  EXPECT_EQ(game.sceneClass(), "FruitMixing_View");
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u);
}

}  // namespace
