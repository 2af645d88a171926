// The washing machine (level 5, first scene) through the game harness: set-up, the basket's
// entrance and the first hint, a cloth let go outside the drum, the cloth order of loading and
// unloading, the drawer while the door is still closing, the switch during the wash, the
// second load's images, touches while a popup is open, and walkthroughs that wash both loads
// with touches only and hand over to the clothes line.
#include "scenes/wardrobe/Washing_Machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

#if !__has_include("scenes/wardrobe/ClothHange_View.h")
#define MEW_NO_CLOTHES_LINE 1
#endif

using mew::Rect;
using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;

constexpr float kTick = 1.0f / 60.0f;

Vec2 centre(const Rect& r) { return {r.midX(), r.midY()}; }

mew::test::GameHarness::Options Seeded(uint32_t seed) {
  mew::test::GameHarness::Options o;
  o.seed = seed;
  return o;
}

class WasherTest : public ::testing::Test {
 protected:
  explicit WasherTest(uint32_t seed = 1) : game(Seeded(seed)) {}

  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Washing_Machine>(5);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // Design point of a point of the layer (where a finger touches it).
  Vec2 screenOf(Vec2 layerPoint) const { return view->convertToWorldSpace(layerPoint); }
  // A basket cloth's centre in the layer's space.
  Vec2 basketCloth(int k) const { return view->To_Scene(view->Basket, view->Basket_Item(k)->getPosition()); }
  // Advances until `ready` holds and nothing that gates touches moves; false after `limit`.
  template <class F>
  bool waitFor(F ready, float limit = 10) {
    for (float t = 0; t < limit; t += kTick) {
      if (ready() && view->Moving_Tool->getNumberOfRunningActions() == 0 &&
          view->Basket->getNumberOfRunningActions() == 0)
        return true;
      game.advance(kTick);
    }
    return false;
  }
  // Until the step's hint shows.
  bool waitStep(int step) {
    return waitFor([&] { return view->Tool_Step == step && WM_Hand->getHand()->getOpacity() == 255; });
  }
  void tapAt(Vec2 layerPoint) { game.tap(screenOf(layerPoint)); }
  void dragAt(Vec2 from, Vec2 to, float seconds = 0.5f) { game.drag(screenOf(from), screenOf(to), seconds); }

  // One load with touches only, from the closed door to the last clean cloth in the basket.
  void playLoad() {
    ASSERT_TRUE(waitStep(0));
    tapAt(centre(Washing_Machine::kDoorArea));
    for (int n = 5; n >= 1; --n) {
      ASSERT_TRUE(waitFor([&] {
        return view->Tool_Step == 1 && view->Cloth_Count == n &&
               view->Basket_Item(n)->getNumberOfRunningActions() == 0;
      })) << n;
      Vec2 from = basketCloth(n);
      ASSERT_TRUE(Washing_Machine::kBasketArea.containsPoint(from)) << n;
      dragAt(from, {345, 520});
      ASSERT_TRUE(view->Drum(n)->isVisible()) << n;
    }
    ASSERT_TRUE(waitFor([&] { return view->Door->getName() == "CLOSE" && view->Tool_Step == 2; }));
    tapAt(centre(Washing_Machine::kDrawerArea));
    ASSERT_EQ(view->Drawer->getName(), "OPEN");
    ASSERT_TRUE(
        waitFor([&] { return view->Tool_Step == 3 && view->Powder_Pack->getNumberOfRunningActions() == 0; }));
    dragAt(centre(view->Powder_Pack->getBoundingBox()), {234, 690});
    ASSERT_TRUE(waitStep(4));
    tapAt(centre(Washing_Machine::kSwitchArea));
    ASSERT_EQ(view->Switch->getName(), "ON");
    ASSERT_TRUE(waitStep(4));
    tapAt(centre(Washing_Machine::kSwitchArea));
    ASSERT_EQ(view->Switch->getName(), "OFF");
    for (int n = 1; n <= 5; ++n) {
      ASSERT_TRUE(waitFor([&] { return view->Tool_Step == 5 && view->Cloth_Count == n; })) << n;
      dragAt(centre(Washing_Machine::kDoorArea), {312, 170});
      ASSERT_TRUE(view->Basket_Item(n)->isVisible()) << n;
    }
  }

  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  Washing_Machine* view = nullptr;
};

