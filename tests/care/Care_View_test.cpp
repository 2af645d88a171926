// Edge cases of the care scene: letting go of the dirty diaper away from the bin, the towel's
// bar opening only once, one cutter move cutting two nails, and the file's step ending after
// 41 counted rubs with the bar at 100 % at most.
#include "scenes/care/Care_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Rect;
using mew::Vec2;

namespace {

using mew::test::count;

class CareTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps gtest from running the test body, so the tests can use care without
  // checking it again.
  void SetUp() override {
    ASSERT_TRUE(game.started()) << game.error();
    game.advance(0.1f);
    // The level is chosen first, since Replace_Level takes no argument to name it.
    Selected_Level = 2;
    Replace_Level();
    game.advance(2.0f);  // the dustbin is in, the first hint shows
    care = game.layerAs<Care_View>();
    ASSERT_NE(care, nullptr);
    ASSERT_EQ(care->Tool_Step, 0);
  }
  // The alpha of a slot shows whether that part of the kitten can be seen: 0 is hidden, 1 is
  // shown.
  float slotAlpha(const char* slot) { return care->Cat_Skeleton->findSlot(slot)->color.a; }
  // Opens the nail close-up at `step` and takes `tool` from the tray, as the magnifier and the
  // exchange would have left them.
  void holdInPopup(int step, mew::Sprite* tool) {
    care->Nail_Popup->setScale(Item_Scale);
    care->Tool_Step = step;
    // The tool is moved and made visible before the press, so that the press at the same point
    // lands on it.
    tool->setPosition(400, 150);
    tool->setVisible(true);
    game.down({400, 150});
    ASSERT_TRUE(care->Tool_Held);
  }
  mew::test::GameHarness game;
  Care_View* care = nullptr;
};

TEST_F(CareTest, LettingGoOfTheDiaperAwayFromTheBinPutsItBack) {
  Vec2 diaper = care->Diaper_Area->getPosition();
  game.down(diaper);
  ASSERT_TRUE(care->Tool_Held);
  EXPECT_FLOAT_EQ(slotAlpha("Dirty_Diaper"), 0) << "taken off the kitten";
  game.move({150, 800});
  game.up({150, 800});
  EXPECT_FALSE(care->Tool_Held);
  // The two waits enclose the delay of 0.5 s: the diaper is still hidden at 0.45 s and shown again
  // at 0.55 s.
  game.advance(0.45f);
  EXPECT_FLOAT_EQ(slotAlpha("Dirty_Diaper"), 0);
  game.advance(0.1f);
  EXPECT_FLOAT_EQ(slotAlpha("Dirty_Diaper"), 1) << "back on the kitten after 0.5 s";
  EXPECT_TRUE(care->Diaper_Area->isVisible());
  EXPECT_FALSE(care->Moving_Tool->isVisible());
  // The tag and the step are unchanged, so the drop did not count as binning the diaper.
  EXPECT_EQ(care->Bin_Diaper->getTag(), -1);
  EXPECT_EQ(care->Tool_Step, 0);
  // It can be taken again.
  game.down(diaper);
  EXPECT_TRUE(care->Tool_Held);
}

TEST_F(CareTest, TheTowelBarOpensOnlyAtTheFirstPickUpAndKeepsItsLevel) {
  care->Tool_Step = 2;
  care->Towel_Thumb->setPosition(400, 150);
  care->Towel_Thumb->setVisible(true);
  game.down({400, 150});
  ASSERT_TRUE(care->Tool_Held);
  EXPECT_EQ(care->Progress_Back->getName(), "OPEN");
  // Gives the bar time to open before the rubbing starts.
  game.advance(0.6f);
  Vec2 nose = care->Nose_Area->getPosition();
  // The moves alternate 6 points to either side of the nose, so each is a real movement of the
  // towel. No time passes between them.
  for (int i = 0; i < 10; ++i) game.move(nose + Vec2(i % 2 ? 6.0f : -6.0f, 0));
  EXPECT_EQ(care->Nose_Area->getOpacity(), 255 - 10 * 5) << "one rub per move while the 0.01 s bar is done";
  float level = care->Progress_Bar->getPercentage();
  // A rub takes 5 off the opacity, so 255 / 5 = 51 rubs clean the nose completely and each is
  // worth 100 / 51 = 1.96 %. Ten rubs bring the bar to 19.6 %.
  EXPECT_NEAR(level, 10 * 1.9607843137f, 0.01);
  game.up(nose);
  game.advance(0.6f);
  size_t panelIn = count(game.traceOf("sound play"), "PanelIn.mp3");
  game.down({400, 150});
  ASSERT_TRUE(care->Tool_Held);
  EXPECT_EQ(count(game.traceOf("sound play"), "PanelIn.mp3"), panelIn) << "no second opening";
  EXPECT_FLOAT_EQ(care->Progress_Bar->getPercentage(), level);
  EXPECT_EQ(count(game.traceOf("sound play"), "WaterClean.mp3"), 1u) << "at most once per 2.5 s";
}

