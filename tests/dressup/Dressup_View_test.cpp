// The dress-up scene (level 4) through the game harness: set-up and entrance, the first-install
// locks, the gating of a category change while the panels move, the pages of both panels, the
// locked items and the rewarded ad (earned, failed, none, across a restart; a late reward goes
// to the item that asked for it; none reaches a scene on its way out, by any way out), the Done
// rule, the idle loop once shoes are on and the dressing voice's cool-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Level_Routing.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/UserDefault.h"
#include "platform/AdvorixRewardListener.h"
#include "platform/desktop/DesktopHost.h"
#include "tests/dressup/Dressup_Walkthrough.h"

using mew::Vec2;

namespace {

constexpr float kTick = 1.0f / 60.0f;

size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// The host's reward callback, as the SDK calls it.
void earnReward() { Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(nullptr, nullptr); }

bool near(Vec2 a, Vec2 b, float eps = 0.5f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

class DressupTest : public ::testing::Test {
 protected:
  DressupTest() : walk(game) {}

  // Opens the scene directly (no transition), so that time 0 is the scene's first frame.
  void open() {
    ASSERT_TRUE(game.started()) << game.error();
    game.advance(0.05f);
    Selected_Level = 4;
    mew::Director::instance().replaceScene(Dressup_View::createScene());
    game.advance(kTick);
    view = game.layerAs<Dressup_View>();
    ASSERT_NE(view, nullptr) << game.sceneClass();
  }
  // Opens the scene and chooses category c (its side panel in view and at rest).
  void openAt(int c) {
    open();
    walk.chooseCategory(c);
    ASSERT_TRUE(walk.until([&] { return walk.ready(view->Item_Button(1)); }, 5, "items")) << walk.failure();
  }
  // Taps item n, turning the side panel's page first if needed.
  void tapItem(int n) {
    walk.chooseItem(n);
    ASSERT_TRUE(walk.ok()) << walk.failure();
  }
  float slotAlpha(const std::string& slot) {
    mew::Slot* s = view->Cat_Skeleton->findSlot(slot);
    return s ? s->color.a : -1;
  }
  bool locked(int n) const {
    return view->Item_Button(n)->getColor() != mew::Color3B::white() &&
           view->Side_Item_Badge[n - 1]->isVisible();
  }
  static bool stored(int c, int n) {
    return mew::UserDefault::shared().getBoolForKey(Dressup_View::Lock_Key(c, n));
  }
  size_t voices() const { return count(game.traceOf("sound"), "play WKP_Dressup_SFX_"); }
  // Starts the game again on a fresh store, as on a first installation.
  void reinstall() {
    game.stop();
    std::filesystem::remove(game.dataDir() + "UserDefault.xml");
    ASSERT_TRUE(game.start()) << game.error();
  }
  // Store writes after the first `mark` ones.
  std::vector<std::string> storesSince(size_t mark) const {
    std::vector<std::string> all = game.traceOf("store");
    return {all.begin() + std::min(mark, all.size()), all.end()};
  }

  using Walker = dressup_test::Walker;
  mew::test::GameHarness game;
  Walker walk;
  Dressup_View* view = nullptr;
};

TEST_F(DressupTest, SetUpAndEntrance) {
  open();
  EXPECT_EQ(Direction, 2);
  EXPECT_TRUE(BANNER_AD_HIDE);
  EXPECT_EQ(DV_STN->getParent(), view);
  EXPECT_EQ(DV_Hand->getParent(), view);
  EXPECT_EQ(view->Progress_Back, nullptr);
  EXPECT_GE(count(game.traceOf("host"), "Screen_View_Name Dressup_View"), 1u);
  EXPECT_EQ(view->Background->getTextureFile(), "DV_BG.png");
  EXPECT_EQ(view->Background->getTag(), -1);
  EXPECT_TRUE(near(view->Cat_Skeleton->getPosition(), {245, 164}));
  EXPECT_FLOAT_EQ(view->Cat_Skeleton->getScaleX(), 0.45f);
  EXPECT_EQ(view->Cat_Skeleton->getOpacity(), 0);
  EXPECT_EQ(view->Shade->getOpacity(), 0);
  EXPECT_EQ(view->Shade->getLocalZOrder(), 2);
  EXPECT_FALSE(view->Stars->isActive());
  for (int c = 1; c <= 6; ++c) {
    EXPECT_TRUE(near(view->Category_Particle[c - 1]->getPosition(), Dressup_View::kCategoryParticle[c - 1]));
    EXPECT_FALSE(view->Category_Particle[c - 1]->isActive());
  }
  // The base form of the kitten: no clothes, the default bottom on.
  EXPECT_EQ(slotAlpha("Top_1"), 0);
  EXPECT_EQ(slotAlpha("R_Shoes_10"), 0);
  EXPECT_EQ(slotAlpha("Nose_Dirt"), 0);
  EXPECT_GT(slotAlpha("Default_Bottom"), 0.5f);
  EXPECT_FALSE(view->Side_Panel->isVisible());

  // The bottom panel slides in at once and points at the first category.
  EXPECT_EQ(count(game.traceOf("sound"), "play PanelIn.mp3"), 1u);
  game.advance(0.6f);
  EXPECT_TRUE(near(view->Main_Panel->getPosition(), {320, 80 - Max_Gap_HEIGHT}));
  EXPECT_EQ(view->Main_Prev->getOpacity(), 150);
  EXPECT_EQ(view->Main_Next->getOpacity(), 255);
  EXPECT_TRUE(view->Main_Prev->isFlippedX());
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(view->Category_Button(c)->isVisible(), c <= 3) << c;
  mew::Sprite* hand = DV_Hand->getHand();
  EXPECT_GT(hand->getOpacity(), 0);
  EXPECT_TRUE(
      near(hand->getPosition(), view->convertToNodeSpace(Walker::centre(view->Category_Button(1))), 2));
  // Enter_Effect: the sparkle, the kitten faded in, then a voice once the shade is gone.
  EXPECT_EQ(count(game.traceOf("sound"), "play Sparkle.mp3"), 1u);
  EXPECT_TRUE(view->Stars->isActive());
  game.advance(1.5f);
  EXPECT_EQ(view->Cat_Skeleton->getOpacity(), 255);
  EXPECT_EQ(view->Shade->getOpacity(), 0);
  EXPECT_EQ(voices(), 1u);
  EXPECT_FLOAT_EQ(view->Category_Button(1)->getScaleX(), 1.0f);
}

TEST_F(DressupTest, FirstInstallLocksAndTheSidePanel) {
  openAt(3);
  EXPECT_EQ(view->Background->getTag(), 2);
  EXPECT_TRUE(near(view->Side_Panel->getPosition(), {562, 520}));
  EXPECT_TRUE(view->Side_Down->isFlippedY());
  EXPECT_EQ(view->Side_Up->getOpacity(), 150);
  // The side hint points just left of the first item.
  Vec2 first = view->convertToNodeSpace(Walker::centre(view->Item_Button(1)));
  EXPECT_TRUE(near(DV_Hand->getHand()->getPosition(), first - Vec2(10, 0), 2));
  const std::set<int> open = {1, 2, 3, 5, 7, 9};
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(view->Unlocked[2][n - 1], open.count(n) == 1) << n;
    EXPECT_EQ(view->Item_Button(n)->getTextureFile(), "DV_Shoes_Thumb_" + std::to_string(n) + ".png");
    EXPECT_EQ(view->Item_Button(n)->isVisible(), n <= 5);
    if (n <= 5) {
      EXPECT_EQ(locked(n), open.count(n) == 0) << n;
    }
  }
  EXPECT_FLOAT_EQ(view->Item_Button(1)->getScaleX(), 0.65f);

  // Second page of items, then back; the remembered item keeps its highlight.
  tapItem(5);
  EXPECT_TRUE(view->Side_Item_Selected[4]->isVisible());
  ASSERT_TRUE(walk.until([&] { return walk.open() && Walker::idle(view->Side_Down); }, 2, "down"));
  game.tap(Walker::centre(view->Side_Down));
  EXPECT_EQ(view->Side_Page, 2);
  EXPECT_EQ(view->Side_Down->getOpacity(), 150);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(view->Item_Button(n)->isVisible(), n > 5) << n;
  EXPECT_EQ(locked(6), true);
  EXPECT_EQ(locked(7), false);
  ASSERT_TRUE(walk.until([&] { return walk.open() && Walker::idle(view->Side_Up); }, 2, "up"));
  game.tap(Walker::centre(view->Side_Up));
  EXPECT_EQ(view->Side_Page, 1);
  EXPECT_TRUE(view->Side_Item_Selected[4]->isVisible());
  // A dimmed arrow does nothing.
  game.advance(1);
  game.tap(Walker::centre(view->Side_Up));
  EXPECT_EQ(view->Item_Button(6)->isVisible(), false);
}

TEST_F(DressupTest, CategoryChangeIsBlockedWhileThePanelsMove) {
  open();
  walk.chooseCategory(1);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  // The side panel is still sliding in: a tap on another category does nothing.
  game.advance(0.1f);
  game.tap(Walker::centre(view->Category_Button(2)));
  EXPECT_EQ(view->Category, 1);
  EXPECT_EQ(count(game.traceOf("sound"), "play PanelOut.mp3"), 0u);
  // Once it rests, the change goes through: out with the old items, in with the new.
  walk.chooseCategory(2);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  game.advance(0.2f);
  EXPECT_EQ(view->Category, 2);
  // Background's wait gates touches too.
  game.tap(Walker::centre(view->Category_Button(3)));
  EXPECT_EQ(view->Category, 2);
  ASSERT_TRUE(walk.until([&] { return walk.ready(view->Item_Button(1)); }, 3, "items"));
  EXPECT_EQ(view->Item_Button(1)->getTextureFile(), "DV_Bottom_Thumb_1.png");
  EXPECT_EQ(count(game.traceOf("sound"), "play PanelOut.mp3"), 1u);
  // A popup open blocks every tap in the scene.
  PopupOpen = true;
  game.tap(Walker::centre(view->Item_Button(1)));
  EXPECT_FALSE(view->Dressed[1]);
  PopupOpen = false;
  // The bottom panel's pages: categories 4 to 6 on the second.
  walk.chooseCategory(5);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  EXPECT_EQ(view->Main_Page, 2);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(view->Category_Button(c)->isVisible(), c >= 4) << c;
  EXPECT_EQ(view->Main_Next->getOpacity(), 150);
}

TEST_F(DressupTest, DressingShowsOneItemOfAFamily) {
  struct Case {
    int category, first, second;
    std::vector<std::string> families;  // prefixes that switch together
  };
  const Case cases[] = {
      {1, 1, 3, {"Top_", "L_Sleeve_", "R_Sleeve_"}},
      {3, 2, 5, {"L_Shoes_", "R_Shoes_"}},
      {6, 7, 9, {"Necklace_"}},
  };
  open();
  for (const Case& k : cases) {
    SCOPED_TRACE("category " + std::to_string(k.category));
    walk.chooseCategory(k.category);
    ASSERT_TRUE(walk.ok()) << walk.failure();
    for (int item : {k.first, k.second}) {
      tapItem(item);
      for (const std::string& family : k.families)
        for (int n = 1; n <= 10; ++n)
          EXPECT_EQ(slotAlpha(family + std::to_string(n)), n == item ? 1 : 0) << family << n;
    }
    EXPECT_TRUE(view->Category_Particle[k.category - 1]->isActive());
  }
  EXPECT_TRUE(view->Shoes_On);
  // Only bottoms take the default bottom off.
  EXPECT_GT(slotAlpha("Default_Bottom"), 0.5f);
  walk.chooseCategory(2);
  tapItem(1);
  EXPECT_EQ(slotAlpha("Default_Bottom"), 0);
}

TEST_F(DressupTest, DoneOnlyAfterEveryCategory) {
  open();
  const int items[6] = {1, 2, 3, 5, 7, 9};
  for (int c = 1; c <= 5; ++c) {
    walk.chooseCategory(c);
    ASSERT_TRUE(walk.ok()) << walk.failure();
    tapItem(items[c - 1]);
    if (c == 1) tapItem(2);  // a second top counts nothing more
  }
  walk.chooseCategory(1);
  tapItem(3);
  game.advance(1);
  EXPECT_FALSE(view->Done_Shown);
  EXPECT_EQ(DV_STN->getDoneButton()->getOpacity(), 0);
  walk.chooseCategory(6);
  tapItem(9);
  EXPECT_TRUE(view->Done_Shown);
  EXPECT_TRUE(DV_STN->getDoneButton()->isVisible());
  EXPECT_EQ(DV_STN->getDoneButton()->getOpacity(), 255);
  // Wearing more afterwards does not enable it again.
  tapItem(1);
  EXPECT_TRUE(view->Done_Shown);
  walk.finish();
  ASSERT_TRUE(walk.ok()) << walk.failure();
  EXPECT_EQ(DV_STN->getLevelCompleteOpen(), 1);
}

// A locked item asks for a rewarded ad; only an earned reward unlocks it, for good.
TEST_F(DressupTest, LockedItemsAndTheRewardedAd) {
  struct Case {
    const char* reward;
    bool unlocks;
  };
  const Case cases[] = {{"failed", false}, {"none", false}, {"earned", true}};
  openAt(4);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reward);
    // The answer the next rewarded ad gets (a script's `host reward` would deliver one now).
    ASSERT_TRUE(game.session().host()->set("reward", k.reward));
    size_t asked = count(game.traceOf("host"), "RewardVideoAD");
    tapItem(4);
    EXPECT_EQ(count(game.traceOf("host"), "RewardVideoAD"), asked + 1);
    EXPECT_TRUE(view->Side_Item_Selected[3]->isVisible());
    game.advance(0.5f);
    EXPECT_EQ(view->Unlocked[3][3], k.unlocks);
    EXPECT_EQ(stored(4, 4), k.unlocks);
    EXPECT_EQ(locked(4), !k.unlocks);
    EXPECT_EQ(view->Dressed[3], k.unlocks);
    EXPECT_EQ(slotAlpha("Specs_4"), k.unlocks ? 1 : 0);
    EXPECT_EQ(advorixRewardListener.load() == view, !k.unlocks) << "listening until a reward arrives";
  }
  EXPECT_EQ(count(game.traceOf("store"), "Dress_Item_Lock_4_4 true"), 1u);
  EXPECT_FALSE(stored(4, 6));

  // An unlocked item is worn at once, without an ad.
  size_t asked = count(game.traceOf("host"), "RewardVideoAD");
  tapItem(4);
  EXPECT_EQ(count(game.traceOf("host"), "RewardVideoAD"), asked);

  // The unlock survives a restart; what is worn does not.
  ASSERT_TRUE(game.restart()) << game.error();
  open();
  EXPECT_FALSE(view->Dressed[3]);
  walk.chooseCategory(4);
  ASSERT_TRUE(walk.until([&] { return walk.ready(view->Item_Button(4)); }, 5, "items")) << walk.failure();
  EXPECT_TRUE(view->Unlocked[3][3]);
  EXPECT_FALSE(locked(4));
  EXPECT_EQ(slotAlpha("Specs_4"), 0);
}

