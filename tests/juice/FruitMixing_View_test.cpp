// Fruit mixing, the second juice scene, in place of the cutting scene above the table: the bowl
// going home when let go short of the jug top, the switch that cannot be turned off before the
// five seconds of mixing, a blender left running, taps outside their own step, and the hand
// over to the juice scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "tests/support/Harness.h"
#include "tests/support/Juice_Player.h"

namespace {

using juice_test::Chain_Player;
using juice_test::Stroke;
using mew::Vec2;

// Matches by substring, so a needle may leave out the tail of a line: "play mixer on off.mp3" is
// counted whatever id follows it.
size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// The id of the last play of `file` in the sound trace ("play <file> <id>"), "" when none.
std::string lastId(const std::vector<std::string>& sounds, const std::string& file) {
  std::string id;
  // The space after the file name is part of the prefix, so the cut leaves the bare id: "play
  // Mixture.mp3 7" gives "7". Later matches overwrite earlier ones, which makes the result the
  // last play.
  const std::string head = "play " + file + " ";
  for (const std::string& l : sounds)
    if (l.rfind(head, 0) == 0) id = l.substr(head.size());
  return id;
}

const Vec2 kSwitch{207, 242};

class FruitMixingTest : public ::testing::Test {
 protected:
  // Puts the mixing scene in place of the cutting scene that the table opened, so the table stays
  // beneath it and the stack is two deep. A failed ASSERT here keeps the test body from running
  // with a null view.
  void SetUp() override {
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_NE(juice_test::Open_Table(game), nullptr);
    mew::Director::instance().replaceScene(FruitMixing_View::createScene());
    game.advance(juice_test::kTick);
    view = game.layerAs<FruitMixing_View>();
    ASSERT_NE(view, nullptr);
  }
  void reach(int step) { ASSERT_TRUE(player.playUntil(step)) << "stuck at step " << view->Tool_Step; }
  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  // Built from `game`, so it has to be declared after it: members are initialised in the order of
  // declaration.
  Chain_Player player{game};
  // Borrowed from the running scene, not owned. The tests no longer touch it once that scene has
  // been left.
  FruitMixing_View* view = nullptr;
};

TEST_F(FruitMixingTest, LettingGoOfTheBowlShortOfTheJugTopSendsItBack) {
  reach(1);
  const Vec2 bowl = view->Fruit_Bowl->getPosition();
  ASSERT_EQ(bowl, Vec2(492, 215));
  // Just beside the jug top: the probe square of the bowl's centre stays off it.
  Stroke(game, {bowl, {300, 560}}, false);
  // The stroke was told not to lift the finger, so the carried bowl, its front and its pieces can
  // be checked before game.up() lets go.
  ASSERT_TRUE(view->Tool_Held);
  EXPECT_EQ(view->Moving_Tool->getTextureFile(), "FRMV_Bowel_Back_2.png");
  EXPECT_TRUE(view->Tool_Bowl_Front->isVisible());
  for (int n = 1; n <= FruitMixing_View::kFruitCount; ++n) EXPECT_TRUE(view->Tool_Piece(n)->isVisible()) << n;
  EXPECT_FALSE(view->Fruit_Bowl->isVisible());
  game.up({300, 560});
  EXPECT_FALSE(player.handShown());
  // Brackets the way home: at 0.45 s the resting bowl is still hidden and no hint shows, and 0.1 s
  // later both are back.
  game.advance(0.45f);
  EXPECT_FALSE(view->Fruit_Bowl->isVisible());
  EXPECT_FALSE(player.handShown());
  game.advance(0.1f);
  EXPECT_TRUE(view->Fruit_Bowl->isVisible());
  EXPECT_FALSE(view->Moving_Tool->isVisible());
  EXPECT_EQ(view->Moving_Tool->getPosition(), bowl);
  EXPECT_TRUE(player.handShown());
  // The missed drop must not count, so neither the step nor the bowl's tag has moved on.
  EXPECT_EQ(view->Tool_Step, 1);
  EXPECT_EQ(view->Fruit_Bowl->getTag(), -1);
}

TEST_F(FruitMixingTest, TheBlenderRunsFiveSecondsBeforeItCanBeSwitchedOff) {
  reach(3);
  game.tap(kSwitch);
  EXPECT_EQ(view->Mixer_Switch->getTag(), 1);
  EXPECT_EQ(view->Mixer_Switch->getTextureFile(), "FRMV_Mixer_On.png");
  // The id ties the checks to this one play: it must equal the id the view keeps, and the later
  // "stop" line must carry it.
  const std::string mix = lastId(sounds(), "Mixture.mp3");
  ASSERT_FALSE(mix.empty());
  EXPECT_EQ(view->Mix_Sound_Id, static_cast<unsigned>(std::stoul(mix)));
  EXPECT_GT(view->Mixer->getNumberOfRunningActions(), 0u) << "the blender shakes";
  // Taps during the mix do nothing.
  for (float wait : {1.0f, 3.85f}) {  // at about 1 s and 4.9 s
    game.advance(wait);
    game.tap(kSwitch);
    EXPECT_EQ(view->Mixer_Switch->getTag(), 1);
    EXPECT_EQ(view->Tool_Step, 3);
  }
  // One click in all, from the tap that switched the blender on; the two ignored taps made no
  // sound.
  EXPECT_EQ(count(sounds(), "play mixer on off.mp3"), 1u);
  // The waits add up to 1.0 + 3.85 + 0.15 = 5 s, which takes the mix over its end and opens step
  // 4.
  game.advance(0.15f);
  ASSERT_EQ(view->Tool_Step, 4);
  EXPECT_EQ(view->Jug_Mix->getOpacity(), 255);
  for (int n = 1; n <= FruitMixing_View::kFruitCount; ++n)
    EXPECT_EQ(view->Jug_Piece(n)->getOpacity(), 0) << n;
  ASSERT_TRUE(player.waitHint());
  game.tap(kSwitch);
  EXPECT_EQ(view->Mixer_Switch->getTag(), 2);
  EXPECT_EQ(view->Mixer_Switch->getTextureFile(), "FRMV_Mixer_Off.png");
  EXPECT_EQ(view->Jug_Mix->getTextureFile(), "FRMV_Jug_Mix_4.png");
  // Switching off may cut the shake at any point, so the scale is checked on both axes to show
  // that no distortion is left behind.
  EXPECT_FLOAT_EQ(view->Mixer->getScaleX(), Item_Scale);
  EXPECT_FLOAT_EQ(view->Mixer->getScaleY(), Item_Scale);
  EXPECT_EQ(view->Mixer->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(count(sounds(), "stop " + mix), 1u);
  game.advance(0.55f);
  EXPECT_EQ(view->Tool_Step, 5);
  // The hand over is bracketed too: 0.55 + 2.9 = 3.45 s after the switch nothing is replaced yet,
  // and 0.2 s later it is, once.
  game.advance(2.9f);
  EXPECT_EQ(count(game.traceOf("scene"), "replace JuiceMaking_View 0.5"), 0u);
  game.advance(0.2f);
  EXPECT_EQ(count(game.traceOf("scene"), "replace JuiceMaking_View 0.5"), 1u);
  // Outlasts the 0.5 s transition. The scene count of 2 then shows a replacement with the table
  // still beneath, not a push.
  game.advance(0.6f);
  EXPECT_EQ(game.sceneClass(), "JuiceMaking_View");
  EXPECT_EQ(mew::Director::instance().getSceneCount(), 2u);
}

TEST_F(FruitMixingTest, ABlenderLeftRunningKeepsMixingUntilTheSceneIsLeft) {
  reach(3);
  game.tap(kSwitch);
  const std::string mix = lastId(sounds(), "Mixture.mp3");
  game.advance(20.0f);
  EXPECT_EQ(view->Tool_Step, 4);
  EXPECT_EQ(view->Mixer_Switch->getTag(), 1);
  // The set gathers the different pictures seen over 30 ticks. Comparing it whole also proves that
  // picture 4, shown after switching off, does not turn up while the blender runs.
  std::set<std::string> frames;
  for (int i = 0; i < 30; ++i) {
    game.advance(juice_test::kTick);
    frames.insert(view->Jug_Mix->getTextureFile());
  }
  EXPECT_EQ(frames,
            (std::set<std::string>{"FRMV_Jug_Mix_1.png", "FRMV_Jug_Mix_2.png", "FRMV_Jug_Mix_3.png"}));
  EXPECT_EQ(count(sounds(), "stop " + mix), 0u);
  EXPECT_EQ(game.sceneClass(), "FruitMixing_View");
  // Leaving the level from here silences the blender with the scene.
  game.backKey();
  game.advance(0.6f);
  game.tap(mew::test::Harness::centerOf(view->STN()->getYesItem()));
  for (float t = 0; t < 3 && game.sceneClass() != "LevelScreen"; t += 0.1f) game.advance(0.1f);
  // Gives the old scene time to go after the level screen has come up, before the stop of its
  // sound is counted.
  game.advance(1.0f);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(count(sounds(), "stop " + mix), 1u);
}

TEST_F(FruitMixingTest, TapsOnTheLidTheSwitchOrTheBowlOutsideTheirStepDoNothing) {
  // At each step, the taps that belong to other steps.
  struct Case {
    int step;
    // Each list leaves out the spot its own step waits for: the switch is missing at step 3, and
    // the bowl at (492, 215) is missing at step 1.
    std::vector<Vec2> taps;
  } cases[] = {
      {0, {kSwitch, {211, 143}}},
      {1, {kSwitch, {211, 143}, {207, 537}}},
      {2, {kSwitch, {492, 215}}},
      {3, {{211, 143}, {207, 537}}},
  };
  // All cases share one game, so their steps must ascend: each reach() plays on from where the
  // case before it ended.
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    reach(c.step);
    // Taken after reach(), because playing up to the step makes sounds and changes the switch and
    // the cap itself.
    const size_t taps = count(sounds(), "play Tap_Button.mp3");
    const int switchTag = view->Mixer_Switch->getTag();
    const bool capOn = view->Jug_Cap->isVisible();
    for (Vec2 p : c.taps) {
      game.tap(p);
      game.advance(0.1f);
      EXPECT_EQ(view->Tool_Step, c.step) << p.x << ", " << p.y;
      EXPECT_FALSE(view->Tool_Held);
    }
    EXPECT_EQ(count(sounds(), "play Tap_Button.mp3"), taps);
    EXPECT_EQ(view->Mixer_Switch->getTag(), switchTag);
    EXPECT_EQ(view->Jug_Cap->isVisible(), capOn);
  }
}

}  // namespace
