// The dentist scene (level 6) through the game harness: the opening and the mouth that opens
// once, the plate that ignores touches while it moves, tools that fly home when let go, the
// rubbing rules (one target per move, clean ones skipped, progress kept across drags, the end on
// the move after the last rub), the tongue cleaner held between its bounds, the germs (once
// each, the popup closing after the fifth, moves of whole seconds drawn per build), the brush's
// paste, the empty plate of step 9, hints that skip clean targets, the snacks in any order, and
// every hint starting on the thing to touch and ending on its target.
#include "scenes/care/CatDentist_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "automation/Dump.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/dentist/Dentist_Player.h"
#include "tests/support/GameHarness.h"

using mew::Rect;
using mew::Vec2;

namespace {

// One frame at 60 frames per second. Loops that advance by it let the scene settle frame by frame
// instead of in one long jump.
constexpr float kTick = 1.0f / 60.0f;

// Counts lines that contain the needle, so a line holding it twice still counts once. The result
// is unsigned, which is why callers compare it with 1u.
size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// Compares each axis on its own and strictly: points 0.4 apart on both axes pass, points exactly
// eps apart on one axis do not.
bool near(Vec2 a, Vec2 b, float eps = 0.5f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

// Gives each test a fresh harness with the dentist scene already running. The tests mix real
// touches with direct writes to the view's public state, so a step can be reached without playing
// the ones before it.
class DentistTest : public ::testing::Test {
 protected:
  // Opens the scene directly (no transition): time 0 is the scene's first frame.
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so tests may use the view without
    // checking it for null.
    ASSERT_TRUE(game.started()) << game.error();
    game.advance(0.05f);
    // The level screen is bypassed here, so the selected level has to be set by hand before the
    // scene is built.
    Selected_Level = 6;
    mew::Director::instance().replaceScene(CatDentist_View::createScene());
    game.advance(kTick);
    view = game.layerAs<CatDentist_View>();
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // Waits until the step waits for the player with its hint up (at most 15 s).
  void waitFor(int step) {
    dentist_test::Player p(game);
    // On a timeout the assertion leaves only this helper. The calling test records the failure and
    // runs on.
    ASSERT_TRUE(p.waitIdle(step)) << p.failure() << " (at step " << view->Tool_Step << ")";
  }
  // Opens the mouth for real, then puts the scene at `step` as its entry would (the plate
  // restocked with the step's tools).
  void jumpTo(int step) {
    // Works only from the opening, because it first waits for step 0. A test that has already
    // moved on must set Tool_Step and call Tool_Entry_Exit itself.
    waitFor(0);
    game.tap({333, 632});
    waitFor(1);
    if (step == 1) return;
    // Tool_Entry_Exit leaves the current step for the next, so the step before the wanted one is
    // stored first: for step 9, 8 is written and the call brings in 9.
    view->Tool_Step = step - 1;
    view->Tool_Entry_Exit();
    waitFor(step);
  }
  // A node's bounding box in the layer's space.
  Rect sceneBox(const mew::Node* node) const {
    // The box comes in the parent's space, so its corners go through world space into the layer's.
    // Two corners are enough only while the nodes in between shift and scale without rotating.
    Rect b = node->getBoundingBox();
    const mew::Node* parent = node->getParent();
    Vec2 lo = view->convertToNodeSpace(parent->convertToWorldSpace({b.minX(), b.minY()}));
    Vec2 hi = view->convertToNodeSpace(parent->convertToWorldSpace({b.maxX(), b.maxY()}));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The space after the file name marks its end in the trace line, so a longer name with the same
  // beginning is not counted.
  size_t played(const std::string& file) { return count(game.traceOf("sound"), "play " + file + " "); }
  const CatDentist_View::Hint_Record& hint() const { return view->Last_Hint(); }
  // The opposite of the position test in Player::hintShown, with the same one-point margin around
  // the parking place.
  bool handParked() const { return view->Hand()->getHand()->getPositionX() >= Hand_Indication::kParkX - 1; }
  // Ticks until the bar no longer animates.
  void barRest() {
    // Gives up silently after 30 ticks, half a second. It watches the bar's fill only, not the
    // sliding of Progress_Back.
    for (int i = 0; i < 30 && view->Progress_Bar->getNumberOfRunningActions(); ++i) game.advance(kTick);
  }

  mew::test::GameHarness game;
  CatDentist_View* view = nullptr;
};

TEST_F(DentistTest, TheCameraClosesInAndTheMouthOpensOnceAfterTheStretchersArrive) {
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(count(game.traceOf("host"), "Screen_View_Name CatDentist_View"), 1u);
  EXPECT_EQ(CDV_Hand, view->Hand());
  EXPECT_EQ(CDV_STN, view->STN());
  EXPECT_TRUE(near(view->Cat_Skeleton->getPosition(), {320, 101}));
  EXPECT_TRUE(near(view->Tool_Plate->getPosition(), {320, -873}));
  EXPECT_FALSE(view->Mouth_Popup->isVisible());
  EXPECT_FLOAT_EQ(view->Mouth_Popup->getScaleX(), 0);
  // The progress bar waits 1000 points further left than 45 - Max_Gap_WIDTH, until a tool is first
  // picked up.
  EXPECT_TRUE(near(view->Progress_Back->getPosition(), {45 - Max_Gap_WIDTH - 1000, 568}));
  // A touch on the mouth while the camera moves and the stretchers are away does nothing.
  game.advance(2.0f);
  // Tool_Step stays at -1 during the camera move, before any step exists.
  EXPECT_EQ(view->Tool_Step, -1);
  game.tap({320, 610});
  // This tag records whether the mouth has been opened: -1 before, 1 from the tap that opens it.
  // The checks below use it to see whether a tap was accepted.
  EXPECT_EQ(view->Stretcher_Left->getTag(), -1);
  game.advance(1.5f);
  EXPECT_EQ(view->Tool_Step, 0) << "3.5 s: the stretchers come in";
  EXPECT_TRUE(near(view->Cat_Skeleton->getPosition(), {320, -260}));
  game.tap({320, 610});
  EXPECT_EQ(view->Stretcher_Left->getTag(), -1) << "not while the stretchers slide";
  waitFor(0);
  EXPECT_TRUE(near(view->Stretcher_Left->getPosition(), {99, 608}));
  EXPECT_EQ(hint().kind, "blink");
  EXPECT_TRUE(CatDentist_View::kMouthTap.containsPoint(hint().from));
  game.tap(hint().from);
  EXPECT_EQ(view->Stretcher_Left->getTag(), 1);
  EXPECT_TRUE(view->Mouth_Popup->isVisible());
  // The second tap comes while the opening is still under way, with the step not yet advanced, so
  // only the tag can show that the mouth was already tapped.
  game.advance(0.3f);
  game.tap(hint().from);
  EXPECT_EQ(played("WKP_Chracter Open Mouth.mp3"), 1u) << "the mouth opens once";
  game.advance(0.95f);
  EXPECT_EQ(view->Tool_Step, 1);
  // While the plate rises its tool cannot be taken.
  Vec2 thumb = view->Scene_Position(view->Tongue_Cleaner_Thumb);
  // A third of a second brings the plate partway up. The assertion that follows makes sure it is
  // still moving, so the refused touch below is refused for that reason.
  for (int i = 0; i < 20; ++i) game.advance(kTick);
  ASSERT_GT(view->Tool_Plate->getNumberOfRunningActions(), 0);
  // The thumb's position is worked out again here, because it has travelled with the plate since
  // it was first read.
  game.down(view->Scene_Position(view->Tongue_Cleaner_Thumb));
  EXPECT_FALSE(view->Tool_Held);
  game.up(thumb);
  waitFor(1);
  EXPECT_TRUE(near(view->Tool_Plate->getPosition(), {320, 127}));
}

// Covers a tool whose home is on the plate and the bad tooth, whose home is in the mouth. Both
// must fly back to where they were taken from.
TEST_F(DentistTest, ALetGoToolFliesHomeInHalfASecondAndItsHintReturns) {
  struct Case {
    int step;
    std::function<mew::Sprite*(CatDentist_View*)> home;
  };
  const Case cases[] = {{2, [](CatDentist_View* v) { return v->Spot_Remover_Thumb; }},
                        {9, [](CatDentist_View* v) { return v->Bad_Tooth; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    if (c.step == 2) {
      jumpTo(2);
    } else {
      // The scene is past step 0 by now, so jumpTo would wait in vain. The step is entered
      // directly, with the mouth still open from the first case.
      view->Tool_Step = c.step - 1;
      view->Tool_Entry_Exit();
      waitFor(c.step);
    }
    mew::Sprite* home = c.home(view);
    Vec2 from = hint().from;
    game.down(from);
    ASSERT_TRUE(view->Tool_Held);
    EXPECT_FALSE(home->isVisible());
    // This point is far from either target, so the lift counts as letting go and not as using the
    // tool.
    game.move({600, 1000});
    game.up({600, 1000});
    EXPECT_FALSE(view->Tool_Held);
    // The checks at 0.45 s and 0.51 s bracket the half-second flight: the home picture must still
    // be hidden at the first and back at the second.
    game.advance(0.45f);
    EXPECT_FALSE(home->isVisible());
    game.advance(0.06f);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(near(view->Moving_Tool->getPosition(), view->Scene_Position(home)));
    EXPECT_FALSE(view->Moving_Tool->isVisible());
    EXPECT_FALSE(handParked()) << "the hint is back 0.5 s after the lift";
    EXPECT_EQ(view->Tool_Step, c.step);
  }
}

TEST_F(DentistTest, RubbingTakesOneTargetPerMoveSkipsCleanOnesAndKeepsItsProgressAcrossDrags) {
  jumpTo(2);
  // Spot 2 laid over spot 1: the tip is on both.
  mew::Sprite* first = view->Black_Spot[0];
  mew::Sprite* second = view->Black_Spot[1];
  second->setPosition(first->getPosition());
  // The remover's tip sits 180 left of the finger and 220 above it. Subtracting that offset from
  // the spot gives the finger position that puts the tip on it.
  const Vec2 finger = view->Scene_Position(first) - Vec2(-180, 220);
  size_t opened = played("PanelIn.mp3");
  game.down(hint().from);
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_EQ(played("PanelIn.mp3"), opened + 1) << "the first pick-up opens the bar";
  game.move(finger);
  // Each rub takes 15 from the opacity, so a spot is clean after 17 rubs (17 x 15 = 255).
  EXPECT_EQ(first->getOpacity(), 255 - 15);
  EXPECT_EQ(second->getOpacity(), 255) << "one target per move";
  game.move(finger);
  EXPECT_EQ(first->getOpacity(), 255 - 15) << "no rub while the bar animates";
  barRest();
  // Leaves exactly one rub on the first spot, standing in for the 16 before it.
  first->setOpacity(15);
  game.move(finger);
  EXPECT_EQ(first->getOpacity(), 0);
  barRest();
  game.move(finger);
  EXPECT_EQ(second->getOpacity(), 255 - 15) << "the clean one is skipped for the next under the tip";
  barRest();
  const float level = view->Progress_Bar->getPercentage();
  game.up(finger);
  // Long enough for the tool to fly home and for its hint to return, which the next pick-up starts
  // from.
  game.advance(1.1f);
  EXPECT_EQ(second->getOpacity(), 255 - 15) << "dirt removed so far stays removed";
  EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), level);
  game.down(hint().from);
  ASSERT_TRUE(view->Tool_Held) << "taken up again";
  EXPECT_EQ(played("PanelIn.mp3"), opened + 1) << "the bar is not reopened";
  // The thumb's tag follows the step's progress: 1 once rubbing has begun, kept when the tool is
  // let go, and 2 when the step is complete.
  EXPECT_EQ(view->Spot_Remover_Thumb->getTag(), 1);
  // The last rub fills the bar; the step ends on the move after its animation.
  for (mew::Sprite* spot : view->Black_Spot) spot->setOpacity(0);
  // Must come after the loop, which clears this spot as well. Now one rub is left in the whole
  // step.
  second->setOpacity(15);
  // Four spots of 17 rubs make 68, and 100 / 68 is about 1.47 per rub. The bar is set one rub
  // short of full to agree with the opacities.
  view->Progress_Bar->setPercentage(100 - 1.4705882353f);
  game.move(finger);
  EXPECT_EQ(second->getOpacity(), 0);
  EXPECT_TRUE(view->Tool_Held) << "not yet: the bar is still filling";
  barRest();
  game.move(finger);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Spot_Remover_Thumb->getTag(), 2);
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 3);
  game.up(finger);
}

TEST_F(DentistTest, TheLaidTongueCleanerStaysBetweenItsBoundsAndScrubsOnlyBetweenBarSteps) {
  jumpTo(1);
  game.down(hint().from);
  ASSERT_TRUE(view->Tool_Held);
  game.move({294, 344});
  EXPECT_FALSE(view->Tool_Held) << "laid on the tongue";
  EXPECT_TRUE(view->Tongue_Cleaner->isVisible());
  game.up({294, 344});
  game.advance(0.55f);
  // The tag turns to 1 once the cleaner lies on the tongue and can be scrubbed. From then on it is
  // dragged in place rather than held as a tool.
  EXPECT_EQ(view->Tongue_Cleaner->getTag(), 1);
  EXPECT_EQ(hint().kind, "twoway");
  game.advance(0.6f);  // the bar is in
  game.down({310, 500});
  game.move({310, 1000});
  // The finger goes far above the tongue, but the cleaner stops at its upper bound of 367. The
  // move down to 0 stops at the lower bound of 291 in the same way.
  EXPECT_FLOAT_EQ(view->Tongue_Cleaner->getPositionY(), 367);
  // A scrub removes 5, a third of what a rub takes from a spot, so the tongue needs 51 scrubs to
  // come clean.
  EXPECT_EQ(view->Tongue_Dirt->getOpacity(), 255 - 5);
  // Sent without advancing time, so the bar is still animating from the scrub just made.
  game.move({310, 0});
  EXPECT_FLOAT_EQ(view->Tongue_Cleaner->getPositionY(), 291) << "moves while the bar animates still move it";
  EXPECT_EQ(view->Tongue_Dirt->getOpacity(), 255 - 5) << "but do not scrub";
  game.up({310, 0});
  EXPECT_FALSE(view->Tongue_Particle->isActive()) << "lifting the finger stops the scraping";
}

TEST_F(DentistTest, EachGermDiesOnceAndThePopupClosesOnlyAfterTheFifth) {
  jumpTo(7);
  // This sprite is created only to read the size of the magnifier as it looks in the hand, which
  // differs from its thumb.
  mew::Size use = mew::Sprite::create("CDV_Magnifire_Use.png")->getContentSize();
  // The magnifier works at its top edge, half its scaled height above the finger. The finger is
  // therefore aimed that much below the wanted point: 100 points lower if the tool is drawn 200
  // tall.
  Vec2 finger = Vec2(CatDentist_View::kMouthArea.midX() - 25, CatDentist_View::kMouthArea.midY() - 25) -
                Vec2(0, use.height * Item_Scale / 2);
  game.down(hint().from);
  game.move(finger);
  game.up(finger);
  EXPECT_EQ(view->Magnifier_Thumb->getTag(), 1);
  game.advance(1.45f);  // the magnifier's pulses, then the popup grows
  ASSERT_TRUE(view->Germs_Open);
  // Proves that the popup is still growing, so the ignored tap below is ignored for that reason
  // and not because it missed.
  ASSERT_GT(view->Germs_Popup->getNumberOfRunningActions(), 0);
  // Asks for the germ's centre at each tap, because the germs keep moving and a stored point would
  // go stale.
  auto at = [&](int k) { return dentist_test::Player::centre(view->Germ[k]); };
  game.tap(at(0));
  EXPECT_EQ(view->Germ[0]->getTag(), -1) << "not while the popup opens";
  game.advance(0.6f);
  size_t kills = played("Kill_Insect.mp3");
  game.tap(at(0));
  EXPECT_EQ(view->Germ[0]->getTag(), 1);
  EXPECT_NEAR(view->Insect_Particle->getStartColor().g, 188 / 255.0f, 1e-3)
      << "the burst takes the germ's colour";
  EXPECT_TRUE(near(view->Insect_Particle->getPosition(), view->Germ[0]->getPosition()));
  game.tap(at(0));
  EXPECT_EQ(played("Kill_Insect.mp3"), kills + 1) << "the same germ counts once";
  // With germ 0 already dead, these three make four, one short of what closes the popup.
  for (int k = 1; k < 4; ++k) game.tap(at(k));
  game.advance(1.0f);
  EXPECT_TRUE(view->Germs_Open) << "four germs are not enough";
  EXPECT_EQ(view->Tool_Step, 7);
  game.tap(at(4));
  // The checks at 0.50 s and 0.55 s bracket the 0.52 s pause: at the first the popup still has its
  // full scale, at the second it is shrinking.
  game.advance(0.5f);
  EXPECT_FLOAT_EQ(view->Germs_Popup->getScale(), Item_Scale);
  game.advance(0.05f);
  EXPECT_GT(view->Germs_Popup->getNumberOfRunningActions(), 0) << "closing 0.52 s after the fifth";
  game.advance(0.7f);
  EXPECT_FALSE(view->Germs_Open);
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 8);
}

