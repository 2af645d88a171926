// The main screen: its outfit, clouds, entrance, the kitten's idle loop with the voice
// cool-down, the three buttons and the touch rules around them.
#include "screens/MainScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"

namespace {

using mew::test::Harness;
using screens_test::all;
using screens_test::Answers;
using screens_test::first;
using screens_test::Game;

// The game right after the loading screen has faded to the main screen (at about 9 s).
class MainScreenTest : public ::testing::Test {
 protected:
  // Leaves the game at the moment the main screen takes over, with the clock read into entered. An
  // interstitial that is ready keeps the wait short: the first poll comes at 3 s, the fast fill
  // takes 5 s and the fade 1 s.
  void SetUp() override {
    ASSERT_TRUE(game->started()) << game->error();
    game->advance(8.0f);
    // Single ticks keep entered within one tick of the real change of scene. The limit of 20 s
    // ends the loop when the main screen never comes, and the assertion below then reports the
    // scene that is showing.
    while (!game->layerAs<MainScreen>() && mew::Director::instance().getTotalTime() < 20)
      game->advance(1.0f / 60);
    screen = game->layerAs<MainScreen>();
    ASSERT_NE(screen, nullptr) << game->sceneClass();
    entered = mew::Director::instance().getTotalTime();
  }
  // Seconds since the main screen became the running scene (its init ran 1 s before, at the
  // start of the fade).
  double sinceInit() const { return mew::Director::instance().getTotalTime() - entered + 1.0; }
  // Targets are absolute, so the checks of one test do not add up their errors. Right after SetUp
  // sinceInit() is 1.0, and a target of 2.05 advances 1.05 s. Targets within a test must rise, or
  // the step would be negative.
  void advanceToSinceInit(double t) { game->advance(static_cast<float>(t - sinceInit())); }
  void tap(const mew::Node* node) { game->tap(Harness::centerOf(node)); }
  // A slot that does not exist gives -1, which equals neither 0 nor 1, so a misspelt name fails
  // instead of passing as hidden.
  float slotAlpha(const std::string& name) {
    mew::Slot* slot = screen->getKitten()->findSlot(name);
    return slot ? slot->color.a : -1.0f;
  }

  Game game{Answers{{"interstitial", "YES"}}};
  MainScreen* screen = nullptr;
  double entered = 0;
};

TEST_F(MainScreenTest, SetsItsGlobalsAndDressesTheKittenInItsOutfit) {
  EXPECT_EQ(Selected_Level, -1);
  EXPECT_EQ(Direction, 2);
  EXPECT_FALSE(BANNER_AD_HIDE);
  // MS_STN is how code outside the screen reaches this panel; the panel's own tests take it from
  // there.
  EXPECT_EQ(MS_STN, screen->getPanel());
  EXPECT_EQ(screen->getPanel()->getLocalZOrder(), 3);
  EXPECT_TRUE(first(*game, "host Screen_View_Name MainScreen"));
  EXPECT_TRUE(first(*game, "volume music 0.05")) << "overrides the panel's 0.02";

  mew::SkeletonAnimation* kitten = screen->getKitten();
  ASSERT_TRUE(kitten->isValid());
  EXPECT_EQ(kitten->getPosition(), mew::Vec2(302, 108));
  EXPECT_FLOAT_EQ(kitten->getScale(), 0.4f);
  // The list mixes care items with neighbours of the worn pieces, such as Top_8 beside Top_9, so a
  // choice that is off by one shows up here.
  for (const char* hidden : {"Nose_Dirt", "Injury_1", "Injury_3", "Mouth_Dirt", "Dirty_Diaper",
                             "Inner_Diaper", "Shampoo_Liquid", "Default_Bottom", "New_Diaper", "Specs_1",
                             "Specs_10", "Cap_1", "Top_8", "Bottom_9", "R_Shoes_4", "L_Sleeve_10"}) {
    EXPECT_FLOAT_EQ(slotAlpha(hidden), 0) << hidden;
  }
  for (const char* worn :
       {"Cap_10", "Necklace_6", "Top_9", "Bottom_8", "R_Shoes_5", "L_Shoes_5", "L_Sleeve_9", "R_Sleeve_9"}) {
    EXPECT_FLOAT_EQ(slotAlpha(worn), 1) << worn;
  }

  for (int i = 0; i < MainScreen::kCloudCount; ++i) {
    mew::Sprite* cloud = screen->getCloud(i);
    EXPECT_EQ(cloud->getTextureFile(), i % 2 == 0 ? "MS_Cloud_1.png" : "MS_Cloud_2.png");
    // Opacity may reach both ends of its range, while the scale below must stay under 0.6.
    EXPECT_GE(cloud->getOpacity(), 150);
    EXPECT_LE(cloud->getOpacity(), 200);
    EXPECT_GE(cloud->getScale(), 0.4f);
    EXPECT_LT(cloud->getScale(), 0.6f);
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 1) << "drifting";
  }
}

