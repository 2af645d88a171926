// The clothes line (level 5, second scene) through the game harness: set-up, the baskets
// sliding in, the order rule, the drop test on every move, a lifted finger, the load change,
// the drying clock and its sounds, and walkthroughs that hang all ten clothes with drags only
// over a range of seeds and end in the ironing scene.
#include "scenes/wardrobe/ClothHange_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "automation/Dump.h"
#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;

constexpr float kTick = 1.0f / 60.0f;

// The id of the last play of `file` in the sound trace ("play <file> <id>"), "" when none.
std::string lastId(const std::vector<std::string>& sounds, const std::string& file) {
  std::string id;
  const std::string head = "play " + file + " ";
  for (const std::string& l : sounds)
    if (l.rfind(head, 0) == 0) id = l.substr(head.size());
  return id;
}

class ClothesLineTest : public ::testing::Test {
 protected:
  explicit ClothesLineTest(mew::test::GameHarness::Options options = {}) : game(options) {}

  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<ClothHange_View>(5);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  mew::Sprite* basketCloth(bool white, int n) const {
    return white ? view->White_Basket_Item(n) : view->Color_Basket_Item(n);
  }
  mew::Sprite* place(bool white, int n) const { return white ? view->White_Hang(n) : view->Color_Hang(n); }
  // Design point of basket cloth n, read from the running scene.
  Vec2 clothPoint(bool white, int n) const {
    mew::Sprite* c = basketCloth(white, n);
    return c->getParent()->convertToWorldSpace(c->getPosition());
  }
  // Design point of the place of cloth n on its line.
  Vec2 placePoint(bool white, int n) const {
    mew::Sprite* p = place(white, n);
    return p->getParent()->convertToWorldSpace(p->getPosition());
  }
  // Where the finger ends: the probe (its corner at the carried cloth's centre) then lies on
  // the place.
  Vec2 dropPoint(bool white, int n) const { return placePoint(white, n) - Vec2(20, 20); }
  // A child's drag: down on the cloth, along a straight line in small moves, up at the end;
  // once the cloth has been hung the finger lifts where it is.
  void dragCloth(Vec2 from, Vec2 to, bool lift = true) {
    game.down(from);
    const int steps = 24;
    Vec2 at = from;
    for (int i = 1; i <= steps && (view->Tool_Held || i == 1); ++i) {
      at = from + (to - from) * (float(i) / steps);
      game.move(at);
    }
    if (lift) game.up(at);
  }
  // Waits until the hint hand shows (the scene is ready for the next cloth).
  bool waitHint(float limit = 6) {
    for (float t = 0; t < limit; t += kTick) {
      if (CHV_Hand->getHand()->getOpacity() > 0) return true;
      game.advance(kTick);
    }
    return CHV_Hand->getHand()->getOpacity() > 0;
  }
  // Hangs all five clothes of a load, reading every point from the scene.
  void hangLoad(bool white) {
    for (int n = 1; n <= ClothHange_View::kClothCount; ++n) {
      ASSERT_TRUE(waitHint()) << (white ? "white " : "colour ") << n;
      dragCloth(clothPoint(white, n), dropPoint(white, n));
      ASSERT_TRUE(place(white, n)->isVisible()) << n;
      ASSERT_EQ(basketCloth(white, n)->getTag(), 1) << n;
    }
  }
  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  ClothHange_View* view = nullptr;
};