// Uses no fixture, because each run needs a harness with its own seed. The harness ends with the
// lambda call, so the second run with seed 5 starts from scratch.
TEST(DentistGerms, MovesLastWholeSecondsFromThreeToTenDrawnAfreshForEachBuild) {
  auto durations = [](uint32_t seed, int builds) {
    mew::test::GameHarness::Options options;
    options.seed = seed;
    mew::test::GameHarness game(options);
    std::vector<std::vector<int>> all;
    // The builds share one harness and so one run of random numbers. The second build goes on
    // where the first stopped, instead of starting from the seed again.
    for (int b = 0; b < builds; ++b) {
      mew::Director::instance().replaceScene(CatDentist_View::createScene());
      game.advance(kTick);
      auto* view = game.layerAs<CatDentist_View>();
      std::vector<int> d;
      // All germs' times go into one flat list, so two builds can be compared with a single check.
      for (auto& germ : view->Germ_Move_Time)
        for (int t : germ) d.push_back(t);
      all.push_back(d);
    }
    return all;
  };
  auto first = durations(5, 2);
  for (const auto& build : first)
    for (int t : build) {
      EXPECT_GE(t, 3);
      EXPECT_LE(t, 10);
    }
  // Two builds could in principle draw the same times. The fixed seed makes the outcome the same
  // on every run.
  EXPECT_NE(first[0], first[1]) << "a second build draws again";
  EXPECT_EQ(durations(5, 1)[0], first[0]) << "the same seed, the same germs";
}

