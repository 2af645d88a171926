// Each level whose own walkthrough touches its objects at their centres, played again with
// every drag started and every tap made exactly where the scene's hint points (the hand's
// fingertip, the arrow's tip, a moving hand where its stroke begins): each hinted touch must
// act, so the play reaches the level-complete popup. The other levels' walkthroughs already
// start from their hints (the meal, the dentist, the morning) and need no second play here.
#include <gtest/gtest.h>

#include <set>

#include "app/Level_Routing.h"
#include "scenes/wardrobe/ClothHange_View.h"
#include "scenes/wardrobe/Washing_Machine.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/care/Care_Walkthrough.h"
#include "tests/ironing/Iron_Player.h"
#include "tests/sleeping/Sleeping_Player.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(HintPoints, BedtimeActsOnEveryTouchMadeWhereItsHintPoints) {
  mew::test::GameHarness::Options options;
  options.seed = 1;
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  Selected_Level = 7;
  ASSERT_TRUE(Level_Has_Scene(7));
  Replace_Level();
  sleeping_test::Player play(game);
  play.atHints = true;
  ASSERT_TRUE(play.until([&] { return play.view() != nullptr; }, 3, "the scene"));
  play.playScene();
  ASSERT_TRUE(play.ok()) << play.failure() << " at step " << play.view()->Tool_Step;
  EXPECT_EQ(SLPNGV_STN->getLevelCompleteOpen(), 1);
  // Every step with a hint was played from it: the trash, the toys, the pillow, the cleaner,
  // then the radio, the curtain, the kitten, the blanket and the lamp (the mosquitoes have none).
  std::set<int> steps;
  for (const auto& h : play.hinted) steps.insert(h.step);
  EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
  for (const auto& h : play.hinted)
    if (h.step == 6) {
      // The curtain is tapped at its hint, 120 left of and 240 below its centre.
      const mew::Vec2 curtain = play.view()->Curtain->getPosition();
      EXPECT_NEAR(h.at.x, curtain.x - 120, 1);
      EXPECT_NEAR(h.at.y, curtain.y - 240, 1);
    }
}

}  // namespace

namespace {

TEST(HintPoints, CareActsOnEveryDragStartedWhereItsHintStarts) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  ASSERT_NE(game.openScene<Care_View>(2, 1), nullptr) << game.error();
  care_test::Walker walk(game);
  walk.atHints = true;
  walk.playCareScene("");
  ASSERT_TRUE(walk.ok()) << walk.failure() << " at step " << walk.care()->Tool_Step;
  EXPECT_EQ(walk.care()->STN()->getLevelCompleteOpen(), 1);
  std::set<int> steps(walk.hintedSteps.begin(), walk.hintedSteps.end());
  // The diaper out and in, towel, thermometer, cream, powder, both paws (magnifier, cutter,
  // file), the kiss, the food and the bowl.
  EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 15, 16, 17, 18}));
}

}  // namespace

namespace {

// The clothes line (level 5's second scene): each cloth taken where the hint's stroke begins
// and carried to its place must hang.
TEST(HintPoints, ClothesLineHangsEveryClothTakenWhereItsHintStarts) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  ASSERT_NE(game.openScene<ClothHange_View>(5, 1), nullptr) << game.error();
  mew::test::Script_Player<ClothHange_View> play(game, mew::test::Script_Numbers::Tenths, 0.1f);
  for (bool white : {false, true}) {
    for (int n = 1; n <= ClothHange_View::kClothCount; ++n) {
      const std::string which = std::string(white ? "white" : "colour") + " cloth " + std::to_string(n);
      mew::Vec2 at;
      ASSERT_TRUE(play.hintStart(at, true, 8)) << which << ": " << play.failure();
      ClothHange_View* v = play.view();
      mew::Sprite* place = white ? v->White_Hang(n) : v->Color_Hang(n);
      // The carried cloth's centre sits 20 points up and right of the finger.
      const mew::Vec2 to = place->getParent()->convertToWorldSpace(place->getPosition()) - mew::Vec2(20, 20);
      const mew::Vec2 from = play.design(at);
      play.down(from);
      for (int i = 1; i <= 24 && (v->Tool_Held || i == 1); ++i)
        play.line("move " + play.pt(from + (to - from) * (i / 24.0f)));
      play.up(to);
      EXPECT_TRUE(place->isVisible()) << which << " taken at " << play.pt(at) << " does not hang";
    }
  }
  ASSERT_TRUE(play.ok()) << play.failure();
}

}  // namespace

