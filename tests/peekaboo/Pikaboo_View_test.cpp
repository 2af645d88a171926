// The peekaboo mini-game (level 8) through the game harness: set-up, the idle loops, the help
// popup and its button, the alternating peek groups from the shared generator and the peek
// rhythm, the tap band and the taps that must do nothing, one find in detail, the end after
// seven finds, and walkthroughs that win the game with taps only over a range of seeds and end
// in the level screen.
#include "scenes/minigames/Pikaboo_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/LevelScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;

namespace {

using mew::test::count;
using mew::test::near;

constexpr float kTick = 1.0f / 60.0f;

class PeekabooTest : public ::testing::Test {
 protected:
  explicit PeekabooTest(mew::test::GameHarness::Options options = {}) : game(options) {}

  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Pikaboo_View>(8);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // Design point of a point of the layer's space.
  Vec2 screenOf(Vec2 layerPoint) const { return view->convertToWorldSpace(layerPoint); }
  // Where a child taps kitten k: the middle of its face (130 px below the image's top).
  Vec2 faceOf(int k) const {
    mew::Sprite* c = view->Character(k);
    return c->convertToWorldSpace({c->getContentSize().width / 2, c->getContentSize().height - 130});
  }
  Vec2 closeButton() const {
    return view->Close_Button->convertToWorldSpace(Harness_Centre(view->Close_Button));
  }
  static Vec2 Harness_Centre(const mew::Node* n) {
    return {n->getContentSize().width / 2, n->getContentSize().height / 2};
  }
  // Opens the game and closes the help popup as soon as it has grown in: the first peek starts.
  void openAndClose() {
    open();
    game.advance(1.55f);
    ASSERT_TRUE(view->Hint_Popup->isVisible());
    game.tap(closeButton());
    ASSERT_EQ(view->Peek_Count, 1);
  }
  // The kitten that is showing (visible), 0 when none.
  int showing() const {
    int found = 0, n = 0;
    for (int k = 1; k <= Pikaboo_View::kCharacterCount; ++k)
      if (view->Character(k)->isVisible()) found = k, ++n;
    EXPECT_LE(n, 1) << "one kitten at a time";
    return found;
  }
  // Advances until a kitten shows fully and nothing blocks taps; its number, 0 after `limit`.
  int waitForPeek(float limit = 12) {
    for (float t = 0; t < limit; t += kTick) {
      int k = showing();
      if (k && view->Character(k)->getOpacity() == 255 && !view->Hint_Popup->isVisible()) return k;
      game.advance(kTick);
    }
    return 0;
  }
  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  Pikaboo_View* view = nullptr;
};

TEST_F(PeekabooTest, SetUp) {
  open();
  EXPECT_EQ(game.sceneClass(), "Pikaboo_View");
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(PV_STN->getParent(), view);
  EXPECT_EQ(PV_Hand->getParent(), view);
  EXPECT_EQ(PV_STN->getLocalZOrder(), 3);
  EXPECT_EQ(PV_Hand->getLocalZOrder(), 3);
  EXPECT_GE(count(game.traceOf("host"), "Pikaboo_View"), 1u);
  EXPECT_EQ(view->Progress_Back, nullptr);

  EXPECT_EQ(view->Background->getTextureFile(), "PV_BG.png");
  EXPECT_TRUE(near(view->Background->getPosition(), {320, 568}));
  EXPECT_EQ(view->Background->getTag(), -1);

  // The help button one panel step right of the level button, the board 1.35 steps further.
  const Vec2 level = PV_STN->getExitButton()->getPosition();
  const float step = PV_STN->getDoneButton()->getPositionX() - level.x;
  EXPECT_FLOAT_EQ(step, 110);
  EXPECT_TRUE(near(view->Help_Button->getPosition(), level + Vec2(step, 0)));
  EXPECT_TRUE(near(view->Help_Button->getPosition(), {270, 920}));
  EXPECT_FLOAT_EQ(view->Help_Button->getScale(), Item_Scale);
  EXPECT_TRUE(near(view->Score_Panel->getPosition(), {270 + 1.35f * 110, 920}));
  EXPECT_EQ(view->Score_Panel->getTextureFile(), "MM_Label_Panel.png");
  EXPECT_EQ(view->Score_Label->getParent(), view->Score_Panel);
  EXPECT_EQ(view->Score_Label->getString(), "0/7");
  EXPECT_EQ(view->Score_Label->getFontFile(), "IMPACT.TTF");
  EXPECT_FLOAT_EQ(view->Score_Label->getFontSize(), 100);
  const mew::Size board = view->Score_Panel->getContentSize();
  EXPECT_TRUE(near(view->Score_Label->getPosition(), {board.width / 2 + 10, board.height / 2}));

  // Items and kittens alternate in the layer, kitten k between item k and item k + 1.
  std::vector<mew::Node*> order;
  for (const auto& child : view->getChildren()) order.push_back(child.get());
  auto at = [&](mew::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  const float scales[] = {Item_Scale - 0.15f, Item_Scale, Item_Scale, Item_Scale, Item_Scale + 0.15f};
  for (int k = 1; k <= 6; ++k) {
    mew::Sprite* item = view->Item(k);
    EXPECT_TRUE(near(item->getPosition(), Pikaboo_View::kItemPosition[k - 1])) << k;
    EXPECT_FLOAT_EQ(item->getScale(), Item_Scale);
    EXPECT_EQ(item->getLocalZOrder(), k == 1 ? -2 : 0) << k;
    if (k == 6) break;
    mew::Sprite* c = view->Character(k);
    EXPECT_TRUE(near(c->getPosition(), Pikaboo_View::kCharacterPosition[k - 1])) << k;
    EXPECT_FLOAT_EQ(c->getRotation(), Pikaboo_View::kCharacterRotation[k - 1]) << k;
    EXPECT_FLOAT_EQ(c->getScaleX(), scales[k - 1]) << k;
    EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 0)) << k;
    EXPECT_EQ(c->getLocalZOrder(), k == 1 ? -1 : 0) << k;
    EXPECT_FALSE(c->isVisible()) << k;
    EXPECT_EQ(c->getNumberOfRunningActions(), 2) << "breathing and blinking, also while hidden";
    EXPECT_LT(at(item), at(c)) << k;
    EXPECT_LT(at(c), at(view->Item(k + 1))) << k;
  }
  EXPECT_LT(at(view->Item(6)), at(view->Score_Panel));
  EXPECT_LT(at(view->Score_Panel), at(view->Black_Screen));
  EXPECT_LT(at(view->Black_Screen), at(view->Hint_Popup));