TEST_F(ClothesLineTest, SetUp) {
  open();
  EXPECT_EQ(game.sceneClass(), "ClothHange_View");
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(CHV_STN->getParent(), view);
  EXPECT_EQ(CHV_Hand->getParent(), view);
  EXPECT_GE(count(game.traceOf("host"), "ClothHange_View"), 1u);
  EXPECT_EQ(view->Tool_Step, -1);
  EXPECT_EQ(view->Background->getTextureFile(), "CHV_BG.png");

  EXPECT_TRUE(near(view->Color_Line->getPosition(), {320, 853}));
  EXPECT_TRUE(near(view->White_Line->getPosition(), {320, 623}));
  for (int w = 0; w < 2; ++w) {
    const bool white = w == 1;
    mew::Sprite* line = white ? view->White_Line : view->Color_Line;
    const auto& kids = line->getChildren();
    auto at = [&](mew::Node* x) {
      return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == x; }) -
             kids.begin();
    };
    for (int n = 1; n <= 5; ++n) {
      mew::Sprite* p = place(white, n);
      EXPECT_EQ(p->getParent(), line);
      EXPECT_FALSE(p->isVisible());
      EXPECT_FLOAT_EQ(p->getRotation(), -60);
      EXPECT_FLOAT_EQ(p->getScale(), 0.7f);
      // Clips come after every cloth, so they are drawn over them.
      EXPECT_LT(at(p), at(white ? view->White_Clip[0] : view->Color_Clip[0])) << n;
      EXPECT_EQ(basketCloth(white, n)->getTag(), -1);
      EXPECT_TRUE(basketCloth(white, n)->isVisible());
    }
  }
  // Cloth 1 is on top in its basket, the rim over all clothes.
  const auto& basket = view->Color_Basket->getChildren();
  EXPECT_EQ(basket.back().get(), view->Color_Basket_Rim);
  EXPECT_EQ(basket[basket.size() - 2].get(), view->Color_Basket_Item(1));

  EXPECT_TRUE(near(view->Color_Basket->getPosition(), {1308, 169}));
  EXPECT_TRUE(near(view->White_Basket->getPosition(), {1308, 169}));
  EXPECT_EQ(view->Dark_Screen->getOpacity(), 0);
  EXPECT_FALSE(view->Clock->isVisible());
  EXPECT_FLOAT_EQ(view->Hour_Hand->getRotation(), 90);
  ASSERT_NE(view->Progress_Back, nullptr);
  EXPECT_EQ(view->Progress_Back->getName(), "CLOSE");
  EXPECT_FALSE(view->Progress_Back->isVisible());

  // The clouds get their images after 0.5 s and drift.
  game.advance(0.6f);
  EXPECT_EQ(view->Cloud[0]->getTextureFile(), "MS_Cloud_1.png");
  EXPECT_EQ(view->Cloud[1]->getTextureFile(), "MS_Cloud_2.png");
  EXPECT_EQ(view->Cloud[2]->getTextureFile(), "MS_Cloud_1.png");
  EXPECT_EQ(view->Cloud[3]->getTextureFile(), "MS_Cloud_2.png");
  for (mew::Sprite* cloud : view->Cloud) {
    EXPECT_GE(cloud->getOpacity(), 150);
    EXPECT_LE(cloud->getOpacity(), 200);
    EXPECT_GE(cloud->getScale(), 0.4f);
    EXPECT_LT(cloud->getScale(), 0.6f);
    EXPECT_GT(cloud->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ClothesLineTest, SlidingBasketIgnoresTouches) {
  open();
  game.advance(1.5f);  // the basket is halfway in
  ASSERT_EQ(view->Tool_Step, 0);
  ASSERT_GT(view->Color_Basket->getNumberOfRunningActions(), 0u);
  game.down(clothPoint(false, 1));
  EXPECT_FALSE(view->Tool_Held);
  game.up(clothPoint(false, 1));
  game.advance(0.6f);
  EXPECT_TRUE(near(view->Color_Basket->getPosition(), {308, 169}));
  ASSERT_TRUE(waitHint());
  EXPECT_EQ(count(sounds(), "Tool_Exit.mp3"), 1u);
  // Cloth 1 has risen out of the basket.
  EXPECT_TRUE(near(view->Color_Basket_Item(1)->getPosition(),
                   ClothHange_View::kColorBasketPosition[0] + Vec2(0, 120)));
}

TEST_F(ClothesLineTest, OnlyTheNextClothCanBePickedUp) {
  open();
  game.advance(2.0f);
  ASSERT_TRUE(waitHint());
  dragCloth(clothPoint(false, 1), dropPoint(false, 1));
  ASSERT_EQ(view->Next_Color_Cloth, 2);
  ASSERT_TRUE(waitHint());
  // A point of cloth 3 that cloth 2 does not cover.
  mew::Sprite* three = basketCloth(false, 3);
  mew::Sprite* two = basketCloth(false, 2);
  Vec2 only3;
  bool found = false;
  for (float dx = -300; dx <= 300 && !found; dx += 4)
    for (float dy = -300; dy <= 300 && !found; dy += 4) {
      const Vec2 p = three->getPosition() + Vec2(dx, dy);
      if (three->getBoundingBox().containsPoint(p) && !two->getBoundingBox().containsPoint(p))
        only3 = p, found = true;
    }
  ASSERT_TRUE(found);
  game.down(view->Color_Basket->convertToWorldSpace(only3));
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_TRUE(three->isVisible());
  game.up(view->Color_Basket->convertToWorldSpace(only3));

  game.down(clothPoint(false, 2));
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_EQ(view->Held_Color_Cloth, 2);
  EXPECT_FALSE(two->isVisible());
  EXPECT_TRUE(place(false, 2)->isVisible());
  EXPECT_GT(place(false, 2)->getNumberOfRunningActions(), 0u);  // the place flashes
  EXPECT_EQ(view->Moving_Tool->getTextureFile(), "WMV_Color_Clean_Cloth_2.png");
  EXPECT_FLOAT_EQ(view->Moving_Tool->getScale(), Item_Scale - 0.2f);
  EXPECT_FLOAT_EQ(view->Moving_Tool->getRotation(), -60);
  EXPECT_FALSE(CHV_STN->getExitButton()->isVisible());
}

TEST_F(ClothesLineTest, ClothHangsOnItsOwnPlaceOnlyWhileTheFingerIsDown) {
  open();
  game.advance(2.0f);
  ASSERT_TRUE(waitHint());
  // Cloth 1 over cloth 5's place, far from its own: nothing.
  dragCloth(clothPoint(false, 1), dropPoint(false, 5), false);
  EXPECT_TRUE(view->Tool_Held);
  EXPECT_EQ(view->Next_Color_Cloth, 1);
  // On along the line to its own place: hung at once, the finger still down.
  const size_t pickups = count(sounds(), "item_pick_up.mp3");
  const Vec2 a = dropPoint(false, 5), b = dropPoint(false, 1);
  for (int i = 1; i <= 12 && view->Tool_Held; ++i) game.move(a + (b - a) * (i / 12.0f));
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Next_Color_Cloth, 2);
  EXPECT_EQ(count(sounds(), "item_pick_up.mp3"), pickups + 1);
  EXPECT_EQ(view->Color_Basket_Item(1)->getTag(), 1);
  EXPECT_FALSE(view->Color_Basket_Item(1)->isVisible());
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_TRUE(view->Color_Hang(1)->isVisible());
  EXPECT_FALSE(view->Color_Hang(5)->isVisible());
  EXPECT_EQ(view->Color_Hang(1)->getColor(), mew::Color3B::white());
  EXPECT_TRUE(CHV_STN->getExitButton()->isVisible());
  // It sways up to 10 degrees from its lean.
  game.advance(0.8f);
  const float r = view->Color_Hang(1)->getRotation();
  EXPECT_LT(r, -60.0f);
  EXPECT_GE(r, -70.01f);
  // The later lift does nothing; cloth 2 rises and the hint comes back.
  game.up(b);
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_EQ(view->Color_Basket_Item(1)->getTag(), 1);
  EXPECT_TRUE(waitHint());
  EXPECT_TRUE(near(view->Color_Basket_Item(2)->getPosition(),
                   ClothHange_View::kColorBasketPosition[1] + Vec2(0, 120)));
}