TEST_F(DentistTest, TheBrushPasteHidesWhileTheBrushIsHeldAndComesBackWithIt) {
  jumpTo(3);
  game.down(hint().from);
  // This is the finger's position, not the nozzle's. The nozzle lies 170 left of the finger, so
  // the finger stays that far right of the brush for the paste to land on it.
  Vec2 tip = {CatDentist_View::kBrushOnPlate.midX() + 170, CatDentist_View::kBrushOnPlate.midY() + 10};
  game.move(tip);
  game.up(tip);
  EXPECT_EQ(view->Toothpaste_Thumb->getTag(), 1);
  waitFor(4);
  EXPECT_TRUE(view->Brush_Paste->isVisible());
  // The paste grows along x as it is squeezed out, so a scale of 1 means that the whole strip is
  // there.
  EXPECT_FLOAT_EQ(view->Brush_Paste->getScaleX(), 1);
  game.down(hint().from);
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_FALSE(view->Brush_Paste->isVisible());
  game.up({600, 1000});
  // The paste returns together with the brush's thumb, so it must still be missing at 0.45 s and
  // be back at 0.55 s.
  game.advance(0.45f);
  EXPECT_FALSE(view->Brush_Paste->isVisible());
  game.advance(0.1f);
  EXPECT_TRUE(view->Brush_Paste->isVisible());
  // A second squeeze of the tube is impossible.
  view->Toothpaste_Thumb->setVisible(true);
  // The thumb was made visible just before, so its being hidden cannot be the reason the touch is
  // refused.
  game.down(dentist_test::Player::centre(view->Toothpaste_Thumb));
  EXPECT_FALSE(view->Tool_Held);
}