TEST_F(WasherTest, SetUp) {
  open();
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(WM_STN->getParent(), view);
  EXPECT_EQ(WM_Hand->getParent(), view);
  EXPECT_GE(count(game.traceOf("host"), "Washing_Machine"), 1u);
  EXPECT_EQ(view->Progress_Back, nullptr);
  EXPECT_EQ(view->Tool_Step, -1);
  EXPECT_EQ(view->Background->getTextureFile(), "WMV_Bg.png");

  EXPECT_TRUE(near(view->Machine->getPosition(), {389, 325}));
  EXPECT_TRUE(near(view->Machine->getAnchorPoint(), {0.5f, 0}, 1e-4f));
  EXPECT_FLOAT_EQ(view->Machine->getScale(), Item_Scale);
  EXPECT_EQ(view->Door->getName(), "CLOSE");
  EXPECT_EQ(view->Drawer->getName(), "CLOSE");
  EXPECT_EQ(view->Switch->getName(), "OFF");
  EXPECT_FLOAT_EQ(view->Drawer_Powder->getScale(), 0);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(view->Drum(k)->isVisible()) << k;
    EXPECT_FLOAT_EQ(view->Drum(k)->getScale(), 0.5f);
    EXPECT_TRUE(near(view->Drum(k)->getPosition(), Washing_Machine::kDrumPosition[k - 1]));
    EXPECT_EQ(view->Cloth_Image[k - 1], "WMV_Color_Dirty_Cloth_" + std::to_string(k) + ".png");
    EXPECT_EQ(view->Basket_Item(k)->getTextureFile(), view->Cloth_Image[k - 1]);
  }
  EXPECT_EQ(view->Cloth_Count, 5);
  EXPECT_FALSE(view->Second_Load);
  EXPECT_FALSE(view->Basket->isVisible());
  EXPECT_TRUE(near(view->Basket->getPosition(), {-196, 136}));
  EXPECT_FALSE(view->Powder_Pack->isVisible());
  EXPECT_FLOAT_EQ(view->Powder_Pack->getScale(), Item_Scale - 0.15f);
  EXPECT_TRUE(near(view->Moving_Tool->getAnchorPoint(), {0.5f, 0}, 1e-4f));
  EXPECT_EQ(view->Moving_Tool->getLocalZOrder(), 2);
  EXPECT_EQ(view->Powder_Stream->getParent(), view->Moving_Tool);
  EXPECT_FALSE(view->Powder_Stream->isActive());

  // The art matches the hit areas: the drum clothes, drawer and switch sit on theirs.
  EXPECT_TRUE(
      Washing_Machine::kDoorArea.containsPoint(view->To_Scene(view->Machine, view->Drum(1)->getPosition())));
  Rect drawer = view->Drawer->getBoundingBox();
  EXPECT_TRUE(Washing_Machine::kDrawerArea.containsPoint(view->To_Scene(view->Machine, centre(drawer))));
  Rect knob = view->Switch->getBoundingBox();
  EXPECT_TRUE(Washing_Machine::kSwitchArea.containsPoint(view->To_Scene(view->Machine, centre(knob))));
}

TEST_F(WasherTest, BasketEntersAndTheDoorHintFollows) {
  open();
  game.advance(0.45f);
  EXPECT_EQ(count(sounds(), "Tool_Exit.mp3"), 0u);
  game.advance(0.1f);
  EXPECT_EQ(count(sounds(), "Tool_Exit.mp3"), 1u);
  EXPECT_TRUE(view->Basket->isVisible());
  game.advance(0.5f);
  EXPECT_TRUE(near(view->Basket->getPosition(), {304, 136}));
  EXPECT_EQ(view->Tool_Step, 0);
  mew::Sprite* hand = WM_Hand->getHand();
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_TRUE(near(hand->getPosition(), {369, 550}));
  EXPECT_FLOAT_EQ(hand->getRotation(), -45);

  // A tap beside the door does nothing; on it, the door opens and the top cloth rises.
  tapAt({200, 900});
  EXPECT_EQ(view->Door->getName(), "CLOSE");
  tapAt(centre(Washing_Machine::kDoorArea));
  EXPECT_EQ(view->Door->getName(), "OPEN");
  EXPECT_EQ(view->Door->getTextureFile(), "WMV_Door_Open.png");
  EXPECT_EQ(view->Tool_Step, 1);
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 1u);
  EXPECT_EQ(count(sounds(), "door_open.mp3"), 1u);
  game.advance(0.25f);
  EXPECT_NEAR(view->Basket_Item(5)->getPositionY(), Washing_Machine::kBasketPosition[4].y + 250, 0.5f);
  EXPECT_NEAR(view->Basket_Item(4)->getPositionY(), Washing_Machine::kBasketPosition[3].y, 0.5f);
}