  EXPECT_FLOAT_EQ(view->Black_Screen->getScale(), 2);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 0);
  EXPECT_TRUE(near(view->Hint_Popup->getPosition(), {320, 418}));
  EXPECT_FLOAT_EQ(view->Hint_Popup->getScale(), 0.2f);
  EXPECT_FALSE(view->Hint_Popup->isVisible());
  EXPECT_EQ(view->Close_Button->getParent(), view->Hint_Popup);
  EXPECT_TRUE(near(view->Close_Button->getPosition(), {900, 900}));
  // The close button lies on the popup's own image.
  const mew::Size popup = view->Hint_Popup->getContentSize();
  EXPECT_GE(popup.width, 900 + view->Close_Button->getContentSize().width / 4);
  EXPECT_GE(popup.height, 900 + view->Close_Button->getContentSize().height / 4);

  EXPECT_EQ(view->Target_Count, 7);
  EXPECT_EQ(view->Found_Count, 0);
  EXPECT_EQ(view->Peek_Count, 0);
  game.advance(10);
  EXPECT_EQ(view->Tool_Step, -1) << "no step machine";
  EXPECT_EQ(view->Peek_Count, 0) << "nothing peeks before the help popup is closed";
}

TEST_F(PeekabooTest, IdleLoopsBreatheAndBlink) {
  open();
  mew::Sprite* c = view->Character(3);
  EXPECT_EQ(c->getTextureFile(), "PV_Character_2.png");  // the blink comes first
  game.advance(0.35f);
  EXPECT_EQ(c->getTextureFile(), "PV_Character_1.png");
  game.advance(0.65f);  // 1.0 s: squashed
  EXPECT_NEAR(c->getScaleY(), Item_Scale - 0.03f, 0.002f);
  EXPECT_FLOAT_EQ(c->getScaleX(), Item_Scale);
  game.advance(1.0f);  // 2.0 s: back
  EXPECT_NEAR(c->getScaleY(), Item_Scale, 0.002f);
  game.advance(0.35f);  // 2.35 s: blinking again (0.3 + 2 s per round)
  EXPECT_EQ(c->getTextureFile(), "PV_Character_2.png");
  EXPECT_NEAR(view->Character(5)->getScaleY(), Item_Scale + 0.15f - 0.01f, 0.01f);
}