TEST_F(DentistTest, TheEmptyPlateOfStepNineLeavesOnlyTheBadToothToTake) {
  jumpTo(9);
  for (mew::Sprite* thumb :
       {view->Injection_Thumb, view->Magnifier_Thumb, view->Tooth_Slot, view->New_Tooth_Thumb}) {
    EXPECT_FALSE(thumb->isVisible());
    // A hidden thumb still has a position, so the touch lands exactly where the tool would be.
    game.down(view->Scene_Position(thumb));
    EXPECT_FALSE(view->Tool_Held);
    game.up(view->Scene_Position(thumb));
  }
  game.down(hint().from);
  EXPECT_TRUE(view->Tool_Held);
  // While the tooth is held, the moving tool stands in for it and the one in the mouth is hidden.
  EXPECT_FALSE(view->Bad_Tooth->isVisible());
}

TEST_F(DentistTest, TargetHintsSkipCleanTargetsAndShowNothingWhenAllAreClean) {
  struct Case {
    int step;
    // Returns the step's targets in the order the hint should try them. The arrays differ in
    // length: four spots, four green patches, two red spots.
    std::function<std::vector<mew::Sprite*>(CatDentist_View*)> targets;
  };
  const Case cases[] = {
      {2, [](CatDentist_View* v) { return std::vector<mew::Sprite*>(v->Black_Spot, v->Black_Spot + 4); }},
      {5, [](CatDentist_View* v) { return std::vector<mew::Sprite*>(v->Green_Dirt, v->Green_Dirt + 4); }},
      {6, [](CatDentist_View* v) { return std::vector<mew::Sprite*>(v->Red_Spot, v->Red_Spot + 2); }},
  };
  jumpTo(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Only the number is changed, without entering the step, because the two hint methods are
    // called directly below.
    view->Tool_Step = c.step;
    std::vector<mew::Sprite*> targets = c.targets(view);
    targets[0]->setOpacity(0);
    // Tool_Indication gives the hint for taking up the tool and ends on the target. Tap_Indication
    // gives the one shown while the tool is held and blinks on the target itself.
    view->Tool_Indication();
    EXPECT_TRUE(near(hint().to, view->Scene_Position(targets[1]))) << "the first target still dirty";
    view->Tap_Indication();
    EXPECT_TRUE(near(hint().from, view->Scene_Position(targets[1])));
    for (mew::Sprite* t : targets) t->setOpacity(0);
    view->Tool_Indication();
    EXPECT_EQ(hint().kind, "");
    // The hand's position is checked only after a frame has run, while the empty hint record can
    // be read at once.
    game.advance(kTick);
    EXPECT_TRUE(handParked());
  }
}

