// The bedtime scene (level 7) through the game harness: the set-up, the trash going back when
// dropped away from the bin, the step-0 arrow following the lowest-numbered piece left, the
// toys' pulse before the toy box arrives, the pillow's ghost, mopping across two drags and the
// completing move, the mosquitoes (one swat each, touch pauses, the buzz), the kitten tapped
// twice, the blanket tapped again, the darkness over the room, and walkthroughs with touches
// only over a range of seeds, ending in the level-complete popup.
#include "scenes/care/Sleeping_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/sleeping/Sleeping_Player.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

using mew::Rect;
using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;
using mew::test::played;
using mew::test::touchOn;

// Drives the scene in simulated time and checks its fields, its hint arrow and the harness trace
// at chosen moments. The fixture tests open the scene directly, bring it to a step with waitFor or
// jumpTo, then alternate touches with game.advance, so the durations in a test add up and their
// order matters. The walkthroughs build their own harness and leave the touches to the scripted
// player, checking the steps passed, the sound counts and the popup at the end. Both kinds also
// read globals that the scene sets, such as SLPNGV_STN.
constexpr float kTick = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so each one starts with its own harness and a
// newly opened scene. The view pointer is set by open and is never deleted here.
class SleepingTest : public ::testing::Test {
 protected:
  explicit SleepingTest(mew::test::GameHarness::Options options = {}) : game(options) {}

  // Opens the scene directly (no transition): time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Sleeping_View>(7);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // A fatal failure inside open also counts for SetUp, and GoogleTest then skips the test body.
  // That is why the bodies use view without a null check.
  void SetUp() override { open(); }
  // Waits until the step is ready for the player (at most 10 s).
  void waitFor(int step) {
    // 600 ticks of 1/60 s make the 10 s limit. The loop also ends on a timeout, so the assertions
    // after it decide which case it was. The hint is not part of the condition: a test that needs
    // the arrow must advance further.
    for (int i = 0; i < 600 && !(view->Tool_Step == step && touchOn() && !view->Tool_Held &&
                                 !view->Moving_Tool->getNumberOfRunningActions());
         ++i)
      game.advance(kTick);
    ASSERT_EQ(view->Tool_Step, step);
    ASSERT_TRUE(touchOn());
  }
  // Puts the scene at `step` as the earlier steps would have left it.
  void jumpTo(int step) {
    waitFor(0);
    // Tool_Entry_Exit is relied on to move the step on by one, so the value stored is one lower:
    // jumpTo(3) stores 2, and waitFor then expects 3.
    view->Tool_Step = step - 1;
    view->Tool_Entry_Exit();
    game.advance(1.3f);  // the step's object is in and its hint shows
    waitFor(step);
  }
  Vec2 arrowAt() const { return view->Hand()->getArrow()->getPosition(); }
  bool arrowShown() const { return view->Hand()->getArrow()->isVisible(); }
  std::vector<std::string> sounds() { return game.traceOf("sound"); }
  // A running total for the whole harness, like the counts from played. Tests that care about one
  // action store the value first and compare the difference.
  size_t vibrations() { return count(game.traceOf("host"), "vibrate 35"); }
  // Drops the trash piece k (1 to 4) into the bin.
  void binPiece(int k) {
    waitFor(0);
    Vec2 at = view->Floor_Trash[k - 1]->getPosition();
    game.down(at);
    // An assertion in a helper leaves the helper only; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(view->Tool_Held) << "piece " << k;
    game.move({480, 400});
    game.move({520, 205});
    // The piece is marked as binned during the move, while the finger is still down. The lift that
    // follows only ends the touch.
    EXPECT_EQ(view->Bin_Trash[k - 1]->getTag(), 1) << "piece " << k;
    game.up({520, 205});
  }

  mew::test::GameHarness game;
  Sleeping_View* view = nullptr;
};