TEST_F(PeekabooTest, HelpPopupOpensAfterOneSecondWithTouchOff) {
  open();
  auto* dispatcher = mew::Director::instance().getEventDispatcher();
  EXPECT_FALSE(dispatcher->isEnabled());
  game.advance(0.9f);
  EXPECT_FALSE(view->Hint_Popup->isVisible());
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 0u);
  game.advance(0.15f);
  EXPECT_TRUE(dispatcher->isEnabled());
  EXPECT_TRUE(view->Hint_Popup->isVisible());
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 1u);
  game.advance(0.5f);
  EXPECT_NEAR(view->Hint_Popup->getScale(), Item_Scale, 0.001f);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 255);

  // Taps on the game below (the help button, a spot beside the close button) do nothing.
  game.tap(screenOf(view->Help_Button->getPosition()));
  game.tap(closeButton() + Vec2(-200, -200));
  EXPECT_TRUE(view->Hint_Popup->isVisible());
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 0u);

  // While a settings popup is open the close button does nothing either.
  PopupOpen = true;
  game.tap(closeButton());
  PopupOpen = false;
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 0u);

  game.tap(closeButton());
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 1u);
  EXPECT_EQ(count(sounds(), "PanelOut.mp3"), 1u);
  EXPECT_EQ(view->Background->getTag(), 1);
  EXPECT_EQ(view->Peek_Count, 1) << "the first close starts the peeks at once";
  game.advance(0.55f);
  EXPECT_FALSE(view->Hint_Popup->isVisible());
  EXPECT_NEAR(view->Hint_Popup->getScale(), 0.2f, 0.001f);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 0);
}

TEST_F(PeekabooTest, PeekGroupsAlternateAndComeFromTheSharedGenerator) {
  open();
  game.advance(1.55f);
  // The peeks draw from the shared Mersenne Twister: 4..5 on odd peeks, 1..3 on even ones.
  mew::Random::shared().seed(77);
  mew::Random expected_source(77);
  game.tap(closeButton());
  std::vector<int> seen{view->Peek_Index}, expected;
  for (int i = 1; i <= 16; ++i)
    expected.push_back(i % 2 ? expected_source.uniformInt(4, 5) : expected_source.uniformInt(1, 3));
  // Rhythm without taps: shown for 3 s (fading in over the first 0.3), hidden for 2 s.
  mew::Sprite* first = view->Character(view->Peek_Index);
  EXPECT_TRUE(first->isVisible());
  EXPECT_LT(first->getOpacity(), 255);
  game.advance(0.35f);
  EXPECT_EQ(first->getOpacity(), 255);
  game.advance(2.6f);  // 2.95 s
  EXPECT_EQ(showing(), view->Peek_Index);
  game.advance(0.1f);  // 3.05 s
  EXPECT_EQ(showing(), 0);
  EXPECT_EQ(first->getOpacity(), 0);
  game.advance(1.9f);  // 4.95 s
  EXPECT_EQ(view->Peek_Count, 1);
  game.advance(0.1f);  // 5.05 s
  EXPECT_EQ(view->Peek_Count, 2);
  seen.push_back(view->Peek_Index);
  while (seen.size() < expected.size()) {
    game.advance(5);
    seen.push_back(view->Peek_Index);
    EXPECT_EQ(showing(), view->Peek_Index);
  }
  EXPECT_EQ(seen, expected);
  for (size_t i = 0; i < seen.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_TRUE(seen[i] == 4 || seen[i] == 5) << i;
    } else {
      EXPECT_TRUE(seen[i] >= 1 && seen[i] <= 3) << i;
    }
  }
  for (int k = 1; k <= 5; ++k) EXPECT_NE(std::find(seen.begin(), seen.end(), k), seen.end()) << k;
}

