// The rat-catching mini-game (level 9) through the game harness: set-up, the tray's entrance
// and the hint, the rat cycle and its random holes, the taps that must do nothing, one strike
// in detail, the end after seven catches, and walkthroughs that win the game with taps only
// over a range of seeds and end in the level-complete popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/minigames/Rat_Catching_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;

constexpr float kTick = 1.0f / 60.0f;

class RatTest : public ::testing::Test {
 protected:
  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Rat_Catching_View>(9);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // The number (1 to 6) of the rat that is up and may be hit, 0 when none is.
  int upRat() const {
    for (int k = 1; k <= Rat_Catching_View::kRatCount; ++k)
      if (view->Rat(k)->getTag() == 1 && view->Rat(k)->isVisible()) return k;
    return 0;
  }
  // Rats that run a cycle or a sinking (the others rest on the empty-hole frame or hidden).
  int activeRats() const {
    int n = 0;
    for (int k = 1; k <= Rat_Catching_View::kRatCount; ++k)
      if (view->Rat(k)->getNumberOfRunningActions() > 0) ++n;
    return n;
  }
  // Design point of a node's layer position (where a finger touches it).
  Vec2 screenOf(Vec2 layerPoint) const { return view->convertToWorldSpace(layerPoint); }
  // A tap on the head of rat k.
  void tapRat(int k) { game.tap(screenOf(view->Rat(k)->getPosition() + Vec2(0, 40))); }
  // Advances until a rat is up and the hammer is on its tray; false after `limit` seconds.
  int waitForTarget(float limit = 10) {
    for (float t = 0; t < limit; t += kTick) {
      int k = upRat();
      if (k && view->Tray_Hammer->getNumberOfRunningActions() == 0 &&
          view->Swing_Hammer->getNumberOfRunningActions() == 0)
        return k;
      game.advance(kTick);
    }
    return 0;
  }
  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  Rat_Catching_View* view = nullptr;
};

TEST_F(RatTest, SetUp) {
  open();
  EXPECT_EQ(game.sceneClass(), "Rat_Catching_View");
  EXPECT_EQ(Direction, 2);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(RCV_STN->getParent(), view);
  EXPECT_EQ(RCV_Hand->getParent(), view);
  EXPECT_EQ(RCV_STN->getLocalZOrder(), 3);
  EXPECT_EQ(RCV_Hand->getLocalZOrder(), 3);
  EXPECT_GE(count(game.traceOf("host"), "Rat_Catching_View"), 1u);
  EXPECT_EQ(view->Progress_Back, nullptr);

  EXPECT_EQ(view->Background->getTextureFile(), "Rat_Catch_Bg.png");
  EXPECT_TRUE(near(view->Counter_Board->getPosition(), {320, Max_Gap_HEIGHT + 940}));
  EXPECT_FLOAT_EQ(view->Counter_Board->getScale(), Item_Scale + 0.2f);
  EXPECT_EQ(view->Counter_Text->getString(), "0/7");
  EXPECT_EQ(view->Counter_Text->getParent(), view->Counter_Board);
  mew::Size board = view->Counter_Board->getContentSize();
  EXPECT_TRUE(near(view->Counter_Text->getPosition(), {board.width / 2 + 35, board.height / 2 + 5}));

  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(near(view->Rat(k)->getPosition(), Rat_Catching_View::kHole[k - 1])) << k;
    EXPECT_FLOAT_EQ(view->Rat(k)->getScale(), Item_Scale);
    EXPECT_EQ(view->Rat(k)->getTag(), -1);
  }
  // Exactly one rat runs its cycle from the first frame: the one drawn first.
  EXPECT_EQ(activeRats(), 1);
  EXPECT_GT(view->Rat(view->Rat_Index)->getNumberOfRunningActions(), 0u);

  EXPECT_FALSE(view->Smash_Effect->isVisible());
  EXPECT_TRUE(near(view->Smash_Effect->getPosition(), {849, 7}));
  EXPECT_EQ(view->Smash_Effect->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(view->Smash_Effect->getTimeScale(), 2);
  EXPECT_EQ(view->Smash_Effect->getCurrentAnimationName(0), "smash_hammer_Animation");
  EXPECT_TRUE(near(view->Plate->getPosition(), {-400, 650}));
  EXPECT_TRUE(near(view->Tray_Hammer->getPosition(), {-300, 690}));
  EXPECT_FALSE(view->Swing_Hammer->isVisible());
  EXPECT_EQ(view->Swing_Hammer->getLocalZOrder(), 4);
  EXPECT_EQ(view->Catch_Count, 0);

  // No step machine: the step counter never moves.
  game.advance(3);
  EXPECT_EQ(view->Tool_Step, -1);
}

