// The four scenes of the meal through the game harness, each opened directly: which fish the net
// catches (only one in the air, the lower-numbered of two, never one counted twice, nothing on a
// mere press or a tap beside the net), ten catches ending the scene, where fish are born; the
// knife going back when dropped short and chopping only on a moving touch; the seasonings only
// in their own step; what each scene hands the next; the juice chain pushed over the table and
// the table going on with the glass once it pops back, or at once while no chain is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/food/FruitCutting_View.h"
#include "state/Globals.h"
#include "tests/food/Meal_Player.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using mew::Vec2;

namespace {

constexpr float kTick = 1.0f / 60.0f;

class MealTest : public ::testing::Test {
 protected:
  // Opens scene T directly (no transition): time 0 is its first frame.
  template <class T>
  T* open() {
    EXPECT_TRUE(game.started()) << game.error();
    game.advance(0.05f);
    Selected_Level = 3;
    mew::Director::instance().replaceScene(T::createScene());
    game.advance(kTick);
    return game.layerAs<T>();
  }
  // Ticks until `ready` or `limit` seconds.
  bool until(const std::function<bool()>& ready, float limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && !ready(); ++i) game.advance(kTick);
    return ready();
  }
  void TearDown() override { Eating_View::Juice_Chain_Scene = FruitCutting_View::createScene; }

  mew::test::GameHarness game;
};

// ---- fish catching -------------------------------------------------------------------------

class FishCatchingTest : public MealTest {
 protected:
  void SetUp() override {
    view = open<FishCatching_View>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(
        until([&] { return view->Tool_Step == 0 && view->Net_Back->getNumberOfRunningActions() == 0; }, 3));
  }
  // The touch point that puts the net's mouth on `at`.
  static Vec2 aimAt(Vec2 at) { return at - FishCatching_View::kMouthOffset; }
  // The newest fish still free in the air (0 when none).
  int newestFree() const {
    for (int n = view->Fish_Count; n >= 1; --n)
      if (view->Fish(n) && view->Fish_Box(n) && view->Fish(n)->getOpacity() == 255) return n;
    return 0;
  }
  void takeNet() {
    game.down(FishCatching_View::kHintFrom);
    ASSERT_TRUE(view->Tool_Held);
  }
  // Moves the held net onto the newest free fish and waits out the pause after the catch.
  void catchOne() {
    ASSERT_TRUE(
        until([&] { return newestFree() != 0 && view->Net_Back->getNumberOfRunningActions() == 0; }, 2));
    game.move(aimAt(view->Fish(newestFree())->getPosition()));
    game.advance(0.25f);
  }

  FishCatching_View* view = nullptr;
};

TEST_F(FishCatchingTest, OnlyAFreeFishInTheAirIsCaughtAndOnlyOnce) {
  // A press with the mouth over a fish, and a tap on a fish away from the net, catch nothing.
  ASSERT_TRUE(until([&] { return newestFree() != 0; }, 2));
  const Vec2 fish = view->Fish(newestFree())->getPosition();
  game.tap(fish);
  EXPECT_FALSE(view->Tool_Held);
  game.down(FishCatching_View::kHintFrom);
  ASSERT_TRUE(view->Tool_Held);
  view->Net_Back->setPosition(aimAt(fish));  // the mouth over the fish, with no move yet
  game.advance(kTick);
  EXPECT_EQ(view->Catch_Count, 0) << "only moves catch";

  // A fish that has gone back into the water leaves nothing to catch where it was.
  const int gone = newestFree();
  const Vec2 gonePlace = view->Fish(gone)->getPosition();
  ASSERT_TRUE(until([&] { return view->Fish(gone) == nullptr; }, 2));
  // Every other fish still in the air is moved far away, so only the old place is tested.
  for (int n = 1; n <= view->Fish_Count; ++n) {
    if (!view->Fish(n) || !view->Fish_Box(n)) continue;
    view->Fish(n)->setPosition(1e6f, 1e6f);
    view->Fish_Box(n)->setPosition(1e6f, 1e6f);
  }
  game.move(aimAt(gonePlace));
  EXPECT_EQ(view->Catch_Count, 0);

  // A fish in the air is caught: hidden, marked, its box parked, counted after the drop.
  ASSERT_TRUE(until([&] { return newestFree() != 0; }, 2));
  const int n = newestFree();
  const Vec2 at = view->Fish(n)->getPosition();
  game.move(aimAt(at));
  EXPECT_EQ(view->Catch_Count, 1);
  EXPECT_EQ(view->Fish(n)->getOpacity(), 254);
  EXPECT_FALSE(view->Fish(n)->isVisible());
  EXPECT_GT(view->Fish_Box(n)->getPosition().x, 1e7f);
  EXPECT_EQ(view->Counter_Text->getString(), "0/10") << "the counter moves once the fish has dropped in";
  game.advance(0.25f);
  EXPECT_EQ(view->Counter_Text->getString(), "1/10");
  EXPECT_TRUE(view->Net_Fish_Item(1)->isVisible());
  // The same place again: nothing more.
  game.move(aimAt(at) + Vec2(1, 0));
  EXPECT_EQ(view->Catch_Count, 1);
  EXPECT_TRUE(view->Tool_Held);
}

