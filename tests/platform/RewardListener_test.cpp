// The rewarded-ad listener: the three natives reach the current listener only, a removed listener
// is never called again, and callbacks from another thread set the flag the main thread reads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/Advorix.h"
#include "state/Globals.h"
#include "tests/platform/CountingListener.h"

namespace {

using mew::test::CountingListener;

void loadedNative() { Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded(nullptr, nullptr); }
void failedNative() {
  Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad(nullptr, nullptr);
}
void earnedNative() { Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(nullptr, nullptr); }

class RewardListenerTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override {
    Advorix::removeAdvorixRewardListener();
    resetGlobals();
  }
};

TEST_F(RewardListenerTest, EachNativeCallsItsHandler) {
  CountingListener l;
  Advorix::setAdvorixRewardListener(&l);
  loadedNative();
  failedNative();
  failedNative();
  earnedNative();
  EXPECT_EQ(l.loaded, 1);
  EXPECT_EQ(l.failed, 2);
  EXPECT_EQ(l.earned, 1);
  EXPECT_TRUE(Unlock_Item);
}

TEST_F(RewardListenerTest, NoListenerOrRemovedListenerIgnoresCallbacks) {
  loadedNative();  // nothing set: ignored
  failedNative();
  earnedNative();
  CountingListener l;
  Advorix::setAdvorixRewardListener(&l);
  Advorix::removeAdvorixRewardListener();
  EXPECT_EQ(advorixRewardListener.load(), nullptr);
  earnedNative();
  loadedNative();
  EXPECT_EQ(l.earned + l.loaded + l.failed, 0);
  EXPECT_FALSE(Unlock_Item);
}

TEST_F(RewardListenerTest, SettingReplacesTheListener) {
  CountingListener first, second;
  Advorix::setAdvorixRewardListener(&first);
  Advorix::setAdvorixRewardListener(&second);
  earnedNative();
  EXPECT_EQ(first.earned, 0);
  EXPECT_EQ(second.earned, 1);
}

TEST_F(RewardListenerTest, HandlerMayRemoveItsOwnListener) {
  struct OneShot : AdvorixRewardListener {
    int calls = 0;
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {
      ++calls;
      Advorix::removeAdvorixRewardListener();
    }
  } l;
  Advorix::setAdvorixRewardListener(&l);
  earnedNative();
  earnedNative();
  EXPECT_EQ(l.calls, 1);
}

TEST_F(RewardListenerTest, CallbacksFromAnotherThreadReachTheMainThreadsFlag) {
  CountingListener l;
  Advorix::setAdvorixRewardListener(&l);
  std::thread sdk([] {
    for (int i = 0; i < 200; ++i) {
      loadedNative();
      earnedNative();
    }
  });
  // The main thread polls the flag as the dress-up scene's update does, until the worker is done.
  int seen = 0;
  while (seen < 1000000 && !Unlock_Item.load()) ++seen;
  sdk.join();
  EXPECT_TRUE(Unlock_Item);
  EXPECT_EQ(l.earned, 200);
  EXPECT_EQ(l.loaded, 200);
}

TEST_F(RewardListenerTest, RemovalWaitsForACallbackInProgress) {
  // A handler that is still running when the main thread removes the listener: removal returns
  // only once the handler has finished, so the listener may be freed right after.
  struct Slow : AdvorixRewardListener {
    std::atomic<bool> entered{false}, release{false}, finished{false};
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {
      entered = true;
      while (!release) std::this_thread::yield();
      finished = true;
    }
  };
  auto slow = std::make_unique<Slow>();
  Advorix::setAdvorixRewardListener(slow.get());
  std::thread sdk(earnedNative);
  while (!slow->entered) std::this_thread::yield();
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    slow->release = true;
  });
  Advorix::removeAdvorixRewardListener();
  EXPECT_TRUE(slow->finished);
  slow.reset();
  earnedNative();  // nothing to call any more
  sdk.join();
  releaser.join();
}

}  // namespace