TEST_F(PeekabooTest, TheTapBandIsTheTopOfTheKittenAndReachesFarRight) {
  openAndClose();
  const int k = waitForPeek();
  ASSERT_NE(k, 0);
  const mew::Rect box = view->Character(k)->getBoundingBox();
  const mew::Rect band = view->Hit_Rect(k);
  EXPECT_FLOAT_EQ(band.minX(), box.minX());
  EXPECT_FLOAT_EQ(band.minY(), box.maxY() - 150);
  EXPECT_FLOAT_EQ(band.maxY(), box.maxY() - 20);
  EXPECT_FLOAT_EQ(band.size.width, box.maxX());
  struct Case {
    const char* what;
    Vec2 at;  // layer space
    bool finds;
  };
  const float mid_x = (box.minX() + box.maxX()) / 2;
  const Case cases[] = {
      {"top edge of the box (above the band)", {mid_x, box.maxY() - 5}, false},
      {"just below the band", {mid_x, box.maxY() - 155}, false},
      {"left of the box", {box.minX() - 5, box.maxY() - 80}, false},
      {"beyond the band's far end", {box.minX() + box.maxX() + 5, box.maxY() - 80}, false},
      {"far right of the kitten, inside the band", {box.minX() + box.maxX() - 5, box.maxY() - 80}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->Found_At(c.at) == k, c.finds) << c.what;
  }
  // One real tap far to the right of the kitten finds it.
  const Vec2 right{std::min(box.minX() + box.maxX() - 5, 600.0f), box.maxY() - 80};
  if (view->Hit_Rect(k).containsPoint(right)) {
    game.tap(screenOf(right));
    EXPECT_EQ(view->Found_Count, 1);
  }
}

TEST_F(PeekabooTest, TapsThatFindNothing) {
  openAndClose();
  const int first = view->Peek_Index;
  // During the fade-in the kitten does not count, even on its face.
  game.advance(0.1f);
  ASSERT_LT(view->Character(first)->getOpacity(), 255);
  game.tap(faceOf(first));
  EXPECT_EQ(view->Found_Count, 0) << "still fading in";
  // A kitten that is not the one showing.
  game.advance(0.5f);
  const int other = first == 4 ? 5 : 4;
  if (view->Found_At(view->convertToNodeSpace(faceOf(other))) == 0) {
    game.tap(faceOf(other));
    EXPECT_EQ(view->Found_Count, 0) << "hidden kitten";
  }
  // A settings popup is open.
  PopupOpen = true;
  game.tap(faceOf(first));
  PopupOpen = false;
  EXPECT_EQ(view->Found_Count, 0) << "popup open";
  // After it has hidden (3 s).
  game.advance(2.6f);
  ASSERT_EQ(showing(), 0);
  game.tap(faceOf(first));
  EXPECT_EQ(view->Found_Count, 0) << "hidden again";
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 1u) << "only the close button";
  EXPECT_EQ(view->Score_Label->getString(), "0/7");
}

TEST_F(PeekabooTest, OneFind) {
  openAndClose();
  const int k = waitForPeek();
  ASSERT_NE(k, 0);
  const size_t children = view->getChildrenCount();
  const size_t presses = count(sounds(), "Button_Press.mp3");
  const int peeks = view->Peek_Count;
  game.tap(faceOf(k));
  EXPECT_EQ(view->Found_Count, 1);
  EXPECT_EQ(view->Score_Label->getString(), "1/7");
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), presses + 1);
  EXPECT_EQ(count(sounds(), "Cat_Expression_meow"), 1u);
  EXPECT_EQ(view->getChildrenCount(), children + 1) << "the tool burst";
  for (int j = 1; j <= 5; ++j) {
    EXPECT_FALSE(view->Character(j)->isVisible()) << j;
    EXPECT_EQ(view->Character(j)->getOpacity(), 0) << j;
  }
  EXPECT_FALSE(view->Is_Pending("Hide_All_Ch"));
  // A second tap at once finds nothing; the next peek comes 2 s after the find.
  game.tap(faceOf(k));
  EXPECT_EQ(view->Found_Count, 1);
  game.advance(1.9f);
  EXPECT_EQ(view->Peek_Count, peeks);
  game.advance(0.15f);
  EXPECT_EQ(view->Peek_Count, peeks + 1);
  EXPECT_NE(showing(), 0);
  game.advance(0.2f);
  EXPECT_EQ(count(sounds(), "tool_particle.mp3"), 1u);
}

