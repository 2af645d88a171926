// The memory-match game (level 10) through the game harness: set-up and the shuffled board, the
// help popup and the taps it blocks, a found pair, a wrong pair and the attempt after it, the
// taps that must do nothing, the row rule of a tap, the end after six pairs, and walkthroughs
// that win the game with taps only over a range of seeds and end in the level-complete popup.
#include "scenes/minigames/Memory_Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;
using Cell = Memory_Match::Box_Cell;

namespace {

using mew::test::count;
using mew::test::near;

constexpr float kTick = 1.0f / 60.0f;

bool dispatching() { return mew::Director::instance().getEventDispatcher()->isEnabled(); }

// The cells of the board grouped by picture, read from the running scene (backs are named after
// their picture).
std::map<std::string, std::vector<Cell>> pairsOf(const Memory_Match* view) {
  std::map<std::string, std::vector<Cell>> pairs;
  for (int r = 1; r <= view->Rows; ++r)
    for (int c = 1; c <= view->Columns; ++c) pairs[view->Back(r, c)->getName()].push_back({r, c});
  return pairs;
}

// A tap on box `cell` of `view`, in design points.
void tapBox(mew::test::GameHarness& game, const Memory_Match* view, Cell cell) {
  game.tap(view->convertToWorldSpace(view->Back(cell)->getPosition()));
}

// The popup's close button in design points.
Vec2 closeButtonPoint(const Memory_Match* view) {
  return view->Hint_Popup->convertToWorldSpace(view->Close_Button->getPosition());
}

class MemoryTest : public ::testing::Test {
 protected:
  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open(uint32_t seed = 0) {
    ASSERT_TRUE(game.started()) << game.error();
    view = game.openScene<Memory_Match>(10, seed);
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // Opens the scene and closes the help popup that it opens after 0.5 s; boxes react after.
  void openAndCloseHelp() {
    open();
    game.advance(1.1f);
    ASSERT_TRUE(view->Hint_Popup->isVisible());
    game.tap(closeButtonPoint(view));
    game.advance(0.6f);
    ASSERT_FALSE(view->Hint_Popup->isVisible());
    pairs = pairsOf(view);
  }
  Cell first(int picture) { return pairs[Memory_Match::Item_File(picture)][0]; }
  Cell second(int picture) { return pairs[Memory_Match::Item_File(picture)][1]; }
  void tap(Cell cell) { tapBox(game, view, cell); }
  mew::Sprite* cover(Cell cell) const { return view->Cover(cell); }
  bool closed(Cell cell) const { return cover(cell)->isVisible() && cover(cell)->getOpacity() == 255; }
  bool open_(Cell cell) const { return !cover(cell)->isVisible() && cover(cell)->getOpacity() == 255; }
  bool found(Cell cell) const { return cover(cell)->getOpacity() == 0; }
  std::vector<std::string> sounds() const { return game.traceOf("sound"); }

  mew::test::GameHarness game;
  Memory_Match* view = nullptr;
  std::map<std::string, std::vector<Cell>> pairs;
};

TEST_F(MemoryTest, SetUp) {
  open();
  EXPECT_EQ(game.sceneClass(), "Memory_Match");
  EXPECT_EQ(Direction, 1);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(MM_STN->getParent(), view);
  EXPECT_EQ(MM_Hand->getParent(), view);
  EXPECT_EQ(MM_STN->getLocalZOrder(), 3);
  EXPECT_GE(count(game.traceOf("host"), "Memory_Match"), 1u);
  EXPECT_EQ(view->Progress_Back, nullptr);

  EXPECT_EQ(view->Rows, 4);
  EXPECT_EQ(view->Columns, 3);
  EXPECT_EQ(view->Box_Count, 12);
  EXPECT_EQ(view->Background->getTextureFile(), "MM_BG.png");
  // The help button continues the panel's corner row: level button at (160, 920), spacing 110.
  EXPECT_TRUE(near(view->Help_Button->getPosition(), {270, 920}));
  EXPECT_FLOAT_EQ(view->Help_Button->getScale(), Item_Scale);
  EXPECT_TRUE(near(view->Board->getPosition(), {320, 400}));
  EXPECT_TRUE(near(view->Score_Panel->getPosition(), {270 + 1.35f * 110, 920}));
  EXPECT_EQ(view->Score_Label->getString(), "0/6");
  EXPECT_EQ(view->Score_Label->getParent(), view->Score_Panel);
  EXPECT_EQ(view->Score_Label->getFontFile(), "IMPACT.TTF");
  mew::Size panel = view->Score_Panel->getContentSize();
  EXPECT_TRUE(near(view->Score_Label->getPosition(), {panel.width / 2 + 10, panel.height / 2}));
  EXPECT_EQ(view->Black_Screen->getOpacity(), 0);
  EXPECT_FLOAT_EQ(view->Black_Screen->getScale(), 2);
  EXPECT_FALSE(view->Hint_Popup->isVisible());
  EXPECT_FLOAT_EQ(view->Hint_Popup->getScale(), 0.2f);
  EXPECT_TRUE(near(view->Hint_Popup->getPosition(), {320, 418}));
  EXPECT_EQ(view->Close_Button->getParent(), view->Hint_Popup);
  EXPECT_TRUE(near(view->Close_Button->getPosition(), {900, 900}));
  EXPECT_EQ(view->Pair_Count, 0);
  EXPECT_EQ(view->Open_Count, 0);
  EXPECT_EQ(view->Current_Name, "");

  // The twelve places, row by row; box k stands at the place Box_Order k.
  const float xs[3] = {128, 318, 508};
  const float ys[4] = {690, 500, 310, 120};
  for (int i = 1; i <= 4; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_TRUE(near(view->Box_Positions[3 * (i - 1) + j + 1], {xs[j], ys[i - 1]}));
  int k = 0;
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 3; ++c) {
      ++k;
      mew::Sprite* back = view->Back(r, c);
      EXPECT_TRUE(near(back->getPosition(), view->Box_Positions[view->Box_Order[k]])) << k;
      EXPECT_FLOAT_EQ(back->getScale(), Item_Scale);
      // Pictures run 1 to 6 twice in box order.
      EXPECT_EQ(back->getName(), Memory_Match::Item_File((k - 1) % 6 + 1)) << k;
      EXPECT_EQ(view->Item(r, c)->getTextureFile(), back->getName());
      EXPECT_EQ(view->Item(r, c)->getParent(), back);
      EXPECT_EQ(view->Cover(r, c)->getParent(), back);
      EXPECT_EQ(view->Cover(r, c)->getTextureFile(), "MM_Box_Up.png");
      mew::Size size = back->getContentSize();
      EXPECT_TRUE(near(view->Cover(r, c)->getPosition(), {size.width / 2, size.height / 2}));
      // The lid is drawn over the picture.
      const auto& children = back->getChildren();
      auto at = [&](const mew::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
      };
      EXPECT_GT(at(view->Cover(r, c)), at(view->Item(r, c)));
      EXPECT_TRUE(view->Cover(r, c)->isVisible());
      EXPECT_EQ(view->Cover(r, c)->getOpacity(), 255);
    }
  }
  // No step machine.
  game.advance(3);
  EXPECT_EQ(view->Tool_Step, -1);
}

// On a tall phone the help button and the counter follow the panel's buttons up to the top edge.
TEST(MemoryTallScreen, HelpButtonAndCounterHugTheTopEdgeWithThePanel) {
  mew::test::GameHarness::Options options;
  options.size = {1080, 2340};
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  auto* view = game.openScene<Memory_Match>(10);
  ASSERT_NE(view, nullptr);
  ASSERT_GT(Max_Gap_HEIGHT, 100);
  const float top = std::trunc(920 + Max_Gap_HEIGHT);
  EXPECT_TRUE(near(view->Help_Button->getPosition(), {270, top}));
  EXPECT_TRUE(near(view->Score_Panel->getPosition(), {270 + 1.35f * 110, top}));
  EXPECT_TRUE(near(MM_STN->getExitButton()->getPosition() + Vec2(110, 0), view->Help_Button->getPosition()));
  EXPECT_FLOAT_EQ(view->getScaleY(), Max_ScaleY);
  // A tap on the help button's place on the glass still reaches it.
  game.advance(1.1f);
  game.tap(closeButtonPoint(view));
  game.advance(0.6f);
  ASSERT_FALSE(view->Hint_Popup->isVisible());
  game.tap(view->convertToWorldSpace(view->Help_Button->getPosition()));
  EXPECT_TRUE(view->Hint_Popup->isVisible());
}

TEST_F(MemoryTest, EveryPictureTwiceInShuffledPlacesOverManySeeds) {
  ASSERT_TRUE(game.started()) << game.error();
  std::vector<std::vector<int>> orders;
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    open(seed);
    std::vector<int> order(view->Box_Order + 1, view->Box_Order + 13);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 12; ++k) ASSERT_EQ(sorted[k], k + 1) << "seed " << seed << ": a permutation";
    // Each picture stands on exactly two distinct places.
    std::map<std::string, std::vector<Vec2>> places;
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 3; ++c)
        places[view->Back(r, c)->getName()].push_back(view->Back(r, c)->getPosition());
    ASSERT_EQ(places.size(), 6u) << "seed " << seed;
    for (int m = 1; m <= 6; ++m) {
      const auto& at = places[Memory_Match::Item_File(m)];
      ASSERT_EQ(at.size(), 2u) << "seed " << seed << " picture " << m;
      EXPECT_FALSE(near(at[0], at[1])) << "seed " << seed << " picture " << m;
    }
    orders.push_back(order);
  }
  std::sort(orders.begin(), orders.end());
  EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 20) << "seeds give different boards";
}