TEST_F(SleepingTest, SetUpAndTheFirstStep) {
  EXPECT_EQ(Direction, 3);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(count(game.traceOf("host"), "Screen_View_Name Sleeping_View"), 1u);
  EXPECT_EQ(SLPNGV_Hand, view->Hand());
  EXPECT_EQ(SLPNGV_STN, view->STN());
  EXPECT_EQ(view->Tool_Step, -1);
  // The kitten waits 1000 points below (323, 212), the place where step 7 shows it.
  EXPECT_TRUE(near(view->Cat_Skeleton->getPosition(), {323, -788}));
  EXPECT_FLOAT_EQ(view->Cat_Skeleton->getScaleX(), Item_Scale - 0.2f);
  EXPECT_EQ(view->Cat_Skeleton->getCurrentAnimationName(0), "idle_Happy");
  EXPECT_FALSE(view->Pillow_Set->isVisible());
  EXPECT_FALSE(view->Dustbin->isVisible());
  for (mew::Sprite* m : view->Mosquito) EXPECT_FLOAT_EQ(m->getScaleX(), 0);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 0);
  EXPECT_EQ(view->Progress_Back->getLocalZOrder(), 2);
  // The bin comes in to (515, 155) from 1 s on; the first hint after 0.8 s more.
  game.advance(1.0f);
  // The step number changes before the player may act. Step 0 is set by 1.0 s, touch comes on by
  // 1.85 s when the bin is in place, and the arrow shows by 2.05 s.
  EXPECT_EQ(view->Tool_Step, 0);
  EXPECT_FALSE(touchOn());
  game.advance(0.85f);
  EXPECT_TRUE(near(view->Dustbin->getPosition(), {515, 155}));
  EXPECT_TRUE(touchOn());
  EXPECT_FALSE(arrowShown()) << "the arrow waits 0.2 s";
  game.advance(0.2f);
  EXPECT_TRUE(arrowShown());
  EXPECT_TRUE(near(arrowAt(), view->Floor_Trash[0]->getPosition() + Vec2(0, 90), 11));
}

TEST_F(SleepingTest, TrashDroppedAwayFromTheBinGoesBackAndCanBeTakenAgain) {
  waitFor(0);
  Vec2 home = view->Floor_Trash[1]->getPosition();
  game.down(home);
  ASSERT_TRUE(view->Tool_Held);
  // Trash_Index counts from 1 while the arrays count from 0, so taking Floor_Trash[1] gives 2.
  EXPECT_EQ(view->Trash_Index, 2);
  EXPECT_FALSE(view->Floor_Trash[1]->isVisible());
  EXPECT_TRUE(near(view->Moving_Tool->getAnchorPoint(), {0.5f, 0}, 0.01f));
  game.move({200, 800});
  EXPECT_TRUE(near(view->Moving_Tool->getPosition(), {200, 830})) << "held 30 points over the finger";
  game.up({200, 800});
  EXPECT_FALSE(view->Tool_Held);
  // The floor piece is still hidden during the flight back. A press on its place must take
  // nothing, and the lift after it must not disturb the return, which ends between 0.4 and 0.5 s
  // after the first lift.
  game.down(home);
  EXPECT_FALSE(view->Tool_Held) << "not while the piece flies back";
  game.up(home);
  game.advance(0.4f);
  EXPECT_FALSE(view->Floor_Trash[1]->isVisible());
  game.advance(0.1f);
  EXPECT_TRUE(view->Floor_Trash[1]->isVisible());
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_TRUE(near(view->Moving_Tool->getPosition(), home));
  // A missed drop leaves no trace in the progress: the partner in the bin keeps its tag of -1 and
  // the count stays at 0.
  EXPECT_EQ(view->Bin_Trash[1]->getTag(), -1);
  EXPECT_EQ(view->Trash_Count, 0);
  game.advance(0.2f);
  EXPECT_TRUE(arrowShown()) << "the hint is back 0.51 s after the lift (the arrow 0.2 s later)";
  game.down(home);
  EXPECT_TRUE(view->Tool_Held);
}

TEST_F(SleepingTest, TheStepZeroArrowFollowsTheLowestPieceLeft) {
  // Order 3, 1, 4, 2: after each drop the arrow points at the lowest number still on the floor.
  const int order[4] = {3, 1, 4, 2};
  // After piece 3 the floor has 1, 2 and 4, so the arrow goes to 1; after piece 1 it goes to 2;
  // after piece 4 only 2 is left. The final 0 means no piece and is not read, because the check
  // runs for the first three drops only.
  const int lowest[4] = {1, 2, 2, 0};
  size_t drops = played(game, "Trash_Object.mp3");
  for (int i = 0; i < 4; ++i) {
    binPiece(order[i]);
    if (i < 3) {
      game.advance(1.05f);
      ASSERT_TRUE(arrowShown()) << i;
      EXPECT_TRUE(near(arrowAt(), view->Floor_Trash[lowest[i] - 1]->getPosition() + Vec2(0, 90), 11)) << i;
    }
  }
  EXPECT_EQ(view->Trash_Count, 4);
  EXPECT_FALSE(touchOn());
  game.advance(0.5f);
  EXPECT_FALSE(arrowShown()) << "no arrow once all four are in";
  EXPECT_EQ(played(game, "Trash_Object.mp3"), drops + 4);
  EXPECT_EQ(view->Tool_Step, 0);
  // Together with the 0.5 s above this is 1.05 s after the last drop, just past the 1 s delay
  // before the next step.
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 1) << "1 s after the fourth piece";
  for (mew::Sprite* piece : view->Bin_Trash) EXPECT_TRUE(near(piece->getPosition(), {155, 250}));
}