TEST_F(PeekabooTest, HelpButtonReopensThePopupAndASecondCloseStartsNoSecondChain) {
  openAndClose();
  game.advance(0.6f);
  const size_t ins = count(sounds(), "PanelIn.mp3");
  game.tap(screenOf(view->Help_Button->getPosition()));
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), ins + 1);
  EXPECT_TRUE(view->Hint_Popup->isVisible());
  EXPECT_EQ(view->Help_Button->getNumberOfRunningActions(), 1) << "the pulse";
  // The peek timers keep running behind the popup; taps on kittens are ignored meanwhile.
  game.advance(0.6f);
  const int k = showing();
  if (k) game.tap(faceOf(k));
  EXPECT_EQ(view->Found_Count, 0);
  game.advance(3.9f);  // 5.1 s after the first peek
  EXPECT_EQ(view->Peek_Count, 2);
  game.tap(closeButton());
  EXPECT_EQ(view->Peek_Count, 2) << "the second close starts nothing";
  EXPECT_EQ(view->Background->getTag(), 1);
  // Still one chain: one peek every 5 s.
  game.advance(5);
  EXPECT_EQ(view->Peek_Count, 3);
  game.advance(5);
  EXPECT_EQ(view->Peek_Count, 4);
}

class PeekabooWalkthrough : public PeekabooTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  PeekabooWalkthrough() : PeekabooTest(options()) {}
  static mew::test::GameHarness::Options options() {
    mew::test::GameHarness::Options o;
    o.seed = GetParam();
    return o;
  }
};

TEST_P(PeekabooWalkthrough, SevenFindsLeadBackToTheLevelScreen) {
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.05f);
  // In through level routing, as the level screen and the panel's Next do.
  Selected_Level = 8;
  ASSERT_TRUE(Level_Has_Scene(8));
  EXPECT_EQ(Level_Transition(8), mew::Transition::FadeBL);
  Replace_Level();
  game.advance(0.6f);
  view = game.layerAs<Pikaboo_View>();
  ASSERT_NE(view, nullptr) << game.sceneClass();
  game.advance(1.6f);
  ASSERT_TRUE(view->Hint_Popup->isVisible());
  game.tap(closeButton());

  std::vector<int> order;
  const size_t meows_before = count(sounds(), "Cat_Expression_meow");
  int last_found = 0;
  while (view->Found_Count < 7) {
    const int k = waitForPeek();
    ASSERT_NE(k, 0) << "no kitten after " << view->Found_Count << " finds";
    order.push_back(k);
    game.advance(0.2f);
    game.tap(faceOf(k));
    ASSERT_EQ(view->Found_Count, last_found + 1) << "kitten " << k;
    last_found = view->Found_Count;
  }
  EXPECT_EQ(view->Score_Label->getString(), "7/7");
  EXPECT_EQ(count(sounds(), "Cat_Expression_meow") - meows_before, 7u);
  // Taps found every kitten on its first showing: the groups alternate 4-5 / 1-3.
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i] >= 4, i % 2 == 0) << "find " << i << " kitten " << order[i];

  // Nothing peeks any more; View_Done 3 s after the seventh find, the level screen 2 s later.
  const int peeks = view->Peek_Count;
  game.advance(2.9f);
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 0u);
  EXPECT_EQ(showing(), 0);
  game.advance(0.4f);  // 3.3 s: View_Done and its burst (0.2 s)
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(view->Peek_Count, peeks);
  EXPECT_EQ(PV_STN->getLevelCompleteOpen(), 0);
  game.advance(2.0f);
  game.advance(0.6f);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(Selected_Level, 0);
  EXPECT_GE(count(game.traceOf("scene"), "LevelScreen"), 1u);
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 1u) << "only the help popup: no level-complete popup";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PeekabooWalkthrough, ::testing::Range<uint32_t>(1, 21));

}  // namespace