TEST_F(MemoryTest, ShuffleDrawsFromTheSharedMersenneTwister) {
  ASSERT_TRUE(game.started()) << game.error();
  // Every position is swapped with one of all twelve, itself included: twelve draws in 1..12.
  mew::Random replay(99);
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (int k = 1; k <= 12; ++k) std::swap(expected[k], expected[replay.uniformInt(1, 12)]);
  open(99);
  std::vector<int> order(view->Box_Order, view->Box_Order + 13);
  EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()),
            std::vector<int>(expected.begin() + 1, expected.end()));

  // Shuffle_Value shuffles again the same way, from where the generator stands.
  mew::Random& shared = mew::Random::shared();
  mew::Random again = shared;
  for (int k = 1; k <= 12; ++k) std::swap(order[k], order[again.uniformInt(1, 12)]);
  view->Shuffle_Value();
  EXPECT_EQ(std::vector<int>(view->Box_Order + 1, view->Box_Order + 13),
            std::vector<int>(order.begin() + 1, order.end()));
}

TEST_F(MemoryTest, HelpPopupOpensAtStartBlocksTheBoardAndReopensFromItsButton) {
  open();
  Cell box{1, 1};
  game.advance(0.4f);
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 0u);
  game.advance(0.15f);
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 1u);
  EXPECT_TRUE(view->Hint_Popup->isVisible());
  // While the popup grows, nothing takes taps, not even its close button.
  game.tap(closeButtonPoint(view));
  EXPECT_EQ(count(sounds(), "PanelOut.mp3"), 0u);
  game.advance(0.5f);  // ~1.05 s: fully open
  EXPECT_FLOAT_EQ(view->Hint_Popup->getScale(), Item_Scale);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 255);
  // Boxes do not react while it shows.
  pairs = pairsOf(view);
  tap(box);
  EXPECT_EQ(view->Open_Count, 0);
  EXPECT_TRUE(closed(box));

  game.tap(closeButtonPoint(view));
  EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 1u);
  EXPECT_EQ(count(sounds(), "PanelOut.mp3"), 1u);
  // Nor during its 0.5 s closing.
  game.advance(0.2f);
  tap(box);
  EXPECT_EQ(view->Open_Count, 0);
  game.advance(0.35f);
  EXPECT_FALSE(view->Hint_Popup->isVisible());
  EXPECT_FLOAT_EQ(view->Hint_Popup->getScale(), 0.2f);
  EXPECT_EQ(view->Black_Screen->getOpacity(), 0);

  // The help button brings it back; the boxes wait again.
  game.tap(view->convertToWorldSpace(view->Help_Button->getPosition()));
  EXPECT_EQ(count(sounds(), "PanelIn.mp3"), 2u);
  EXPECT_TRUE(view->Hint_Popup->isVisible());
  game.advance(0.6f);
  tap(box);
  EXPECT_EQ(view->Open_Count, 0);
  game.tap(closeButtonPoint(view));
  game.advance(0.6f);
  tap(box);
  EXPECT_EQ(view->Open_Count, 1);
}