TEST_F(WasherTest, ClothLetGoOutsideTheDrumFliesBackAndCanBePickedAgain) {
  open();
  ASSERT_TRUE(waitStep(0));
  tapAt(centre(Washing_Machine::kDoorArea));
  ASSERT_TRUE(waitFor([&] { return view->Basket_Item(5)->getNumberOfRunningActions() == 0; }));
  const Vec2 home = basketCloth(5);
  game.down(screenOf(home));
  EXPECT_TRUE(view->Tool_Held);
  EXPECT_FALSE(view->Basket_Item(5)->isVisible());
  EXPECT_EQ(view->Moving_Tool->getTextureFile(), "WMV_Color_Dirty_Cloth_5.png");
  // While dragging, the hand taps on the drum opening.
  EXPECT_TRUE(near(WM_Hand->getHand()->getPosition(), {369, 550}));
  game.move(screenOf({500, 400}));
  game.up(screenOf({500, 400}));
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Cloth_Count, 5);
  game.advance(0.25f);
  EXPECT_TRUE(near(view->Moving_Tool->getPosition(), home, 1));
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_TRUE(view->Basket_Item(5)->isVisible());
  // The loading hint came back at once (it waits 0.2 s, then strokes from the basket).
  EXPECT_EQ(WM_Hand->getHand()->getOpacity(), 255);
  // Picked up again and dropped into the drum.
  dragAt(home, {345, 520});
  EXPECT_TRUE(view->Drum(5)->isVisible());
  EXPECT_EQ(view->Cloth_Count, 4);
  EXPECT_EQ(count(sounds(), "Put_Sfx.mp3"), 1u);
}

TEST_F(WasherTest, ClothesKeepTheirOrderInAndOut) {
  open();
  ASSERT_TRUE(waitStep(0));
  tapAt(centre(Washing_Machine::kDoorArea));
  std::vector<int> counts;
  for (int n = 5; n >= 1; --n) {
    ASSERT_TRUE(waitFor([&] { return view->Basket_Item(n)->getNumberOfRunningActions() == 0; }));
    counts.push_back(view->Cloth_Count);
    dragAt(basketCloth(n), {345, 520});
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(view->Drum(k)->isVisible(), k >= n) << n << " " << k;
  }
  EXPECT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(view->Cloth_Count, 1);
  EXPECT_EQ(view->Tool_Step, 2);

  // The drawer does nothing while the door is still closing.
  tapAt(centre(Washing_Machine::kDrawerArea));
  EXPECT_EQ(view->Drawer->getName(), "CLOSE");
  EXPECT_EQ(view->Tool_Step, 2);
  game.advance(0.5f);
  EXPECT_EQ(view->Door->getName(), "CLOSE");
  EXPECT_EQ(count(sounds(), "door_close.mp3"), 1u);
  tapAt(centre(Washing_Machine::kDrawerArea));
  EXPECT_EQ(view->Drawer->getName(), "OPEN");
  EXPECT_EQ(view->Tool_Step, 3);

  // The pack can be picked only once it has slid in.
  tapAt(centre(view->Powder_Pack->getBoundingBox()));
  EXPECT_FALSE(view->Tool_Held);
  game.advance(0.55f);
  EXPECT_NEAR(view->Powder_Pack->getPositionX(), 83, 0.5f);
  dragAt(centre(view->Powder_Pack->getBoundingBox()), {234, 690});
  EXPECT_EQ(count(sounds(), "add_powder.mp3"), 0u);
  game.advance(0.35f);
  EXPECT_EQ(count(sounds(), "add_powder.mp3"), 1u);
  EXPECT_TRUE(view->Powder_Stream->isActive());
  EXPECT_FLOAT_EQ(view->Powder_Stream->getRotation(), 60);
  game.advance(1.6f);
  EXPECT_NEAR(view->Drawer_Powder->getScale(), 0.3f, 1e-3f);
  ASSERT_TRUE(waitFor([&] {
    return view->Tool_Step == 4 && view->Drawer->getName() == "CLOSE" &&
           view->Powder_Pack->getNumberOfRunningActions() == 0;
  }));
  EXPECT_EQ(WM_Hand->getHand()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(view->Drawer_Powder->getScale(), 0);
  EXPECT_FALSE(view->Powder_Pack->isVisible());

  // Washing: taps on the switch are ignored for 5 s.
  tapAt(centre(Washing_Machine::kSwitchArea));
  EXPECT_EQ(view->Switch->getName(), "ON");
  EXPECT_EQ(view->Light->getTextureFile(), "WMV_Light_ON.png");
  // The door, five clothes, the drawer and the pack, but not the switch.
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 8u);
  EXPECT_EQ(count(sounds(), "Washing_machine_cycle.mp3"), 1u);
  game.advance(2);
  tapAt(centre(Washing_Machine::kSwitchArea));
  EXPECT_EQ(view->Switch->getName(), "ON");
  EXPECT_NE(view->Drum(1)->getRotation(), 0);
  game.advance(2.9f);
  tapAt(centre(Washing_Machine::kSwitchArea));
  EXPECT_EQ(view->Switch->getName(), "ON");
  game.advance(0.2f);
  EXPECT_EQ(WM_Hand->getHand()->getOpacity(), 255);
  tapAt(centre(Washing_Machine::kSwitchArea));
  EXPECT_EQ(view->Switch->getName(), "OFF");
  EXPECT_EQ(view->Door->getName(), "OPEN");
  EXPECT_EQ(view->Tool_Step, 5);
  EXPECT_FLOAT_EQ(view->Machine->getScaleY(), Item_Scale);
  for (int k = 1; k <= 5; ++k) {
    const std::string clean = "WMV_Color_Clean_Cloth_" + std::to_string(k) + ".png";
    EXPECT_EQ(view->Drum(k)->getTextureFile(), clean);
    EXPECT_EQ(view->Basket_Item(k)->getTextureFile(), clean);
    EXPECT_NEAR(view->Basket_Item(k)->getPositionY(), Washing_Machine::kBasketPosition[k - 1].y, 0.5f) << k;
    EXPECT_EQ(view->Drum(k)->getNumberOfRunningActions(), 0u);
  }

  // Unloading: first drum cloth first.
  counts.clear();
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(waitFor([&] { return view->Tool_Step == 5; }));
    counts.push_back(view->Cloth_Count);
    dragAt(centre(Washing_Machine::kDoorArea), {312, 170});
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(view->Basket_Item(k)->isVisible(), k <= n) << n << " " << k;
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(view->Cloth_Count, 5);
  EXPECT_EQ(view->Door->getName(), "CLOSE");
  EXPECT_TRUE(view->Second_Load);
  EXPECT_EQ(view->Tool_Step, 0);
}