TEST_F(DentistTest, SnacksGoInAnyOrderWithTheHintOnTheNextAndTheMouthEndsFullyDirty) {
  jumpTo(14);
  // Snack numbers count from 1, array places from 0. With this order the hint goes to snack 1
  // after 3, to snack 2 after 1, and stays on snack 2 after 4.
  const int order[4] = {3, 1, 4, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    int k = order[i];
    mew::Sprite* food = view->Food_Thumb[k - 1];
    // The fourth snack has its own picture in the hand. The other three are measured by the first
    // one's.
    mew::Size use =
        mew::Sprite::create(k == 4 ? "CDV_Food_Use_4.png" : "CDV_Food_Use_1.png")->getContentSize();
    Vec2 mouth = Vec2(CatDentist_View::kEatArea.midX() - 25, CatDentist_View::kEatArea.midY() - 25) -
                 Vec2(0, use.height * Item_Scale / 2);
    game.down(view->Scene_Position(food));
    ASSERT_TRUE(view->Tool_Held);
    EXPECT_EQ(view->Food_Index, k);
    game.move(mouth);
    game.up(mouth);
    EXPECT_EQ(food->getTag(), 1);
    game.down(view->Scene_Position(food));
    EXPECT_FALSE(view->Tool_Held) << "an eaten snack cannot be taken again";
    game.up(view->Scene_Position(food));
    game.advance(k == 4 ? 2.8f : 1.8f);  // the bite, then the hint 0.52 s later
    // Each snack adds a quarter of the dirt: 0.25, 0.5, 0.75 and then 1, whatever the order.
    EXPECT_FLOAT_EQ(view->Mouth_Dirt_Alpha, 0.25f * (i + 1));
    if (i < 3) {
      // Finds the first uneaten snack, the one the hint should choose. The search needs no end
      // check, since at least one is left while i is below 3.
      int next = 0;
      while (view->Food_Thumb[next]->getTag() != -1) ++next;
      EXPECT_TRUE(near(hint().from, view->Scene_Position(view->Food_Thumb[next])))
          << "the hint for the next snack";
    }
  }
  EXPECT_EQ(view->Mouth_Dirt_Counter->getOpacity(), 255);
  EXPECT_EQ(view->Tool_Step, 15);
}