namespace {

// Ironing (level 5's last scene), all ten clothes: each taken from the basket, ironed, folded
// by a tap and put away, every touch where its hint points.
TEST(HintPoints, IroningActsOnEveryTouchMadeWhereItsHintPoints) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  ASSERT_NE(game.openScene<Iron_View>(5, 1), nullptr) << game.error();
  ironing_test::Player play(game);
  play.atHints = true;
  play.playScene("", false);
  ASSERT_TRUE(play.ok()) << play.failure() << " at cloth " << play.view()->Current_Cloth;
  std::set<int> steps(play.hintedSteps.begin(), play.hintedSteps.end());
  EXPECT_EQ(steps, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(play.hintedSteps.size(), 4u * Iron_View::kClothCount);
}

}  // namespace

namespace {

// The washing machine (level 5's first scene), both loads: every tap where the tapping hand
// points, every drag from where the moving hand's stroke begins to where the scene takes it
// (the drum, the drawer, the basket); the scene must hand over to the clothes line.
TEST(HintPoints, WashingMachineActsOnEveryTouchMadeWhereItsHintPoints) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  ASSERT_NE(game.openScene<Washing_Machine>(5, 1), nullptr) << game.error();
  mew::test::Script_Player<Washing_Machine> play(game, mew::test::Script_Numbers::Tenths, 0.1f);
  auto dropFor = [](int step) {
    if (step == 1) return mew::Vec2(345, 520);  // into the drum
    if (step == 3) return mew::Vec2(234, 690);  // the pack over the drawer
    return mew::Vec2(312, 170);                 // a clean cloth into the basket
  };
  std::set<int> steps;
  int touches = 0;
  for (; touches < 60 && play.ok(); ++touches) {
    const bool ready = play.until(
        [&] {
          Washing_Machine* now = play.view();
          return !now || (mew::test::touchOn() && play.hintShown() && !now->Tool_Held &&
                          now->Moving_Tool->getNumberOfRunningActions() == 0);
        },
        60, "a hint", 0.1f);
    if (!ready || !play.view()) break;
    Washing_Machine* v = play.view();
    const int step = v->Tool_Step;
    const bool tapStep = step == 0 || step == 2 || step == 4;
    mew::Vec2 at;
    ASSERT_TRUE(play.hintStart(at, !tapStep)) << "step " << step;
    steps.insert(step);
    const std::string switchWas = v->Switch->getName();
    if (tapStep) {
      play.tap(play.design(at));
    } else {
      play.line("drag " + play.pt(play.design(at)) + " " + play.pt(play.design(dropFor(step))) + " 0.5");
    }
    // The touch acted: its hint goes (to come back for the next cloth), the switch turns, or
    // the step moves on.
    auto acted = [&] {
      Washing_Machine* now = play.view();
      return !now || now->Tool_Step != step || !play.hintShown() || now->Switch->getName() != switchWas;
    };
    ASSERT_TRUE(
        play.until(acted, 3, "step " + std::to_string(step) + " to act on the touch at " + play.pt(at)))
        << play.failure();
  }
  ASSERT_TRUE(play.ok()) << play.failure();
  EXPECT_TRUE(play.until([&] { return game.sceneClass() == "ClothHange_View"; }, 10, "the clothes line"));
  EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