TEST_F(SleepingTest, ToysPulseBeforeTheToyBoxArrivesAndTheArrowAfter) {
  for (int k = 1; k <= 4; ++k) binPiece(k);
  // Stops on the very tick at which the step becomes 1, so the times below count from the start of
  // that step. 70 ticks are about 1.17 s, enough for the 1 s delay.
  for (int i = 0; i < 70 && view->Tool_Step != 1; ++i) game.advance(kTick);
  ASSERT_EQ(view->Tool_Step, 1);
  const float s = Item_Scale;
  // This is 0.89 s into the step: toy 1 has been pulsing for 0.15 s, while toy 4 still has 0.07 s
  // to wait. A later moment would no longer show that the toys start one after another.
  game.advance(0.5f + 0.24f + 0.15f);
  EXPECT_LT(view->Floor_Toy[0]->getScaleX(), s - 0.01f) << "toy 1 pulses from 0.74 s";
  EXPECT_FLOAT_EQ(view->Floor_Toy[3]->getScaleX(), s) << "toy 4 waits for its 0.96 s";
  EXPECT_GT(view->Toy_Box->getPositionX(), 600) << "the toy box is not in yet";
  EXPECT_FALSE(arrowShown());
  // Moves the clock from 0.89 s to 1.96 s into the step, 0.25 s past 1.71 s. The margin covers the
  // 0.2 s that the arrow waits after its hint starts.
  game.advance(1.71f - 0.89f + 0.25f);
  EXPECT_TRUE(near(view->Toy_Box->getPosition(), {485, 150}));
  EXPECT_FALSE(view->Dustbin->isVisible());
  EXPECT_TRUE(touchOn());
  EXPECT_TRUE(arrowShown());
}

TEST_F(SleepingTest, ThePillowGhostShowsOnlyWhileThePillowIsHeld) {
  jumpTo(2);
  Vec2 home = view->Pillow_Thumb->getPosition();
  game.down(home);
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_TRUE(view->Pillow_Set->isVisible());
  game.advance(0.1f);
  EXPECT_LT(view->Pillow_Set->getColor().r, 255) << "the dark ghost blinks";
  game.move({400, 400});
  game.up({400, 400});
  EXPECT_FALSE(view->Pillow_Set->isVisible());
  // Hiding the ghost is not enough. The same sprite later becomes the placed pillow, so the blink
  // has to stop and the full colour has to return, or the pillow could stay dark on the bed.
  EXPECT_EQ(view->Pillow_Set->getColor().r, 255);
  EXPECT_EQ(view->Pillow_Set->getNumberOfRunningActions(), 0);
  game.advance(0.6f);
  EXPECT_TRUE(view->Pillow_Thumb->isVisible());
  game.down(home);
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_TRUE(view->Pillow_Set->isVisible()) << "back with the next pick-up";
  size_t buzz = vibrations();
  // The pillow is taken as placed although the finger is 15 points off in both directions, so an
  // exact hit is not needed. As with the trash, the move decides and not the lift.
  game.move(view->Pillow_Set->getPosition() + Vec2(15, -15));
  EXPECT_EQ(view->Pillow_Set->getTag(), 1);
  EXPECT_EQ(view->Pillow_Set->getColor().r, 255);
  EXPECT_EQ(view->Pillow_Set->getOpacity(), 255);
  EXPECT_EQ(view->Pillow_Thumb->getOpacity(), 0);
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_EQ(vibrations(), buzz + 1);
  EXPECT_FALSE(touchOn());
  game.advance(0.3f);
  EXPECT_TRUE(touchOn()) << "the 0.25 s pause still ends";
  // The finger was still down when the pillow settled. This late lift, far from the bed, must
  // neither undo the placing nor delay the step, which is due 1 s after it: 0.3 + 0.75 = 1.05 s.
  game.up({0, 0});
  game.advance(0.75f);
  EXPECT_EQ(view->Tool_Step, 3);
}