TEST_F(MemoryTest, AFoundPairStaysOpenForGood) {
  openAndCloseHelp();
  Cell a = first(3), b = second(3);
  const size_t before = sounds().size();
  tap(a);
  EXPECT_EQ(view->Open_Count, 1);
  EXPECT_FALSE(dispatching()) << "touch is off while the box opens";
  EXPECT_EQ(count(game.traceOf("host"), "vibrate 25"), 1u);
  game.advance(0.1f);
  EXPECT_LT(cover(a)->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(cover(a)->getScaleY(), 1.0f);
  game.advance(0.15f);
  EXPECT_TRUE(open_(a));
  EXPECT_TRUE(dispatching()) << "the first box of an attempt gives touch back once judged";
  EXPECT_EQ(view->Pair_Count, 0);

  tap(b);
  game.advance(0.35f);  // judged 0.2 s after the tap, the bursts 0.1 s later
  EXPECT_EQ(view->Pair_Count, 1);
  EXPECT_EQ(view->Score_Label->getString(), "1/6");
  EXPECT_TRUE(found(a));
  EXPECT_TRUE(found(b));
  EXPECT_TRUE(dispatching());
  const std::vector<std::string> all = sounds();
  std::vector<std::string> after(all.begin() + long(before), all.end());
  EXPECT_EQ(count(after, "Button_Press.mp3"), 2u);
  EXPECT_EQ(count(after, "tool_particle.mp3"), 2u);
  EXPECT_EQ(count(after, "Wronge_Ans.mp3"), 0u);

  // Found boxes never react again and never close, even after a wrong pair elsewhere.
  tap(a);
  tap(b);
  EXPECT_EQ(view->Open_Count, 2);
  tap(first(1));
  game.advance(0.3f);
  tap(first(2));
  game.advance(1.5f);
  EXPECT_TRUE(found(a) && !cover(a)->isVisible());
  EXPECT_TRUE(found(b) && !cover(b)->isVisible());
  EXPECT_TRUE(closed(first(1)));
  EXPECT_EQ(view->Pair_Count, 1);
}

TEST_F(MemoryTest, AWrongPairShakesClosesAndTheNextBoxStartsANewAttempt) {
  openAndCloseHelp();
  Cell a = first(1), b = first(2);
  const Vec2 at_b = view->Back(b)->getPosition();
  tap(a);
  game.advance(0.3f);
  tap(b);  // the second tap: 2 ticks
  const size_t before = sounds().size();
  game.advance(0.2f);  // judged 0.2 s after the tap
  EXPECT_EQ(count(sounds(), "Wronge_Ans.mp3"), 1u);
  EXPECT_EQ(view->Current_Name, "");
  EXPECT_EQ(view->Current_Box, (Cell{0, 0}));
  EXPECT_EQ(view->Previous_Box, a);
  EXPECT_FALSE(dispatching());
  // The two backs shake: by (7, 7) and back, three times in 0.6 s.
  game.advance(0.05f);
  EXPECT_GT(view->Back(b)->getPosition().x, at_b.x + 1);
  EXPECT_GT(view->Back(b)->getPosition().y, at_b.y + 1);
  // Both covers unfold again 0.25 s after the judging, closed 0.7 s after the tap.
  EXPECT_FALSE(cover(a)->isVisible());
  game.advance(0.45f);  // ~0.73 s after the tap
  EXPECT_TRUE(closed(a));
  EXPECT_TRUE(closed(b));
  EXPECT_FLOAT_EQ(cover(a)->getScaleX(), 1.0f);
  EXPECT_FALSE(dispatching());
  game.advance(0.1f);  // ~0.83 s: the shake is over
  EXPECT_TRUE(near(view->Back(b)->getPosition(), at_b));
  game.advance(0.3f);  // ~1.13 s: still off
  EXPECT_FALSE(dispatching());
  game.advance(0.1f);  // ~1.23 s: touch back 1.2 s after the tap
  EXPECT_TRUE(dispatching());
  const std::vector<std::string> all = sounds();
  EXPECT_EQ(count(std::vector<std::string>(all.begin() + long(before), all.end()), "tool_particle.mp3"), 0u);

  // The next box, the other picture 2, is the first box of a new attempt: it is not compared
  // with the closed first(2).
  Cell c = second(2);
  tap(c);
  game.advance(0.25f);
  EXPECT_EQ(view->Open_Count, 3);
  EXPECT_EQ(view->Previous_Name, "");
  EXPECT_EQ(view->Pair_Count, 0);
  EXPECT_TRUE(open_(c));
  EXPECT_TRUE(dispatching());
  // Its partner completes the pair.
  tap(b);
  game.advance(0.25f);
  EXPECT_EQ(view->Pair_Count, 1);
  EXPECT_TRUE(found(b) && found(c));
}

TEST_F(MemoryTest, TapsThatOpenNothing) {
  openAndCloseHelp();
  Cell a = first(4);
  struct Case {
    const char* what;
    std::function<Vec2()> where;   // design point
    std::function<void()> before;  // set-up
    std::function<void()> after;   // undo
  };
  auto onA = [&] { return view->convertToWorldSpace(view->Back(a)->getPosition()); };
  const Case cases[] = {
      {"between two boxes", [&] { return view->convertToWorldSpace(view->Box_Positions[1] + Vec2(95, 0)); },
       nullptr, nullptr},
      {"on the board's edge", [] { return Vec2(320, 10); }, nullptr, nullptr},
      {"settings popup open", onA, [] { PopupOpen = true; }, [] { PopupOpen = false; }},
      {"cover still moving", onA, [&] { cover(a)->runAction(mew::DelayTime(1)); },
       [&] { cover(a)->stopAllActions(); }},
  };
  for (const Case& c : cases) {
    if (c.before) c.before();
    game.tap(c.where());
    if (c.after) c.after();
    EXPECT_EQ(view->Open_Count, 0) << c.what;
    EXPECT_TRUE(closed(a)) << c.what;
    EXPECT_EQ(count(sounds(), "Button_Press.mp3"), 1u) << c.what << " (only the close button's)";
  }
  // An open box cannot be opened again, and a second box cannot be opened while the first folds.
  tap(a);
  game.advance(0.1f);
  tap(second(5));
  EXPECT_EQ(view->Open_Count, 1);
  game.advance(0.2f);
  tap(a);
  EXPECT_EQ(view->Open_Count, 1);
  EXPECT_TRUE(open_(a));
  EXPECT_TRUE(dispatching());
}

TEST_F(MemoryTest, OneTapOpensAtMostOneBoxPerRow) {
  openAndCloseHelp();
  // Stack three boxes on one point: two of row 1 and one of row 2.
  const Vec2 p = view->Back(1, 1)->getPosition();
  view->Back(1, 2)->setPosition(p);
  view->Back(2, 1)->setPosition(p);
  game.tap(view->convertToWorldSpace(p));
  EXPECT_EQ(view->Open_Count, 2);
  EXPECT_TRUE(view->Cover(1, 1)->getNumberOfRunningActions() > 0);
  EXPECT_EQ(view->Cover(1, 2)->getNumberOfRunningActions(), 0) << "the row's later column is skipped";
  EXPECT_TRUE(view->Cover(2, 1)->getNumberOfRunningActions() > 0);
  EXPECT_EQ(view->Previous_Box, (Cell{1, 1}));
  EXPECT_EQ(view->Current_Box, (Cell{2, 1}));
}

TEST_F(MemoryTest, SixPairsEndTheGame) {
  openAndCloseHelp();
  for (int m = 1; m <= 6; ++m) {
    EXPECT_EQ(view->Score_Label->getString(), std::to_string(m - 1) + "/6");
    tap(first(m));
    game.advance(0.25f);
    tap(second(m));
    game.advance(0.2f);  // the last pair is judged 0.2 s after its tap
    ASSERT_EQ(view->Pair_Count, m);
    EXPECT_EQ(view->Score_Label->getString(), std::to_string(m) + "/6");
    if (m < 6) game.advance(0.05f);
  }
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(found({r, c}));
  game.advance(2.95f);  // ~2.95 s after the judging
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 0u) << "View_Done runs 3 s after the last pair";
  game.advance(0.3f);  // View_Done at 3 s, its burst 0.2 s later
  EXPECT_EQ(count(sounds(), "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(MM_STN->getLevelCompleteOpen(), 0);
  game.advance(1.8f);  // ~5.05 s: the popup 2 s after View_Done
  EXPECT_EQ(MM_STN->getLevelCompleteOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  // Taps on the board do nothing any more.
  tap(first(1));
  EXPECT_EQ(view->Open_Count, 12);
}

// The whole level as a player reaches it: routed from its level number, the help popup closed,
// won with taps on the boxes the running scene shows, over a range of seeds. The player first
// opens boxes without knowing them (a wrong pair whenever the first two differ), then plays
// from memory.
class MemoryWalkthrough : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MemoryWalkthrough, WinsWithTapsAndEndsInTheLevelCompletePopup) {
  mew::test::GameHarness::Options options;
  options.seed = GetParam();
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.1f);
  Selected_Level = 10;
  Replace_Level();
  game.advance(0.6f);
  auto* view = game.layerAs<Memory_Match>();
  ASSERT_NE(view, nullptr) << game.sceneClass();
  game.advance(1.0f);
  ASSERT_TRUE(view->Hint_Popup->isVisible());
  game.tap(closeButtonPoint(view));
  game.advance(0.6f);

  // Taps box `cell` and waits until touch is back; true when a pair was found.
  int taps = 0;
  auto openBox = [&](Cell cell) {
    int pairs_before = view->Pair_Count;
    tapBox(game, view, cell);
    ++taps;
    for (float t = 0; t < 2 && !dispatching(); t += kTick) game.advance(kTick);
    game.advance(kTick);
    return view->Pair_Count > pairs_before;
  };
  // The first attempt in the dark: the two top-left boxes (pictures 1 and 2, wherever they stand).
  openBox({1, 1});
  const int wrong = openBox({1, 2}) ? 0 : 1;
  // Then from memory: every picture not yet found, both its boxes.
  for (const auto& [name, cells] : pairsOf(view)) {
    if (view->Cover(cells[0])->getOpacity() == 0) continue;
    ASSERT_FALSE(openBox(cells[0])) << name;
    ASSERT_TRUE(openBox(cells[1])) << name;
  }
  EXPECT_EQ(view->Pair_Count, 6);
  EXPECT_EQ(view->Score_Label->getString(), "6/6");
  game.advance(5.1f);
  ASSERT_EQ(MM_STN->getLevelCompleteOpen(), 1) << "seed " << GetParam();
  EXPECT_EQ(taps, 12 + 2 * wrong);
  std::vector<std::string> s = game.traceOf("sound");
  EXPECT_EQ(count(s, "Wronge_Ans.mp3"), size_t(wrong));
  EXPECT_EQ(count(s, "tool_particle.mp3"), 12u);
  EXPECT_EQ(count(s, "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(count(game.traceOf("host"), "vibrate 25"), size_t(taps));
  EXPECT_GE(count(game.traceOf("scene"), "Memory_Match"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MemoryWalkthrough, ::testing::Range(1u, 13u));

}  // namespace