TEST_F(RatTest, TrayEntersAndTheArrowPointsAtTheFirstRatOnce) {
  open();
  const int first = view->Rat_Index;
  game.advance(0.45f);
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 0u);
  game.advance(0.1f);
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 1u);
  game.advance(0.5f);  // 1.05 s: tray at rest, hint up
  EXPECT_TRUE(near(view->Plate->getPosition(), {100, 650}));
  EXPECT_TRUE(near(view->Tray_Hammer->getPosition(), {200, 690}));
  mew::Sprite* arrow = RCV_Hand->getArrow();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
  EXPECT_NEAR(arrow->getPosition().x, view->Rat(first)->getPosition().x, 0.5f);
  EXPECT_NEAR(arrow->getPosition().y, view->Rat(first)->getPosition().y + 100, 11.0f);  // bobbing
  // The first rat starts down at 2.1 s and takes the arrow with it; it never comes back.
  game.advance(1.1f);
  EXPECT_FALSE(arrow->isVisible());
  game.advance(6);
  EXPECT_FALSE(arrow->isVisible());
}

TEST_F(RatTest, OneCycleRisesStaysAndSinks) {
  open();
  mew::Sprite* rat = view->Rat(view->Rat_Index);
  struct Probe {
    float at;  // seconds since the scene's first frame
    int tag;
    bool visible;
    const char* image;
  };
  const Probe probes[] = {
      {0.05f, -1, true, "Rat_Catch_Anim_6.png"}, {0.55f, -1, true, "Rat_Catch_Anim_1.png"},
      {0.65f, 1, true, "Rat_Catch_Anim_1.png"},  {2.05f, 1, true, "Rat_Catch_Anim_1.png"},
      {2.15f, -1, true, "Rat_Catch_Anim_2.png"}, {2.65f, -1, true, "Rat_Catch_Anim_7.png"},
  };
  float now = 0;
  for (const Probe& p : probes) {
    game.advance(p.at - now);
    now = p.at;
    EXPECT_EQ(rat->getTag(), p.tag) << p.at;
    EXPECT_EQ(rat->isVisible(), p.visible) << p.at;
    EXPECT_EQ(rat->getTextureFile(), p.image) << p.at;
  }
  // At 2.7 s the cycle is over and the next one runs at once (it may be the same hole).
  game.advance(0.1f);
  EXPECT_EQ(activeRats(), 1);
  EXPECT_EQ(view->Rat(view->Rat_Index)->getTextureFile(), "Rat_Catch_Anim_6.png");
}

TEST_F(RatTest, HolesComeFromTheArc4randomSourceAndMayRepeat) {
  ASSERT_TRUE(game.started()) << game.error();
  std::vector<int> expected;
  mew::seedArc4random(77);
  for (int i = 0; i < 40; ++i) expected.push_back(int(mew::arc4random() % 6) + 1);
  mew::seedArc4random(77);
  open();
  std::vector<int> seen{view->Rat_Index};
  while (seen.size() < expected.size()) {
    game.advance(2.7f);
    seen.push_back(view->Rat_Index);
    ASSERT_EQ(activeRats(), 1) << "cycle " << seen.size();
  }
  EXPECT_EQ(seen, expected);
  bool repeat = false;
  for (size_t i = 1; i < seen.size(); ++i) repeat = repeat || seen[i] == seen[i - 1];
  EXPECT_TRUE(repeat) << "seed 77 gives a hole twice in a row within 40 draws";
  for (int k = 1; k <= 6; ++k) EXPECT_NE(std::find(seen.begin(), seen.end(), k), seen.end()) << k;
}