TEST_F(SleepingTest, MoppingGoesOnAcrossDragsAndEndsOnTheMoveAfterTheLastRub) {
  jumpTo(3);
  ASSERT_TRUE(near(view->Cleaner->getPosition(), {534, 331}));
  auto take = [&] {
    Rect box = view->Cleaner->getBoundingBox();
    game.down({box.midX(), box.midY()});
    ASSERT_TRUE(view->Tool_Held);
    EXPECT_EQ(view->Moving_Tool->getTextureFile(), "SLPNG_Cleaner.png");
  };
  // Where the finger puts the rub rectangle over the dirt's centre.
  auto aim = [&] {
    // The bracket is the distance from the finger to the rub rectangle's centre, and subtracting
    // it from the dirt's position tells where the finger must go. With an offset of (-30, 40) and
    // dirt at (300, 200), the finger goes to (330, 160). It reads the held tool, so call it only
    // after take.
    Rect box = view->Moving_Tool->getBoundingBox();
    return view->Floor_Dirt->getPosition() - (Vec2(box.minX() + 75, box.minY() + 50) - view->Touch_Location);
  };
  // Each move event over the dirt counts as one rub, whatever time passes. The 5 points to either
  // side keep the finger moving while the rectangle stays on the dirt.
  auto rub = [&](int n) {
    Vec2 a = aim();
    for (int i = 0; i < n; ++i) game.move(a + Vec2(i % 2 ? 5.0f : -5.0f, 0));
  };
  size_t panelIn = played(game, "PanelIn.mp3");
  take();
  EXPECT_EQ(played(game, "PanelIn.mp3"), panelIn + 1) << "the bar comes in with the first pick-up";
  game.advance(0.6f);
  rub(20);
  // One rub takes 5 from the opacity, so 255 / 5 = 51 rubs clean the patch and each adds 100 / 51
  // percent to the bar. After 20 rubs the opacity is 155 and the bar stands at about 39.2.
  EXPECT_EQ(view->Floor_Dirt->getOpacity(), 255 - 20 * 5);
  float level = view->Progress_Bar->getPercentage();
  EXPECT_NEAR(level, 20 * 100.0f / 51, 0.05);
  EXPECT_TRUE(view->Dust_Particles->isActive());
  game.up(view->Touch_Location);
  EXPECT_FALSE(view->Dust_Particles->isActive());
  game.advance(0.6f);
  take();
  EXPECT_EQ(played(game, "PanelIn.mp3"), panelIn + 1) << "no second opening";
  EXPECT_EQ(view->Floor_Dirt->getOpacity(), 255 - 20 * 5);
  EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), level);
  // 20 + 31 makes the 51 rubs. The dirt is gone and tagged now, but the step is completed only by
  // a further move with the cleaner held.
  rub(31);
  EXPECT_EQ(view->Floor_Dirt->getOpacity(), 0);
  EXPECT_EQ(view->Floor_Dirt->getTag(), 1);
  EXPECT_EQ(view->Tool_Step, 3);
  // Lifted between the 51st rub and the next move: the cleaner simply goes back.
  game.up(view->Touch_Location);
  // The bar's node name serves as its state: OPEN while it is in use, CLOSE once it has been sent
  // away.
  EXPECT_EQ(view->Progress_Back->getName(), "OPEN");
  game.advance(0.6f);
  EXPECT_TRUE(view->Cleaner->isVisible());
  take();
  game.move(view->Touch_Location + Vec2(3, 0));
  // The bound lies just under 100 because a share of 100 / 51 has no exact float value.
  EXPECT_GE(view->Progress_Bar->getPercentage(), 99.99f);
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE") << "the bar leaves";
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_FALSE(touchOn());
  EXPECT_GE(played(game, "WaterClean.mp3"), 1u);
  game.advance(1.0f);
  EXPECT_EQ(view->Tool_Step, 3);
  game.advance(0.15f);
  EXPECT_EQ(view->Tool_Step, 4);
}