TEST_F(MainScreenTest, CloudsDriftRightAndComeBackOnTheirOwnPaths) {
  mew::Sprite* cloud = screen->getCloud(0);
  float x0 = cloud->getPositionX();
  game->advance(5.0f);
  EXPECT_GT(cloud->getPositionX(), x0);
  // Travel takes at most 50 s to x >= 1500; then the cloud restarts left of the screen.
  bool restarted = false;
  float previous = cloud->getPositionX();
  // 3600 ticks are 60 s, longer than the 50 s a crossing may take, so a cloud that never restarts
  // ends the loop with restarted still false.
  for (int i = 0; i < 60 * 60 && !restarted; ++i) {
    game->advance(1.0f / 60);
    // The drift goes right, so a fall of more than 500 points within one tick can only be the jump
    // back to the start.
    if (cloud->getPositionX() < previous - 500) restarted = true;
    previous = cloud->getPositionX();
  }
  ASSERT_TRUE(restarted);
  EXPECT_LE(cloud->getPositionX(), -100 + 30);
  EXPECT_GE(cloud->getPositionY(), 600);
  EXPECT_LE(cloud->getPositionY(), 1100);
}

TEST_F(MainScreenTest, EntranceDropsTheTitleAndGrowsTheButtonsInTurn) {
  // The main screen becomes the running scene 1 s after its init, when the entrance starts.
  EXPECT_TRUE(first(*game, "host ShowAlertAD")) << "overlay ad at the entrance";
  advanceToSinceInit(2.05);
  EXPECT_TRUE(screen->getTitle()->isVisible());
  EXPECT_NEAR(screen->getTitle()->getPositionY(), 800, 1.0) << "dropped 1000 points";
  // The entrance starts at 1.0 on this clock, so the play button begins to grow at 2.5. At 2.45 it
  // must still be at zero, and at 3.05 it has had its half second to reach 0.65.
  advanceToSinceInit(2.45);
  EXPECT_FLOAT_EQ(screen->getPlayButton()->getScale(), 0) << "grows from 1.5 s after the entrance";
  advanceToSinceInit(3.05);
  EXPECT_NEAR(screen->getPlayButton()->getScale(), 0.65f, 0.01);
  advanceToSinceInit(3.5);
  EXPECT_NEAR(screen->getPrivacyButton()->getScale(), Item_Scale, 0.01);
  advanceToSinceInit(3.6);
  EXPECT_NEAR(screen->getMoreButton()->getScale(), Item_Scale, 0.01);
  // One sound for each of the three buttons, counted over the whole trace, so a second run of the
  // entrance would fail here.
  EXPECT_EQ(all(*game, "sound play Button_Scale.mp3").size(), 3u);
}

