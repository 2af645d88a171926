// The dress-up scene's rewards with the host's callbacks on a thread of their own, as the SDK
// calls them: all three natives fire without pause while the main thread asks for ads, turns
// the side panel's page, applies rewards on its frames and finally replaces the scene. Every
// item that asked for an ad ends unlocked and stored, nothing else is, and nothing reaches the
// scene once it is gone. Built into the dress-up tests and, with the whole game compiled under
// ThreadSanitizer, into dressup_tsan_tests, where any data race fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/Level_Routing.h"
#include "platform/AdvorixRewardListener.h"
#include "tests/dressup/Dressup_Walkthrough.h"

namespace {

TEST(Dressup_Reward_Thread, CallbacksFromTheHostThreadUnlockTheItemsThatAsked) {
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.05f);
  Selected_Level = 4;
  mew::Director::instance().replaceScene(Dressup_View::createScene());
  game.advance(1.0f / 60);
  auto* view = game.layerAs<Dressup_View>();
  ASSERT_NE(view, nullptr);
  dressup_test::Walker walk(game);
  walk.chooseCategory(5);
  ASSERT_TRUE(walk.ok()) << walk.failure();
  // The desktop host stays silent: every reward comes from the thread below.
  ASSERT_TRUE(game.runScript("host reward none"));
  const size_t mark = game.traceOf("store").size();

  std::atomic<bool> stop{false};
  std::atomic<long> fired{0};
  std::thread sdk([&] {
    while (!stop) {
      Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded(nullptr, nullptr);
      Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad(nullptr, nullptr);
      Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(nullptr, nullptr);
      ++fired;
      std::this_thread::yield();
    }
  });
  for (int item : {4, 6, 8, 10}) {
    walk.chooseItem(item);
    walk.until([&] { return view->Unlocked[4][item - 1]; }, 3, "item " + std::to_string(item) + " unlocked");
    if (!walk.ok()) break;
  }
  // Leave while the host keeps calling.
  mew::Director::instance().replaceScene(Level_Scene(0));
  game.advance(1);
  const long whileGone = fired;
  while (fired < whileGone + 100) std::this_thread::yield();
  stop = true;
  sdk.join();
  game.advance(0.5f);

  ASSERT_TRUE(walk.ok()) << walk.failure();
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(advorixRewardListener.load(), nullptr);
  EXPECT_FALSE(Unlock_Item.load());
  std::vector<std::string> stores = game.traceOf("store");
  stores.erase(stores.begin(), stores.begin() + std::min(mark, stores.size()));
  EXPECT_EQ(stores, (std::vector<std::string>{"Dress_Item_Lock_5_4 true", "Dress_Item_Lock_5_6 true",
                                              "Dress_Item_Lock_5_8 true", "Dress_Item_Lock_5_10 true"}));
}

}  // namespace