TEST_F(DentistTest, TheDumpReportsTheStepTheHeldToolAndTheCounters) {
  jumpTo(2);
  game.down(hint().from);
  // Puts the tip on the first spot for a single rub, which gives the 240 expected in the dump (255
  // - 15).
  game.move(view->Scene_Position(view->Black_Spot[0]) - Vec2(-180, 220));
  nlohmann::json state = mew::automation::Dump::capture()["state"];
  EXPECT_EQ(state["Tool_Step"], 2);
  EXPECT_EQ(state["Tool_Held"], true);
  EXPECT_EQ(state["Held_Tool"], "Spot_Remover_Thumb");
  EXPECT_EQ(state["Black_Spots"], nlohmann::json::array({240, 255, 255, 255}));
  EXPECT_EQ(state["Progress"], "OPEN");
  EXPECT_EQ(state["Mouth_Open"], true);
  EXPECT_EQ(state["Germs_Killed"], 0);
  EXPECT_EQ(state["Hint"]["kind"], "blink") << "the hint on the next spot";
  game.up({600, 1000});
  // No time passes after the lift, so the held tool is reported as empty while it is still flying
  // home.
  EXPECT_EQ(mew::automation::Dump::capture()["state"]["Held_Tool"], "");
}

// Every hint of the tool on the plate starts on the thing to touch, so that a drag started
// there takes it, and ends on the target of the tool's working end.
TEST_F(DentistTest, EveryHintStartsOnTheToolAndEndsOnItsTarget) {
  // Steps 12 to 14 have no entry: the first two play by themselves, and the snacks of step 14 have
  // their own test.
  struct Case {
    int step;
    std::function<mew::Node*(CatDentist_View*)> tool;
    std::function<mew::Node*(CatDentist_View*)> targetNode;  // null: the hint blinks on the tool
  };
  const Case cases[] = {
      {1, [](auto* v) { return v->Tongue_Cleaner_Thumb; }, [](auto* v) { return v->Tongue_Dirt; }},
      {2, [](auto* v) { return v->Spot_Remover_Thumb; }, [](auto* v) { return v->Black_Spot[0]; }},
      {3, [](auto* v) { return v->Toothpaste_Thumb; }, [](auto* v) { return v->Brush_Thumb; }},
      {4, [](auto* v) { return v->Brush_Thumb; }, nullptr},
      {5, [](auto* v) { return v->Flosser_Thumb; }, [](auto* v) { return v->Green_Dirt[0]; }},
      {6, [](auto* v) { return v->Cotton_Thumb; }, [](auto* v) { return v->Red_Spot[0]; }},
      {7, [](auto* v) { return v->Magnifier_Thumb; }, [](auto* v) { return v->White_Teeth; }},
      {8, [](auto* v) { return v->Injection_Thumb; }, [](auto* v) { return v->Open_Mouth; }},
      {9, [](auto* v) { return v->Bad_Tooth; }, [](auto* v) { return v->Tool_Plate; }},
      {10, [](auto* v) { return v->New_Tooth_Thumb; }, [](auto* v) { return v->Bad_Tooth; }},
      {11, [](auto* v) { return v->Freshener_Thumb; }, [](auto* v) { return v->Open_Mouth; }},
      {15, [](auto* v) { return v->Tissue_Thumb; }, nullptr},
  };
  jumpTo(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Step 1 is already waiting after jumpTo. The others are entered in turn from the number
    // before, so step 15 follows 11 without the mouth closing or the snacks being eaten.
    if (c.step > 1) {
      view->Tool_Step = c.step - 1;
      view->Tool_Entry_Exit();
      waitFor(c.step);
    }
    // Tools and targets have different parents, some on the plate and some in the mouth, so their
    // boxes are brought into the layer's space, where the hint's points lie.
    Rect from = sceneBox(c.tool(view));
    EXPECT_TRUE(from.containsPoint(hint().from)) << "starts at " << hint().from.x << ", " << hint().from.y;
    if (c.targetNode) {
      Rect to = sceneBox(c.targetNode(view));
      EXPECT_TRUE(to.containsPoint(hint().to)) << "ends at " << hint().to.x << ", " << hint().to.y;
    }
  }
}

}  // namespace