TEST_F(MainScreenTest, TouchesDoNothingForThreeSecondsThenPlayLeavesOnce) {
  advanceToSinceInit(2.9);
  EXPECT_FALSE(screen->isTouchEnabled());
  // This tap lands before touch comes on; the tag still at -1 shows that the button did not take
  // it.
  tap(screen->getPlayButton());
  EXPECT_EQ(screen->getPlayButton()->getTag(), -1);
  advanceToSinceInit(3.6);
  EXPECT_TRUE(screen->isTouchEnabled());

  tap(screen->getPlayButton());
  EXPECT_EQ(screen->getPlayButton()->getTag(), 1);
  EXPECT_TRUE(screen->getPlayParticles()->isActive());
  EXPECT_TRUE(first(*game, "sound play Sparkle.mp3"));
  EXPECT_FALSE(screen->isTouchEnabled()) << "stays off: the screen is left";
  EXPECT_FALSE(screen->getPanel()->getIconPlaceholder()->isVisible());
  // Set to 0.6, then down to 0.55 over 0.15 s (the tap itself took two ticks of it).
  EXPECT_LT(screen->getPlayButton()->getScale(), 0.6f);
  // Two ticks are 0.033 s of the 0.15 s, so at a steady rate the scale is about 0.6 - 0.05 * 0.033
  // / 0.15 = 0.589, between the two bounds.
  EXPECT_GT(screen->getPlayButton()->getScale(), 0.58f);
  game->advance(0.12f);
  EXPECT_NEAR(screen->getPlayButton()->getScale(), 0.55f, 0.005);
  // A long wait gives a repeated action time to show; the sound count must still be one.
  game->advance(5.0f);
  EXPECT_EQ(all(*game, "sound play Sparkle.mp3").size(), 1u);
}

TEST_F(MainScreenTest, MoreGamesAndPrivacyPulseThenCallTheHost) {
  advanceToSinceInit(3.6);
  tap(screen->getMoreButton());
  EXPECT_FALSE(screen->isTouchEnabled());
  // The host is called when the pulse ends and not at the tap, hence one check before the wait and
  // one after it.
  EXPECT_FALSE(first(*game, "host moreApps"));
  game->advance(0.35f);
  EXPECT_TRUE(first(*game, "host moreApps"));
  // Together with the 0.35 s above this makes 1.05 s, just past the second for which touch stays
  // off.
  game->advance(0.7f);
  EXPECT_TRUE(screen->isTouchEnabled()) << "touch is back 1 s after the tap";

  tap(screen->getPrivacyButton());
  game->advance(0.35f);
  auto url = first(*game, "url ");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->text.rfind("url https://", 0), 0u) << url->text;
  EXPECT_EQ(game->sceneClass(), "MainScreen");
}

TEST_F(MainScreenTest, ButtonsIgnoreTouchesWhileAPopupIsOpen) {
  advanceToSinceInit(3.6);
  tap(screen->getPanel()->getSettingButton());
  ASSERT_TRUE(PopupOpen);
  // By now the popup has opened and the screen's own entrance lock is over, so the open popup is
  // what keeps the privacy button silent.
  game->advance(0.7f);
  // The privacy button lies outside the settings popup.
  tap(screen->getPrivacyButton());
  // Longer than the 0.35 s in which a working privacy tap reaches its address, so a late call
  // would be seen.
  game->advance(0.5f);
  EXPECT_FALSE(first(*game, "url "));
  EXPECT_EQ(screen->getPlayButton()->getTag(), -1);
}

TEST_F(MainScreenTest, TheKittenSpeaksAtMostOnceEveryThreeSeconds) {
  // Watch the voices over a minute of idle animations, some of them shorter than 3 s.
  game->advance(60.0f);
  auto voices = all(*game, "sound play New_Cat_Happ_");
  // With fewer than two voices the loop below would compare nothing and the test would pass
  // without proving the cool-down.
  ASSERT_GE(voices.size(), 2u);
  for (size_t i = 1; i < voices.size(); ++i) {
    // The tolerance of 1 ms allows for trace times that are kept in milliseconds.
    EXPECT_GE(voices[i].time - voices[i - 1].time, 3.0 - 1e-3) << "voice " << i;
  }
  // The screen's own counter must agree with the sounds that were really played, so a voice that
  // is held back may not be counted.
  EXPECT_EQ(static_cast<size_t>(screen->getVoiceCount()), voices.size());
  const std::string& name = screen->getCurrentAnimation();
  EXPECT_TRUE(name == "idle_Happy" || name == "idle_jump" || name == "Ear_Move" || name == "idle_Normal")
      << name;
}

}  // namespace