TEST_F(RatTest, TapsThatCatchNothing) {
  open();
  const int first = view->Rat_Index;
  struct Case {
    const char* what;
    float wait;                    // advance before the tap
    std::function<Vec2()> where;   // design point
    std::function<void()> before;  // set-up
  };
  auto onFirst = [&] { return screenOf(view->Rat(first)->getPosition()); };
  const Case cases[] = {
      {"rising rat (first 0.6 s)", 0.2f, onFirst, nullptr},
      {"rat up while the tray still moves in", 0.6f, onFirst, nullptr},  // 0.8 s
      {"beside the rat", 0.3f, [&] { return screenOf(view->Rat(first)->getPosition() + Vec2(0, 160)); },
       nullptr},
      {"popup open", 0.0f, onFirst, [] { PopupOpen = true; }},
  };
  for (const Case& c : cases) {
    game.advance(c.wait);
    if (c.before) c.before();
    game.tap(c.where());
    PopupOpen = false;
    EXPECT_EQ(view->Catch_Count, 0) << c.what;
    EXPECT_FALSE(view->Swing_Hammer->isVisible()) << c.what;
    EXPECT_EQ(count(sounds(), "HammerTap.mp3"), 0u) << c.what;
  }
  ASSERT_EQ(view->Rat(first)->getTag(), 1);  // still up: the next tap catches it
  game.tap(onFirst());
  EXPECT_EQ(view->Catch_Count, 1);
}

TEST_F(RatTest, OneStrike) {
  open();
  int k = waitForTarget();
  ASSERT_NE(k, 0);
  mew::Sprite* rat = view->Rat(k);
  const Vec2 at = rat->getPosition();
  const size_t sounds_before = sounds().size();
  tapRat(k);  // two ticks: the hit is one tick old
  EXPECT_EQ(view->Catch_Count, 1);
  EXPECT_EQ(rat->getTag(), 2);
  EXPECT_FALSE(view->Tray_Hammer->isVisible());
  EXPECT_TRUE(view->Swing_Hammer->isVisible());
  EXPECT_TRUE(near(view->Smash_Effect->getPosition(), at - Vec2(0, 120)));
  EXPECT_FALSE(view->Smash_Effect->isVisible());
  EXPECT_EQ(view->Counter_Text->getString(), "0/7");  // shown when the strike ends

  // Taps during the strike do nothing, even on the rat.
  game.advance(0.3f);
  tapRat(k);
  EXPECT_EQ(view->Catch_Count, 1);

  game.advance(0.3f);  // ~0.63 s: the ring shows with its sound; the rat shows frame 3
  EXPECT_TRUE(view->Smash_Effect->isVisible());
  EXPECT_EQ(rat->getTextureFile(), "Rat_Catch_Anim_3.png");
  game.advance(0.6f);
  EXPECT_EQ(rat->getTextureFile(), "Rat_Catch_Anim_4.png");
  game.advance(0.6f);
  EXPECT_EQ(rat->getTextureFile(), "Rat_Catch_Anim_5.png");
  game.advance(0.65f);  // ~2.25 s: the strike is over
  EXPECT_FALSE(view->Smash_Effect->isVisible());
  EXPECT_NEAR(view->Smash_Effect->getPosition().y, at.y - 120 - 60, 0.5f);
  EXPECT_EQ(view->Counter_Text->getString(), "1/7");
  EXPECT_FALSE(rat->isVisible());
  game.advance(0.2f);  // ~2.45 s: the hammer is back on its tray
  EXPECT_FALSE(view->Swing_Hammer->isVisible());
  EXPECT_TRUE(view->Tray_Hammer->isVisible());
  EXPECT_EQ(activeRats(), 1);  // the hit rat still waits out its last 0.5 s
  game.advance(0.2f);          // ~2.65 s: the next rat has started
  EXPECT_EQ(activeRats(), 1);
  EXPECT_EQ(view->Rat(view->Rat_Index)->getTag(), -1);
  EXPECT_EQ(view->Sink_Frame, 6);

  const std::vector<std::string> all = sounds();
  std::vector<std::string> after(all.begin() + long(sounds_before), all.end());
  EXPECT_EQ(count(after, "Rat_Hammer_Action.mp3"), 1u);
  EXPECT_EQ(count(after, "HammerTap.mp3"), 3u);
  EXPECT_EQ(count(after, "tool_particle.mp3"), 1u);
}