// The reward of a late ad goes to the item that asked for it, whatever the panel shows when it
// arrives; nothing else is stored.
TEST_F(DressupTest, LateRewardUnlocksTheItemThatAskedForTheAd) {
  struct Case {
    const char* what;
    int categoryAfter;  // chosen while the ad runs
    int freeItemAfter;  // then worn while the ad runs
  };
  const Case cases[] = {{"after a switch to the bottoms", 2, 1}, {"after a free top", 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    reinstall();
    openAt(1);
    const size_t mark = game.traceOf("store").size();
    ASSERT_TRUE(game.runScript("host reward none"));
    tapItem(4);
    ASSERT_EQ(advorixRewardListener.load(), view);
    if (k.categoryAfter != 1) {
      walk.chooseCategory(k.categoryAfter);
      ASSERT_TRUE(walk.ok()) << walk.failure();
    }
    tapItem(k.freeItemAfter);
    // The host's reward of that ad arrives now, on its own thread.
    std::thread(earnReward).join();
    game.advance(kTick);
    EXPECT_EQ(storesSince(mark), std::vector<std::string>{"Dress_Item_Lock_1_4 true"});
    EXPECT_TRUE(stored(1, 4));
    EXPECT_FALSE(stored(2, 4));
    EXPECT_TRUE(view->Unlocked[0][3]);
    EXPECT_FALSE(view->Unlocked[1][3]);
    EXPECT_TRUE(view->Dressed[0]);
    EXPECT_EQ(slotAlpha("Top_4"), 1);
    EXPECT_EQ(slotAlpha("L_Sleeve_4"), 1);
    EXPECT_EQ(advorixRewardListener.load(), nullptr);
    EXPECT_FALSE(Unlock_Item.load());
    if (k.categoryAfter == 2) {
      // The panel shows the bottoms' own locks.
      EXPECT_TRUE(locked(4));
      EXPECT_EQ(slotAlpha("Bottom_1"), 1);
      walk.chooseCategory(1);
      ASSERT_TRUE(walk.until([&] { return walk.ready(view->Item_Button(4)); }, 5, "tops")) << walk.failure();
    }
    EXPECT_FALSE(locked(4)) << "top 4 is shown unlocked";
    // A second reward with no ad asked for unlocks nothing more.
    std::thread(earnReward).join();
    Unlock_Item = true;
    game.advance(kTick);
    EXPECT_EQ(storesSince(mark).size(), 1u);
    EXPECT_FALSE(Unlock_Item.load());
  }
}

// Every way out of the scene drops the listener, and once the scene is ending a locked item
// asks for no ad: a reward arriving afterwards changes nothing (and reaches no freed scene).
TEST_F(DressupTest, NoRewardReachesASceneOnItsWayOut) {
  struct Case {
    const char* way;
    bool throughDone;  // Done and the level-complete popup first
    const char* nextScene;
  };
  const Case cases[] = {{"back key, Yes", false, "LevelScreen"},
                        {"settings, home", false, "MainScreen"},
                        {"Done, Next", true, "Washing_Machine"},
                        {"Done, Replay", true, "Dressup_View"},
                        {"Done, level screen", true, "LevelScreen"}};
  auto hostAds = [&] { return count(game.traceOf("host"), "RewardVideoAD"); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.way);
    reinstall();
    openAt(1);
    const size_t mark = game.traceOf("store").size();
    ASSERT_TRUE(game.runScript("host reward none"));
    Setting_Panel* stn = DV_STN;
    const std::string way = k.way;
    if (k.throughDone) {
      for (int c = 1; c <= 6; ++c) {
        if (c > 1) walk.chooseCategory(c);
        tapItem(1);
      }
      ASSERT_TRUE(view->Done_Shown);
      // An ad still out when Done is tapped: its reward comes just after.
      tapItem(4);
      ASSERT_EQ(advorixRewardListener.load(), view);
      ASSERT_TRUE(walk.until([&] { return stn->getDoneButton()->getOpacity() == 255 && Walker::touchOn(); },
                             2, "Done"));
      game.tap(Walker::centre(stn->getDoneButton()));
      game.advance(kTick);
      EXPECT_EQ(advorixRewardListener.load(), nullptr) << "Done drops the listener at once";
      std::thread(earnReward).join();
      Unlock_Item = true;  // as if it had come in just before
      game.advance(kTick);
      EXPECT_FALSE(view->Unlocked[5][3]);
      // Before the popup opens, a locked item asks for nothing.
      size_t asked = hostAds();
      game.advance(0.5f);
      tapItem(4);
      EXPECT_EQ(hostAds(), asked);
      EXPECT_EQ(advorixRewardListener.load(), nullptr);
      ASSERT_TRUE(walk.until(
          [&] {
            return stn->getLevelCompleteOpen() == 1 && Walker::touchOn() &&
                   stn->getNextButton()->getScaleX() > 1.1f && Walker::idle(stn->getNextButton());
          },
          6, "the popup"))
          << walk.failure();
      if (way == "Done, Next") {
        Click_LVL = 3;
        LVL_Value[4] = "5";
        game.tap(Walker::centre(stn->getNextButton()));
      } else if (way == "Done, Replay") {
        game.tap(Walker::centre(stn->getReplayButton()));
      } else {
        game.tap(Walker::centre(stn->getLevelScreenButton()));
      }
    } else {
      tapItem(4);
      ASSERT_EQ(advorixRewardListener.load(), view);
      if (way == "back key, Yes") {
        game.backKey();
        ASSERT_TRUE(walk.until(
            [&] { return stn->getExitOpen() == 1 && Walker::idle(stn->getExitDim()) && Walker::touchOn(); },
            2, "the exit popup"));
        game.tap(Walker::centre(stn->getYesItem()));
        // Between Yes and the change of scene a locked item asks for nothing.
        size_t asked = hostAds();
        game.advance(0.1f);
        game.tap(Walker::centre(view->Item_Button(4)));
        EXPECT_EQ(hostAds(), asked);
      } else {
        game.tap(Walker::centre(stn->getSettingButton()));
        ASSERT_TRUE(walk.until(
            [&] {
              return stn->getSettingOpen() == 1 && Walker::idle(stn->getSettingDim()) &&
                     Walker::idle(stn->getSettingPopup()) && Walker::idle(stn->getSettingButton()) &&
                     Walker::touchOn();
            },
            2, "the settings popup"));
        game.tap(Walker::centre(stn->getHomeButton()));
        // The popup closes before the scene goes: a locked item tapped then asks for nothing.
        ASSERT_TRUE(walk.until([&] { return !PopupOpen && Walker::touchOn(); }, 2, "the popup closed"));
        size_t asked = hostAds();
        game.tap(Walker::centre(view->Item_Button(4)));
        EXPECT_EQ(hostAds(), asked);
      }
      EXPECT_EQ(advorixRewardListener.load(), nullptr);
    }
    const Dressup_View* old = view;
    ASSERT_TRUE(
        walk.until([&] { return game.layer() != old && game.sceneClass() == k.nextScene; }, 5, k.nextScene))
        << game.sceneClass();
    EXPECT_EQ(advorixRewardListener.load(), nullptr);
    // The reward of the ad asked for before leaving, now, and later again.
    std::thread(earnReward).join();
    game.advance(1);
    std::thread(earnReward).join();
    game.advance(3);
    EXPECT_FALSE(Unlock_Item.load());
    EXPECT_EQ(count(storesSince(mark), "Dress_Item_Lock_"), 0u);
    EXPECT_FALSE(stored(1, 4));
    EXPECT_FALSE(stored(6, 4));
  }
}