TEST_F(WasherTest, SecondLoadIsWhiteAndTheSceneHandsOverToTheClothesLine) {
#ifdef MEW_NO_CLOTHES_LINE
  GTEST_SKIP() << "the clothes line scene is not in this tree";
#endif
  open();
  playLoad();
  if (HasFatalFailure()) return;
  // The basket leaves and comes back with the white clothes.
  game.advance(0.6f);
  EXPECT_FALSE(view->Basket->isVisible());
  game.advance(0.5f);
  EXPECT_TRUE(view->Basket->isVisible());
  EXPECT_EQ(view->Basket->getTextureFile(), "WMV_Back_Basket_2.png");
  EXPECT_EQ(view->Basket_Rim->getTextureFile(), "WMV_Up_Basket_2.png");
  for (int k = 1; k <= 5; ++k) {
    const std::string white = "WMV_White_Dirty_Cloth_" + std::to_string(k) + ".png";
    EXPECT_EQ(view->Basket_Item(k)->getTextureFile(), white);
    EXPECT_EQ(view->Drum(k)->getTextureFile(), white);
    EXPECT_FLOAT_EQ(view->Drum(k)->getScale(), 0.7f);
  }
  playLoad();
  if (HasFatalFailure()) return;
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(view->Basket_Item(k)->getTextureFile(), "WMV_White_Clean_Cloth_" + std::to_string(k) + ".png");
  EXPECT_EQ(view->Tool_Step, 6);
  game.advance(2.9f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 0u);
  game.advance(0.4f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(game.sceneClass(), "Washing_Machine");
  game.advance(2.5f);
  EXPECT_EQ(game.sceneClass(), "ClothHange_View");
  EXPECT_EQ(count(game.traceOf("scene"), "replace ClothHange_View"), 1u);
  // Not the end of the level: no level-complete popup.
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 0u);
}

TEST_F(WasherTest, TouchesWaitWhileAPopupIsOpen) {
  open();
  ASSERT_TRUE(waitStep(0));
  PopupOpen = true;
  tapAt(centre(Washing_Machine::kDoorArea));
  EXPECT_EQ(view->Door->getName(), "CLOSE");
  PopupOpen = false;
  tapAt(centre(Washing_Machine::kDoorArea));
  EXPECT_EQ(view->Door->getName(), "OPEN");
}

// The scene draws nothing at random; the same touches win it whatever the seed.
class WasherSeedTest : public WasherTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  WasherSeedTest() : WasherTest(GetParam()) {}
};

TEST_P(WasherSeedTest, TwoLoadsWithTouchesOnly) {
#ifdef MEW_NO_CLOTHES_LINE
  GTEST_SKIP() << "the clothes line scene is not in this tree";
#endif
  open();
  playLoad();
  if (HasFatalFailure()) return;
  playLoad();
  if (HasFatalFailure()) return;
  game.advance(6);
  EXPECT_EQ(game.sceneClass(), "ClothHange_View");
  auto s = sounds();
  EXPECT_EQ(count(s, "Put_Sfx.mp3"), 20u);
  EXPECT_EQ(count(s, "add_powder.mp3"), 2u);
  EXPECT_EQ(count(s, "door_open.mp3"), 6u);  // per load: the door twice, the drawer once
  EXPECT_EQ(count(s, "Machine_ON_OFF.mp3"), 4u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WasherSeedTest, ::testing::Values(1u, 7u, 2026u));

}  // namespace