TEST_F(RatTest, SevenCatchesEndTheGame) {
  open();
  for (int i = 1; i <= 7; ++i) {
    int k = waitForTarget();
    ASSERT_NE(k, 0) << "catch " << i;
    tapRat(k);
    ASSERT_EQ(view->Catch_Count, i);
    if (i < 7) {
      EXPECT_EQ(view->Counter_Text->getString(), std::to_string(i - 1) + "/7");
    }
  }
  game.advance(2.25f);  // the seventh strike is over
  EXPECT_EQ(view->Counter_Text->getString(), "7/7");
  EXPECT_EQ(count(sounds(), "PanelOut.mp3"), 1u);
  game.advance(0.8f);
  EXPECT_FALSE(view->Plate->isVisible());
  EXPECT_FALSE(view->Tray_Hammer->isVisible());
  EXPECT_TRUE(near(view->Plate->getPosition(), {-400, 650}));
  EXPECT_TRUE(near(view->Tray_Hammer->getPosition(), {-300, 690}));
  // No new rat appears.
  game.advance(1.0f);  // ~4.05 s after the hit
  EXPECT_EQ(activeRats(), 0);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 0u) << "View_Done runs 2 s after the strike";
  game.advance(0.5f);  // View_Done at ~4.2 s, its burst 0.2 s later
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(RCV_STN->getLevelCompleteOpen(), 0);
  game.advance(2.0f);  // the popup opens 2 s after View_Done
  EXPECT_EQ(RCV_STN->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  EXPECT_EQ(activeRats(), 0);
  EXPECT_EQ(view->Catch_Count, 7);
}

// The whole level as a player reaches it: routed from its level number, won with taps on the
// rats the running scene shows, over a range of seeds.
class RatWalkthrough : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RatWalkthrough, WinsWithTapsAndEndsInTheLevelCompletePopup) {
  mew::test::GameHarness::Options options;
  options.seed = GetParam();
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  Selected_Level = 9;
  Replace_Level();
  game.advance(0.6f);
  auto* view = game.layerAs<Rat_Catching_View>();
  ASSERT_NE(view, nullptr) << game.sceneClass();

  std::vector<int> holes;
  int taps = 0;
  for (float t = 0; t < 120 && !(RCV_STN && RCV_STN->getLevelCompleteOpen()); t += kTick) {
    for (int k = 1; k <= 6 && view->Catch_Count < 7; ++k) {
      mew::Sprite* rat = view->Rat(k);
      if (rat->getTag() != 1 || !rat->isVisible() || view->Tray_Hammer->getNumberOfRunningActions() ||
          view->Swing_Hammer->getNumberOfRunningActions())
        continue;
      int before = view->Catch_Count;
      game.tap(view->convertToWorldSpace(rat->getPosition() + Vec2(0, 40)));
      ++taps;
      ASSERT_EQ(view->Catch_Count, before + 1) << "a tap on the head of an up rat catches it";
      holes.push_back(k);
    }
    game.advance(kTick);
  }
  ASSERT_EQ(RCV_STN->getLevelCompleteOpen(), 1) << "seed " << GetParam();
  EXPECT_EQ(taps, 7);
  EXPECT_EQ(view->Counter_Text->getString(), "7/7");
  std::vector<std::string> s = game.traceOf("sound");
  EXPECT_EQ(count(s, "HammerTap.mp3"), 21u);
  EXPECT_EQ(count(s, "Rat_Hammer_Action.mp3"), 7u);
  EXPECT_EQ(count(s, "View_Done_Particle.mp3"), 1u);
  EXPECT_GE(count(game.traceOf("scene"), "Rat_Catching_View"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RatWalkthrough, ::testing::Range(1u, 13u));

}  // namespace