TEST_F(ClothesLineTest, LiftedFingerReturnsTheClothAndTheHintComesBack) {
  open();
  game.advance(2.0f);
  ASSERT_TRUE(waitHint());
  const Vec2 start = clothPoint(false, 1);
  dragCloth(start, {320, 500});
  EXPECT_FALSE(view->Tool_Held);
  EXPECT_FALSE(view->Color_Hang(1)->isVisible());
  EXPECT_EQ(view->Color_Basket_Item(1)->getTag(), -1);
  EXPECT_EQ(view->Color_Hang(1)->getNumberOfRunningActions(), 0u);
  // While the cloth flies back a touch on it is ignored.
  game.down(start);
  EXPECT_FALSE(view->Tool_Held);
  game.up(start);
  game.advance(0.4f);
  EXPECT_EQ(CHV_Hand->getHand()->getOpacity(), 0);
  EXPECT_FALSE(view->Color_Basket_Item(1)->isVisible());
  game.advance(0.15f);
  EXPECT_TRUE(view->Color_Basket_Item(1)->isVisible());
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_TRUE(waitHint(0.2f));
  EXPECT_EQ(view->Tool_Step, 0);
  // And it can be picked up again.
  game.down(start);
  EXPECT_TRUE(view->Tool_Held);
}

TEST_F(ClothesLineTest, PopupOpenIgnoresTouches) {
  open();
  game.advance(2.0f);
  ASSERT_TRUE(waitHint());
  PopupOpen = true;
  game.down(clothPoint(false, 1));
  EXPECT_FALSE(view->Tool_Held);
  game.up(clothPoint(false, 1));
  PopupOpen = false;
  game.down(clothPoint(false, 1));
  EXPECT_TRUE(view->Tool_Held);
}