TEST_F(FishCatchingTest, OfTwoFishUnderTheMouthTheLowerNumberedIsCaughtFirst) {
  takeNet();
  ASSERT_TRUE(until([&] { return view->Fish_Count >= 2 && view->Fish(view->Fish_Count - 1); }, 3));
  const int a = view->Fish_Count - 1, b = view->Fish_Count;
  for (int n : {a, b}) {
    view->Fish(n)->setPosition(300, 500);
    view->Fish_Box(n)->setPosition(300, 500);
  }
  game.move(aimAt({300, 500}));
  EXPECT_EQ(view->Catch_Count, 1);
  EXPECT_EQ(view->Fish(a)->getOpacity(), 254);
  EXPECT_EQ(view->Fish(b)->getOpacity(), 255);
  game.move(aimAt({300, 500}) + Vec2(2, 0));
  EXPECT_EQ(view->Catch_Count, 1) << "the net pauses for 0.2 s after a catch";
  game.advance(0.25f);
  game.move(aimAt({300, 500}) + Vec2(4, 0));
  EXPECT_EQ(view->Catch_Count, 2);
  EXPECT_EQ(view->Fish(b)->getOpacity(), 254);
}

TEST_F(FishCatchingTest, LettingGoSendsTheNetHomeAndTheHintBack) {
  takeNet();
  game.move({200, 150});
  game.up({200, 150});
  EXPECT_FALSE(view->Tool_Held);
  game.advance(0.45f);
  EXPECT_EQ(view->Hand()->getHand()->getOpacity(), 0);
  game.advance(0.1f);
  EXPECT_EQ(view->Net_Back->getPosition(), FishCatching_View::kNetRest);
  EXPECT_TRUE(until([&] { return view->Hand()->getHand()->getOpacity() > 0; }, 0.2f));
  // While the net returns it cannot be taken.
  game.down(FishCatching_View::kHintFrom);
  game.move({250, 100});
  game.up({250, 100});
  game.down(FishCatching_View::kHintFrom + Vec2(0, -100));
  EXPECT_FALSE(view->Tool_Held);
}

TEST_F(FishCatchingTest, TenCatchesEndTheSceneAndNoFishIsBornAfter) {
  takeNet();
  for (int k = 1; k <= FishCatching_View::kCatchGoal && !HasFatalFailure(); ++k) catchOne();
  ASSERT_EQ(view->Catch_Count, FishCatching_View::kCatchGoal);
  EXPECT_EQ(view->Counter_Text->getString(), "10/10");
  EXPECT_EQ(view->Net_Back->getTag(), 1);
  EXPECT_FALSE(view->Tool_Held);
  int shown = 0;
  for (const mew::Sprite* fish : view->Net_Fish) shown += fish->isVisible();
  EXPECT_EQ(shown, 10);
  const int born = view->Fish_Count;
  game.up(view->Touch_Location);
  game.advance(2.0f);
  EXPECT_EQ(view->Fish_Count, born);
  // The net can't be taken again; a move over a fish in the air catches nothing.
  game.down(FishCatching_View::kNetRest + Vec2(-20, 100));
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Tool_Step, 1);
  ASSERT_TRUE(until([&] { return game.sceneClass() == "FishCutting_View"; }, 5));
}