TEST_F(SleepingTest, MosquitoesAreSwattedOnceEachWithATouchPauseAndTheBuzzStopsAtTheThird) {
  jumpTo(4);
  std::vector<std::string> trace = sounds();
  auto buzz = std::find_if(trace.begin(), trace.end(), [](const std::string& l) {
    return l.find("play Insect Bee Fly.mp3") != std::string::npos;
  });
  ASSERT_NE(buzz, trace.end());
  // The last word of the play line identifies this one playback. The stop line is then looked up
  // by that word, so stopping another sound does not count.
  std::string buzzId = buzz->substr(buzz->rfind(' ') + 1);
  for (mew::Sprite* m : view->Mosquito) EXPECT_FLOAT_EQ(m->getScaleX(), Item_Scale - 0.2f);
  // Swat 2, then try it again while it falls.
  Vec2 at = view->Mosquito[1]->getPosition();
  game.tap(at);
  EXPECT_EQ(view->Kill_Count, 1);
  EXPECT_EQ(view->Mosquito[1]->getTag(), 1);
  EXPECT_FALSE(touchOn());
  game.advance(0.9f);
  EXPECT_FALSE(touchOn());
  game.advance(0.15f);
  EXPECT_TRUE(touchOn());
  // Touch returns after about 1 s, while the mosquito is still falling. Its tag of 1 is what
  // should keep this tap from counting twice.
  game.tap(view->Mosquito[1]->getPosition());
  EXPECT_EQ(view->Kill_Count, 1) << "a falling mosquito cannot be hit again";
  game.advance(0.5f);
  EXPECT_LT(view->Mosquito[1]->getOpacity(), 10);
  EXPECT_TRUE(near(view->Mosquito[1]->getPosition(), {at.x, -200}, 1));
  game.tap(view->Mosquito[0]->getPosition());
  EXPECT_EQ(view->Kill_Count, 2);
  EXPECT_EQ(count(sounds(), "stop " + buzzId), 0u);
  // Waits out the 1 s touch pause of the second swat; a tap during it would be lost and the count
  // would stay at 2.
  game.advance(1.05f);
  game.tap(view->Mosquito[2]->getPosition());
  EXPECT_EQ(view->Kill_Count, 3);
  EXPECT_EQ(count(sounds(), "stop " + buzzId), 1u) << "the buzz stops at the third";
  EXPECT_EQ(played(game, "Kill_Insect.mp3"), 3u);
  // Step 5 comes about 1.5 s after the third swat, later than touch returns: at 1.45 s the step is
  // still 4, at 1.55 s it is 5.
  game.advance(1.45f);
  EXPECT_EQ(view->Tool_Step, 4);
  game.advance(0.1f);
  EXPECT_EQ(view->Tool_Step, 5);
}

TEST_F(SleepingTest, ASecondTapOnTheKittenPostponesTheNextStep) {
  jumpTo(7);
  game.advance(1.0f);
  ASSERT_TRUE(near(view->Cat_Skeleton->getPosition(), {323, 212}));
  Rect kitten = view->Kitten_Box();
  ASSERT_GT(kitten.size.width, 10);
  game.tap({kitten.midX(), kitten.midY()});
  game.advance(0.6f);
  EXPECT_TRUE(near(view->Cat_Skeleton->getPosition(), {588, 551}));
  EXPECT_NEAR(view->Cat_Skeleton->getRotation(), -64, 0.01);
  EXPECT_EQ(played(game, "WKP_Sleep1_SFX.mp3"), 1u);
  // The kitten has moved to the bed and turned by -64 degrees, so the box has to be read again;
  // the old one would put the tap where the kitten stood.
  kitten = view->Kitten_Box();
  game.tap({kitten.midX(), kitten.midY()});
  EXPECT_EQ(played(game, "Tool_Exit.mp3") >= 2, true);
  // This is 1.5 s after the first tap but 0.9 s after the second. Had the first tap's timer kept
  // running, the step would already be 8.
  game.advance(0.9f);
  EXPECT_EQ(view->Tool_Step, 7) << "1 s after the last tap, not the first";
  game.advance(0.15f);
  EXPECT_EQ(view->Tool_Step, 8);
  EXPECT_EQ(played(game, "WKP_Sleep1_SFX.mp3"), 2u);
  // Leaves time for a leftover timer to show itself, as it would push the step on to 9.
  game.advance(2.0f);
  EXPECT_EQ(view->Tool_Step, 8) << "the step advanced once";
}