// Leaving while an ad is out: the scene's own teardown drops the listener.
TEST_F(DressupTest, LeavingDropsALateReward) {
  openAt(2);
  ASSERT_TRUE(game.runScript("host reward none"));
  tapItem(4);
  ASSERT_EQ(advorixRewardListener.load(), view);
  mew::Director::instance().replaceScene(Level_Scene(0));
  game.advance(0.5f);
  EXPECT_EQ(advorixRewardListener.load(), nullptr);
  std::thread(earnReward).join();
  game.advance(0.5f);
  EXPECT_FALSE(Unlock_Item.load());
  EXPECT_FALSE(stored(2, 4));
}

TEST_F(DressupTest, NoJumpOnceShoesAreOn) {
  mew::Random::shared().seed(7);
  open();
  auto idleNames = [&](float seconds) {
    std::set<std::string> seen;
    for (float t = 0; t < seconds; t += kTick) {
      game.advance(kTick);
      seen.insert(view->Idle_Name);
    }
    return seen;
  };
  std::set<std::string> before = idleNames(40);
  EXPECT_EQ(before.count("idle_jump"), 1u) << "the jump is one of the four choices";
  walk.chooseCategory(3);
  tapItem(1);
  std::set<std::string> after = idleNames(60);
  EXPECT_EQ(after.count("idle_jump"), 0u);
  EXPECT_EQ(after.count("idle_Happy"), 1u);
  // Each idle animation plays once, not looping: the loop chooses the next itself.
  EXPECT_FALSE(view->Cat_Skeleton->getState()->isLooping(0));
}

TEST_F(DressupTest, DressingVoiceAtMostEveryFiveSeconds) {
  openAt(1);
  game.advance(2);
  size_t start = voices();
  tapItem(1);
  EXPECT_EQ(voices(), start + 1);
  tapItem(2);
  tapItem(3);
  game.advance(3);
  tapItem(5);
  EXPECT_EQ(voices(), start + 1);
  game.advance(2.5f);
  tapItem(7);
  EXPECT_EQ(voices(), start + 2);
}

}  // namespace