TEST_F(FishCatchingTest, FishAreBornOnWholePointsOverThePondAndEveryEvenOneMirrored) {
  int checked = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    game.advance(kTick);
    const int n = view->Fish_Count;
    mew::Sprite* fish = view->Fish(n);
    if (!fish || fish->getTag() != n || n <= checked) continue;
    const Vec2 at = fish->getPosition();
    EXPECT_EQ(at.x, std::floor(at.x));
    EXPECT_EQ(at.y, std::floor(at.y));
    EXPECT_TRUE(at.x >= 50 && at.x <= 590 && at.y >= 350 && at.y <= 770) << at.x << ", " << at.y;
    EXPECT_EQ(fish->isFlippedX(), n % 2 == 0) << n;
    EXPECT_EQ(view->Fish_Box(n)->getPosition(), at);
    checked = n;
  }
  EXPECT_GE(checked, 25);
}

// ---- the dump -----------------------------------------------------------------------------

// The dump's state of the running scene while its first tool is held: the step, the tool by name
// and the scene's counters.
TEST_F(MealTest, EachSceneDumpsItsStepItsHeldToolAndItsCounters) {
  mew::test::TempDir dir("meal_dump");
  struct Case {
    std::function<Activity_View*()> open;
    std::function<Vec2(Activity_View*)> tool;
    const char* held;
    std::vector<const char*> counters;
  };
  const Case cases[] = {
      {[&] { return open<FishCatching_View>(); },
       [](Activity_View*) { return FishCatching_View::kHintFrom; },
       "Net",
       {"Catch_Count", "Fish_Count", "Net_Tag", "Counter_Text"}},
      {[&] { return open<FishCutting_View>(); },
       [](Activity_View* v) { return static_cast<FishCutting_View*>(v)->Knife->getPosition(); },
       "Knife",
       {"Cut_Index", "Knife_Tag", "Pieces_Shown"}},
      {[&] { return open<Fish_Making_View>(); },
       [](Activity_View* v) { return static_cast<Fish_Making_View*>(v)->Salt->getPosition(); },
       "Salt",
       {"Pieces", "Salt_Tag", "BlackPaper_Tag"}},
      {[&] { return open<Eating_View>(); },
       [](Activity_View* v) { return static_cast<Eating_View*>(v)->Fork->getPosition(); },
       "Fork",
       {"Fish_Left", "Dirt_Level", "Mouth_Dirt_Alpha", "Spoonful_Count", "Juice_Chain_Opens", "Tags"}},
  };
  for (const Case& c : cases) {
    Activity_View* view = c.open();
    ASSERT_NE(view, nullptr);
    SCOPED_TRACE(game.sceneClass());
    ASSERT_TRUE(until([&] { return view->Tool_Step == 0 && view->Hand()->getHand()->getOpacity() > 0; }, 4));
    game.down(c.tool(view));
    ASSERT_TRUE(view->Tool_Held);
    const std::string file = dir.file(game.sceneClass() + ".json");
    ASSERT_TRUE(game.runScript("dump " + file)) << game.error();
    const nlohmann::json state = nlohmann::json::parse(mew::test::readTextFile(file))["state"];
    EXPECT_EQ(state["Tool_Step"], 0);
    EXPECT_EQ(state["Tool_Held"], true);
    EXPECT_EQ(state["Held_Tool"], c.held);
    for (const char* key : c.counters) EXPECT_TRUE(state.contains(key)) << key;
    game.up(c.tool(view));
  }
}

// ---- fish cutting --------------------------------------------------------------------------