TEST_F(SleepingTest, LaterTapsOnTheBlanketOnlyRepeatTheSoundAndThePause) {
  jumpTo(8);
  size_t swish = played(game, "curtain Open.mp3"), buzz = vibrations();
  game.tap(view->Blanket->getPosition());
  EXPECT_EQ(view->Blanket_Taps, 5);
  EXPECT_FALSE(touchOn());
  game.advance(0.55f);
  EXPECT_TRUE(near(view->Blanket->getPosition(), {482.99f, 570.86f}));
  ASSERT_TRUE(touchOn());
  game.tap(view->Blanket->getPosition());
  // Blanket_Taps counts down, from 5 after the first tap to 4 after the second.
  EXPECT_EQ(view->Blanket_Taps, 4);
  EXPECT_EQ(played(game, "curtain Open.mp3"), swish + 2);
  EXPECT_EQ(vibrations(), buzz + 2);
  EXPECT_FALSE(touchOn());
  EXPECT_TRUE(near(view->Blanket->getPosition(), {482.99f, 570.86f}));
  // 0.55 + 0.5 = 1.05 s after the first tap. Unlike the kitten, the blanket does not restart the
  // delay when it is tapped again.
  game.advance(0.5f);
  EXPECT_EQ(view->Tool_Step, 9) << "1 s after the first tap";
}