TEST_F(ClothesLineTest, LoadChangeClockAndHandOverToIroning) {
  open();
  game.advance(2.0f);
  hangLoad(false);
  EXPECT_EQ(view->Next_Color_Cloth, 6);
  // The hang and the lift took two ticks; the next step comes 0.52 s after the hang.
  game.advance(0.45f);
  EXPECT_EQ(view->Tool_Step, 0);
  game.advance(0.06f);
  EXPECT_EQ(view->Tool_Step, 1);
  // No hint of the colour load any more; the white basket comes after 1.2 s.
  game.advance(1.0f);
  EXPECT_EQ(CHV_Hand->getHand()->getOpacity(), 0);
  EXPECT_EQ(count(sounds(), "Tool_Exit.mp3"), 1u);
  game.advance(0.3f);
  EXPECT_EQ(count(sounds(), "Tool_Exit.mp3"), 2u);
  hangLoad(true);
  EXPECT_EQ(view->Next_White_Cloth, 6);
  game.advance(0.53f);
  ASSERT_EQ(view->Tool_Step, 2);
  // The clock after 1.2 s, the screen darkening; 0.5 s later its sound starts with the hands.
  game.advance(1.25f);
  EXPECT_TRUE(view->Clock->isVisible());
  std::string tick;
  for (float t = 0; t < 1 && tick.empty(); t += kTick) {
    game.advance(kTick);
    tick = lastId(sounds(), "ClockSound.mp3");
  }
  ASSERT_FALSE(tick.empty());
  EXPECT_EQ(view->Dark_Screen->getOpacity(), 255);
  const float hourStart = view->Hour_Hand->getRotation();
  // The sound stops after the hands' 5 s; the alarm rings 0.1 s later (5.6 s after the clock).
  game.advance(4.9f);
  EXPECT_EQ(count(sounds(), "stop " + tick), 0u);
  game.advance(0.15f);
  EXPECT_NEAR(view->Hour_Hand->getRotation() - hourStart, 20, 0.5f);
  EXPECT_GE(count(sounds(), "stop " + tick), 1u);
  EXPECT_EQ(count(sounds(), "AlarmSound12.mp3"), 0u);
  game.advance(0.1f);
  EXPECT_EQ(count(sounds(), "AlarmSound12.mp3"), 1u);
  // During the clock no touch does anything.
  game.down(clothPoint(true, 1));
  EXPECT_FALSE(view->Tool_Held);
  game.up(clothPoint(true, 1));
  game.advance(2.0f);
  EXPECT_FALSE(view->Clock->isVisible());
  game.advance(2.8f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(count(sounds(), "AlarmSound12.mp3"), 1u);
  for (float t = 0; t < 3 && game.sceneClass() != "Iron_View"; t += kTick) game.advance(kTick);
  EXPECT_EQ(game.sceneClass(), "Iron_View");
}

TEST_F(ClothesLineTest, TheClockPulsesThroughItsWholeRunInADumpSampledOverTime) {
  open();
  game.advance(2.0f);
  view->Enter_Clock();
  // The clock's node in a dump: its x and y scale.
  auto clockScale = [] {
    const nlohmann::json dump = mew::automation::Dump::capture();
    for (const auto& n : dump["nodes"])
      if (n.value("file", "") == "WKP_Clock.png")
        return std::make_pair(n["scale"][0].get<float>(), n["scale"][1].get<float>());
    return std::make_pair(0.0f, 0.0f);
  };
  const float s = Item_Scale;
  game.advance(0.5f);  // scaled in
  EXPECT_NEAR(clockScale().first, s, 1e-3);
  // Every 0.2 s a squash (x up, y down by 0.03) and back, until Exit_Clock at 5.6 s.
  for (int pulse = 0; pulse < 25; ++pulse) {
    SCOPED_TRACE("pulse " + std::to_string(pulse + 1));
    game.advance(0.1f);
    auto [x, y] = clockScale();
    EXPECT_NEAR(x, s + 0.03f, 1e-3);
    EXPECT_NEAR(y, s - 0.03f, 1e-3);
    game.advance(0.1f);
    EXPECT_NEAR(clockScale().first, s, 1e-3);
  }
  game.advance(0.05f);  // 5.55 s: still pulsing
  EXPECT_NEAR(clockScale().first, s + 0.015f, 2e-3);
  game.advance(0.1f);  // 5.65 s: Exit_Clock stopped it
  const auto stopped = clockScale();
  game.advance(0.1f);
  EXPECT_EQ(clockScale(), stopped);
}

class ClothesLineWalkthrough : public ClothesLineTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  ClothesLineWalkthrough() : ClothesLineTest(options()) {}
  static mew::test::GameHarness::Options options() {
    mew::test::GameHarness::Options o;
    o.seed = GetParam();
    return o;
  }
};

// Ten clothes hung with drags only, every point read from the running scene, into ironing.
TEST_P(ClothesLineWalkthrough, TenClothesLeadToIroning) {
  open();
  hangLoad(false);
  hangLoad(true);
  for (float t = 0; t < 20 && game.sceneClass() != "Iron_View"; t += 0.1f) game.advance(0.1f);
  EXPECT_EQ(game.sceneClass(), "Iron_View");
  const auto s = sounds();
  EXPECT_EQ(count(s, "item_pick_up.mp3"), 10u);
  EXPECT_EQ(count(s, "Tap_Button.mp3"), 10u);
  EXPECT_EQ(count(s, "tool_particle.mp3"), 10u);
  EXPECT_EQ(count(s, "AlarmSound12.mp3"), 1u);
  EXPECT_EQ(count(s, "ClockSound.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClothesLineWalkthrough, ::testing::Values(1u, 2u, 7u, 42u, 1234u, 99991u));

}  // namespace