TEST_F(MealTest, TheKnifeGoesBackWhenDroppedShortAndChopsOnlyOnAMovingTouch) {
  FishCutting_View* view = open<FishCutting_View>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(
      until([&] { return view->Tool_Step == 0 && view->Knife->getNumberOfRunningActions() == 0; }, 4));
  const Vec2 tray = view->Knife->getPosition();
  game.down(tray);
  ASSERT_TRUE(view->Tool_Held);
  game.move({520, 500});
  game.up({520, 500});
  game.advance(0.55f);
  EXPECT_TRUE(view->Knife->isVisible());
  EXPECT_EQ(view->Knife->getTag(), -1);
  EXPECT_TRUE(until([&] { return view->Hand()->getHand()->getOpacity() > 0; }, 0.2f));

  // The tall knife is held by its middle: a finger just right of segment 1 at its height is not
  // yet on it; at the point the hint leads to, beside the segment's left end, it is.
  const Vec2 hintEnd = view->Segment(1)->getPosition() + Vec2(-50, 0);
  game.down(tray);
  game.move({view->Segment(1)->getBoundingBox().maxX() + 2, hintEnd.y});
  EXPECT_EQ(view->Knife->getTag(), -1);
  EXPECT_EQ(Activity_View::Center(view->Moving_Tool->getBoundingBox()), view->Moving_Tool->getPosition());
  // Onto segment 1: the knife stands on its point on the fish and can't be dragged again.
  game.move(hintEnd);
  EXPECT_EQ(view->Knife->getTag(), 1);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Moving_Tool->getPosition(), FishCutting_View::kKnifeRest[0]);
  EXPECT_FLOAT_EQ(view->Moving_Tool->getBoundingBox().minY(), FishCutting_View::kKnifeRest[0].y);
  game.up(hintEnd);
  game.down(tray);
  EXPECT_FALSE(view->Tool_Held);
  game.up(tray);
  game.advance(0.6f);
  // A touch that only begins on the knife does not chop; one that moves on it does.
  const Vec2 knife = Activity_View::Center(view->Moving_Tool->getBoundingBox());
  game.tap(knife);
  EXPECT_EQ(view->Cut_Index, 1);
  game.down(knife + Vec2(0, 200));
  game.move(knife);
  game.advance(0.45f);
  EXPECT_EQ(view->Cut_Index, 2);
  EXPECT_TRUE(view->Piece(1)->isVisible());
  EXPECT_FALSE(view->Piece(2)->isVisible());
  game.move(Activity_View::Center(view->Moving_Tool->getBoundingBox()));
  game.advance(0.45f);
  EXPECT_EQ(view->Cut_Index, 3);
  EXPECT_EQ(view->Knife->getTag(), 2);
  game.move(Activity_View::Center(view->Moving_Tool->getBoundingBox()));
  game.advance(0.25f);
  EXPECT_EQ(view->Cut_Index, 3) << "a third press does nothing";
  game.up(knife);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(view->Piece(n)->isVisible()) << n;
}

// ---- fish cooking --------------------------------------------------------------------------

TEST_F(MealTest, EachSeasoningOnlyInItsStepAndTheShakersLeaveForGood) {
  Fish_Making_View* view = open<Fish_Making_View>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(until([&] { return view->Tool_Step == 0 && view->Salt->getNumberOfRunningActions() == 0; }, 4));
  // Dropped short, the salt goes back and can be taken again.
  game.down(view->Salt->getPosition());
  ASSERT_TRUE(view->Tool_Held);
  game.move({560, 600});
  game.up({560, 600});
  game.advance(0.55f);
  EXPECT_TRUE(view->Salt->isVisible());
  // The shaker's bottom strip reaches the fish area.
  const Vec2 onFish{319, 230};
  game.down(view->Salt->getPosition());
  game.move(onFish);
  EXPECT_EQ(view->Salt->getTag(), 1);
  EXPECT_FALSE(view->Tool_Held);
  game.up(onFish);
  // While the shaker works, nothing can be taken.
  game.down({549, 155});
  EXPECT_FALSE(view->Tool_Held);
  game.up({549, 155});
  ASSERT_TRUE(until([&] { return view->Tool_Step == 1; }, 10));
  EXPECT_FALSE(view->Salt->isVisible()) << "the salt left with the dragged shaker";
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(view->Salt_Of(n)->getOpacity(), 255) << n;
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(view->Pepper_Of(n)->getOpacity(), 0) << n;
}

// ---- hand-overs ----------------------------------------------------------------------------