TEST_F(SleepingTest, LightsOutDarkensTheRoomUnderTheToolTheBarTheHintsAndThePanel) {
  jumpTo(9);
  game.tap(view->Lamp->getPosition());
  EXPECT_EQ(view->Lamp->getTextureFile(), "SLPNG_Lamp_On.png");
  EXPECT_EQ(view->Lamp->getTag(), 1);
  EXPECT_EQ(played(game, "WKP_Lamp_OffOn.mp3"), 1u);
  game.advance(0.55f);
  EXPECT_EQ(view->Cat_Skeleton->getCurrentAnimationName(0), "Sleeping");
  EXPECT_TRUE(view->Sleep_Particles->isActive());
  game.advance(0.5f);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 255);
  // Drawing order: the darkness is above the kitten, the blanket and the props, below the held
  // item, the bar, the hints and the panel.
  const auto& children = view->getChildren();
  auto order = [&](const mew::Node* n) {
    // Pairs compare by z-order first and by place in the child list second, which matches the
    // drawing order: (2, 5) lies under (2, 9), and both lie over (1, 30). This holds for direct
    // children of the scene only, since a local z-order is relative to the parent.
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return &*c == n; });
    return std::make_pair(n->getLocalZOrder(), static_cast<long>(it - children.begin()));
  };
  auto dark = order(view->Black_Screen);
  for (const mew::Node* below :
       {static_cast<const mew::Node*>(view->Cat_Skeleton), static_cast<const mew::Node*>(view->Blanket),
        static_cast<const mew::Node*>(view->Lamp), static_cast<const mew::Node*>(view->Cleaner),
        static_cast<const mew::Node*>(view->Mosquito[2])})
    EXPECT_LT(order(below), dark);
  for (const mew::Node* above :
       {static_cast<const mew::Node*>(view->Moving_Tool), static_cast<const mew::Node*>(view->Progress_Back),
        static_cast<const mew::Node*>(view->Hand()), static_cast<const mew::Node*>(view->STN())})
    EXPECT_GT(order(above), dark);
  // Counted from the tap on the lamp, the checks from here on fall at 3.05 s (step 10 and the
  // snore), 5.1 s (sleep particles off, no burst yet) and 7.3 s (burst and popup).
  game.advance(2.0f);
  EXPECT_EQ(view->Tool_Step, 10);
  EXPECT_EQ(played(game, "WKP_Sleep_SFX.mp3"), 1u);
  game.advance(2.05f);
  EXPECT_FALSE(view->Sleep_Particles->isActive());
  EXPECT_EQ(played(game, "View_Done_Particle.mp3"), 0u) << "the burst waits 0.2 s";
  game.advance(2.2f);
  EXPECT_EQ(played(game, "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(SLPNGV_STN->getLevelCompleteOpen(), 1);
  EXPECT_EQ(view->Cat_Skeleton->getCurrentAnimationName(0), "Sleeping") << "still asleep under the popup";
}

// ---- walkthroughs --------------------------------------------------------------------------

class SleepingWalkthrough : public ::testing::TestWithParam<uint32_t> {};

mew::test::GameHarness::Options seeded(uint32_t seed) {
  mew::test::GameHarness::Options options;
  options.seed = seed;
  return options;
}

TEST_P(SleepingWalkthrough, WinsWithTouchesOnlyAndEndsInTheLevelCompletePopup) {
  mew::test::GameHarness game(seeded(GetParam()));
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  // Replace_Level takes no argument, so the level has to be in the global first. This way the
  // scene is reached through the game's own level routing, not through openScene.
  Selected_Level = 7;
  ASSERT_TRUE(Level_Has_Scene(7));
  Replace_Level();
  sleeping_test::Player play(game);
  ASSERT_TRUE(play.until([&] { return play.view() != nullptr; }, 3, "the scene"));
  // Each seed takes the pieces and toys in another order.
  std::vector<int> order{1, 2, 3, 4};
  // The order follows from the seed modulo 4, and odd seeds reverse it. Seed 1 rotates to 2, 3, 4,
  // 1 and reverses to 1, 4, 3, 2; seed 2 gives 3, 4, 1, 2, as do 42 and 1234.
  std::rotate(order.begin(), order.begin() + GetParam() % 4, order.end());
  if (GetParam() % 2) std::reverse(order.begin(), order.end());
  play.playScene(order);
  ASSERT_TRUE(play.ok()) << play.failure() << " (seed " << GetParam() << ")";
  // The whole list is compared, so a step that is skipped, repeated or out of order fails the test
  // even when the popup appears.
  std::vector<int> want{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(play.steps(), want);
  std::vector<std::string> trace = game.traceLines();
  EXPECT_EQ(count(trace, "sound play Trash_Object.mp3"), 8u);
  EXPECT_EQ(count(trace, "sound play Kill_Insect.mp3"), 3u);
  EXPECT_EQ(count(trace, "sound play DvdSound.mp3"), 3u) << "the song three times, 4.5 s apart";
  EXPECT_EQ(count(trace, "sound play WKP_Sleep_SFX.mp3"), 1u);
  EXPECT_EQ(count(trace, "sound play View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(count(trace, "host vibrate 35"), 1u + 3u + 1u + 1u + 1u + 1u)
      << "pillow, swats, radio, curtain, blanket, lamp";
  EXPECT_EQ(count(trace, "scene replace Sleeping_View"), 1u);
  EXPECT_EQ(SLPNGV_STN->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(PopupOpen);
}

// From start-up through the level screen, as the script for the executable plays it. Set
// MEW_WRITE_LEVEL7_SCRIPT to a file name to save the play (tests/scripts/level7.txt).
TEST(SleepingFromStartUp, TheLevelScreensThumbnailOpensTheSceneAndThePlayEndsInThePopup) {
  // Declared before the harness and so destroyed after it, which keeps host.cfg in place for as
  // long as the game runs.
  mew::test::TempDir dir("sleeping_walk");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  mew::test::GameHarness::Options options;
  options.hostConfig = dir.file("host.cfg");
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  sleeping_test::Player play(game);
  // The config file applies to this harness only. The command puts the same setting into the saved
  // script, because the executable is run on that script without a config file.
  play.line("host interstitial NO");
  play.toLevelSeven();
  ASSERT_TRUE(play.ok()) << play.failure();
  EXPECT_EQ(Selected_Level, 7);
  // The prefix matters beyond this test: the saved script asks for sleeping_start.png and the
  // other names that Level7_Script looks for after its run.
  play.playScene({1, 2, 3, 4}, "sleeping_");
  ASSERT_TRUE(play.ok()) << play.failure();
  EXPECT_EQ(SLPNGV_STN->getLevelCompleteOpen(), 1);
  // Reached only after the assertions on the play have passed, so a play that broke off does not
  // overwrite the script.
  if (const char* file = std::getenv("MEW_WRITE_LEVEL7_SCRIPT")) std::ofstream(file) << play.script();
}

// The remainders modulo 4 are 1, 2, 3, 0, 3, 2 and 2, so all four starting rotations are played.
INSTANTIATE_TEST_SUITE_P(Seeds, SleepingWalkthrough, ::testing::Values(1u, 2u, 3u, 4u, 7u, 42u, 1234u));

}  // namespace