TEST_F(CareTest, OneCutterMoveMayCutTwoNailsEachOnce) {
  holdInPopup(10, care->Nail_Cutter_Thumb);
  Rect two = care->Compute_Nail_Rect(1), three = care->Compute_Nail_Rect(2);
  ASSERT_LT(two.maxX() + 0, three.minX() + 80) << "the 80-point test can reach both";
  Rect box = care->Moving_Tool->getBoundingBox();
  // The cutter's working point is the middle of its left edge. The offset leads from the tool's
  // position to that point, so a move to want - offset brings the blade to want.
  Vec2 offset = Vec2(box.minX(), box.midY()) - care->Moving_Tool->getPosition();
  // The x lies halfway between the right edge of the second nail and 80 points left of the third.
  // If those edges were at 300 and 320, the blade would be at (300 + 320 - 80) / 2 = 270, which is
  // 30 from one and 50 from the other, so both are within 80.
  Vec2 want{(two.maxX() + three.minX() - 80) / 2, two.midY() / 2 + three.midY() / 2};
  size_t clips = count(game.traceOf("sound play"), "nail_clipper.mp3");
  game.move(want - offset);
  EXPECT_EQ(care->Popup_Nail[1]->getTag(), 1);
  EXPECT_EQ(care->Popup_Nail[2]->getTag(), 1);
  EXPECT_EQ(care->Popup_Nail[0]->getTag(), -1);
  EXPECT_EQ(care->Popup_Nail[1]->getTextureFile(), "CRV_Cut_Nail_2.png");
  EXPECT_TRUE(care->Nail_Clipping[1]->isVisible());
  EXPECT_EQ(count(game.traceOf("sound play"), "nail_clipper.mp3"), clips + 2);
  game.advance(0.2f);
  game.move(want - offset);
  EXPECT_EQ(count(game.traceOf("sound play"), "nail_clipper.mp3"), clips + 2)
      << "a cut nail is not cut again";
  // The first nail is still uncut, so the step must not end yet.
  EXPECT_EQ(care->Tool_Step, 10);
}

TEST_F(CareTest, TheFileStepEndsAfterFortyOneRubsWithTheBarAtMostFull) {
  holdInPopup(11, care->Nail_Trimmer_Thumb);
  EXPECT_EQ(care->Progress_Back->getName(), "OPEN") << "the first pick-up opens the bar";
  game.advance(0.6f);
  Rect box = care->Moving_Tool->getBoundingBox();
  Vec2 offset = Vec2(box.minX(), box.midY()) - care->Moving_Tool->getPosition();
  int moves = 0;
  // The tag becomes 2 when the step is done. The limit on the moves turns a bar that never fills
  // into a failure instead of an endless loop.
  while (care->Nail_Trimmer_Thumb->getTag() != 2 && moves < 2000) {
    int k = 0;
    while (k < 4 && care->Popup_Nail[k]->getOpacity() == 0) ++k;
    ASSERT_LT(k, 4) << "all nails filed before the bar was full";
    Rect nail = care->Compute_Nail_Rect(k);
    // Works on the first nail that has not faded out yet. The y swings by 3 either way, so that
    // each move carries the file 6 points across the nail.
    game.move(Vec2(nail.midX() - 10, nail.midY() - 35 + (moves % 2 ? 3.0f : -3.0f)) - offset);
    ++moves;
  }
  ASSERT_EQ(care->Nail_Trimmer_Thumb->getTag(), 2);
  int rubs = 0;
  for (int k = 0; k < 4; ++k) {
    int filed = care->Filed_Nail[k]->getOpacity();
    // Reads the number of rubs back from the opacity, which grows by 25 a rub. Ten rubs give 250
    // and the eleventh stops at 255, so a full nail counts as 11. Forty-one rubs are 11 + 11 + 11
    // + 8, which leaves the last nail at 200.
    rubs += filed == 255 ? 11 : filed / 25;
  }
  EXPECT_GE(rubs, 41);
  EXPECT_LE(rubs, 42) << "the completing move may file once more";
  EXPECT_LT(rubs, 44) << "the last nail stays partly filed";
  game.advance(0.2f);
  EXPECT_LE(care->Progress_Bar->getPercentage(), 100.0f);
  // Forty-one equal shares need not add up to exactly 100 in floating point, so the bar may end a
  // hair below, but never above.
  EXPECT_GE(care->Progress_Bar->getPercentage(), 99.99f);
  EXPECT_FALSE(care->Tool_Held);
  game.advance(0.4f);
  EXPECT_EQ(care->Tool_Step, 12) << "Tool_Entry_Exit 0.5 s later";
}

}  // namespace

namespace {

TEST(CareOpening, APressDuringTheDustbinsEntryAfterTheLevelScreensTransitionIsIgnored) {
  // The level screen opens the scene with a 1 s fade; the scene's own 1 s timer switches touch
  // off for the dustbin's entry in the transition's last tick, and the end of the transition
  // must leave it off.
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  Selected_Level = 2;
  mew::Director::instance().replaceScene(Level_Scene(2), mew::Transition::Fade, 1.0f);
  // Passes the end of the 1 s fade by 0.1 s, while the dustbin is still moving in.
  game.advance(1.1f);
  auto* care = game.layerAs<Care_View>();
  ASSERT_NE(care, nullptr);
  EXPECT_FALSE(mew::Director::instance().getEventDispatcher()->isEnabled());
  const Vec2 diaper = care->Diaper_Area->getPosition();
  game.down(diaper);
  EXPECT_FALSE(care->Tool_Held) << "the dustbin is still on its way in";
  game.up(diaper);
  EXPECT_EQ(care->Tool_Step, 0);
  game.advance(1.0f);  // the dustbin is in
  // The same press at the same point now works, so the earlier one failed because touch was off
  // and not because it missed the diaper.
  game.down(diaper);
  EXPECT_TRUE(care->Tool_Held);
}

}  // namespace