TEST(Meal_Handover, PiecesAndSeasoningArriveInTheNextScene) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  meal_test::Player play(game);
  play.toLevelThree();
  play.catchFish();
  play.cutFish();
  ASSERT_TRUE(play.ok()) << play.failure();
  FishCutting_View* cut = game.layerAs<FishCutting_View>();
  ASSERT_NE(cut, nullptr);
  play.wait(0.5f);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(cut->Piece(n)->isVisible()) << n;

  ASSERT_TRUE(
      play.until([&] { return game.layerAs<Fish_Making_View>() && !play.inTransition(); }, 8, "cooking"));
  Fish_Making_View* cook = game.layerAs<Fish_Making_View>();
  play.until([&] { return cook->Tool_Step == 0; }, 3, "the plate");
  play.wait(1.1f);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(cook->Piece(n)->isVisible()) << n;
    EXPECT_TRUE(cook->Fish_Plate->getBoundingBox().containsPoint(cook->Piece(n)->getPosition())) << n;
  }
  play.cookFish();
  ASSERT_TRUE(play.ok()) << play.failure();
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(cook->Salt_Of(n)->getOpacity(), 255) << n;
    EXPECT_EQ(cook->Pepper_Of(n)->getOpacity(), 255) << n;
  }

  ASSERT_TRUE(
      play.until([&] { return game.layerAs<Eating_View>() && !play.inTransition(); }, 8, "the table"));
  Eating_View* table = game.layerAs<Eating_View>();
  EXPECT_EQ(table->Fish_Left, 3);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(table->Plate_Piece(n)->isVisible()) << n;
}

// ---- the juice chain -----------------------------------------------------------------------

// A stand-in for the juice chain: a scene that pops itself after 3 s of running.
class Popping_Layer : public mew::Layer {
 public:
  bool init() override {
    if (!mew::Layer::init()) return false;
    scheduleOnce([](float) { mew::Director::instance().popScene(); }, 3.0f, "pop");
    return true;
  }
  static mew::RefPtr<mew::Scene> createScene() {
    auto scene = mew::Scene::create();
    scene->addChild(mew::createNode<Popping_Layer>().get());
    return scene;
  }
};

class EatingTest : public MealTest {
 protected:
  void SetUp() override {
    view = open<Eating_View>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(until([&] { return view->Tool_Step == 0 && view->Hand()->getHand()->getOpacity() > 0; }, 4));
  }
  // Jumps to the end of the first wipe: the fork, plate and towel leave, the chain follows.
  void finishFirstWipe() {
    view->Towel->setTag(2);
    view->Hide_All_Hints();
    view->Tool_Step = 1;
    view->Tool_Entry_Exit();
  }
  Eating_View* view = nullptr;
};

TEST_F(EatingTest, TheTableWaitsUnderThePushedChainAndGoesOnWithTheGlassWhenItPopsBack) {
  Eating_View::Juice_Chain_Scene = Popping_Layer::createScene;
  const size_t before = game.traceOf("sound").size();
  finishFirstWipe();
  ASSERT_TRUE(until([&] { return game.layerAs<Popping_Layer>() != nullptr; }, 2));
  EXPECT_EQ(view->Juice_Chain_Opens, 1);
  EXPECT_EQ(view->Tool_Step, 3);
  // Under the chain the table is paused: nothing enters, however long the chain takes.
  const Vec2 glass = view->Juice_Glass->getPosition();
  game.advance(2.5f);
  EXPECT_EQ(view->Juice_Glass->getPosition(), glass);
  EXPECT_EQ(view->Towel->getTag(), 2);
  ASSERT_TRUE(until([&] { return game.layerAs<Eating_View>() == view; }, 1)) << "the table is back";
  // The rest of the wait (1.5 s, of which the 0.5 s of the push's transition had passed), then
  // the return work: the glass and the towel come in.
  int ticks = 0;
  while (view->Juice_Glass->getNumberOfRunningActions() == 0 && ticks < 180) {
    game.advance(kTick);
    ++ticks;
  }
  EXPECT_NEAR(ticks / 60.0f, 1.0f, 0.05f);
  EXPECT_EQ(view->Towel->getTag(), -1);
  std::vector<std::string> sounds = game.traceOf("sound");
  EXPECT_TRUE(std::any_of(sounds.begin() + static_cast<long>(before), sounds.end(), [](const std::string& s) {
    return s.find("WKP_Chracter_Hungry.mp3") != std::string::npos;
  }));
  ASSERT_TRUE(until([&] { return view->Hand()->getHand()->getOpacity() > 0; }, 3));
  // The glass is drunk as usual and the next wipe follows; the chain is never opened again.
  meal_test::Player play(game);
  meal_test::Hint hint;
  ASSERT_TRUE(play.readHint(hint)) << play.failure();
  play.followHint(hint, 0.8f);
  ASSERT_TRUE(until([&] { return view->Tool_Step == 4; }, 4));
  EXPECT_EQ(view->Juice_Glass->getTag(), 1);
  EXPECT_FLOAT_EQ(view->Glass_Juice->getScale(), 0);
  game.advance(5);
  EXPECT_EQ(view->Juice_Chain_Opens, 1);
}

TEST_F(EatingTest, WithoutAChainSceneTheTableSaysSoAndGoesOnAtOnce) {
  Eating_View::Juice_Chain_Scene = nullptr;
  mew::test::LogCapture log;
  finishFirstWipe();
  ASSERT_TRUE(until([&] { return view->Juice_Glass->getNumberOfRunningActions() > 0; }, 3));
  EXPECT_EQ(log.count("no juice chain scene is set"), 1);
  EXPECT_EQ(game.layerAs<Eating_View>(), view);
  EXPECT_EQ(view->Tool_Step, 3);
  EXPECT_EQ(view->Juice_Chain_Opens, 1);
}

TEST_F(EatingTest, AForkLetGoShortPutsThePieceBackAndEachWipeTakesSeventeenRubs) {
  const Vec2 fork = view->Fork->getPosition();
  game.down(fork);
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_FALSE(view->Plate_Piece(3)->isVisible()) << "the third piece is taken first";
  game.move({150, 400});
  game.up({150, 400});
  game.advance(0.55f);
  EXPECT_TRUE(view->Plate_Piece(3)->isVisible());
  EXPECT_EQ(view->Fish_Left, 3);

  // Three bites (hand moves straight up to the mouth), then the wipe.
  for (int bite = 0; bite < 3; ++bite) {
    ASSERT_TRUE(until(
        [&] { return view->Tool_Step == 0 && !view->Tool_Held && view->Hand()->getHand()->getOpacity() > 0; },
        4));
    const Vec2 at = view->Fork->getPosition();
    game.down(at);
    for (int k = 1; k <= 30 && view->Tool_Held; ++k)
      game.move(at + (Eating_View::kMouthHint - at) * (k / 30.0f));
    EXPECT_FALSE(view->Tool_Held) << "bite " << bite;
    game.up(Eating_View::kMouthHint);
  }
  ASSERT_TRUE(
      until([&] { return view->Tool_Step == 1 && view->Towel->getNumberOfRunningActions() == 0; }, 4));
  EXPECT_EQ(view->Dirt_Level, 255);
  EXPECT_FLOAT_EQ(view->Mouth_Dirt_Alpha, 1);
  game.down(view->Towel->getPosition());
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_TRUE(view->Progress_Open());
  game.advance(0.6f);
  int rubs = 0;
  for (int i = 0; i < 400 && view->Tool_Held; ++i) {
    const int dirt = view->Dirt_Level;
    game.move({i % 2 ? 290.0f : 360.0f, 560});
    if (view->Dirt_Level < dirt) ++rubs;
    if (view->Tool_Held) {
      EXPECT_GT(view->Mouth_Dirt_Alpha, 0.6f);
    }
  }
  EXPECT_EQ(rubs, Eating_View::kRubs);
  EXPECT_EQ(view->Dirt_Level, 0);
  EXPECT_FLOAT_EQ(view->Mouth_Dirt_Alpha, 0);
  EXPECT_EQ(view->Towel->getTag(), 2);
  game.advance(0.15f);
  EXPECT_NEAR(view->Progress_Bar->getPercentage(), 100, 0.01) << "the last rub's fill ends at the top";
}

}  // namespace
