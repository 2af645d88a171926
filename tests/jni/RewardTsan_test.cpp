// The reward callbacks under ThreadSanitizer: natives called from other threads while the main
// thread sets, replaces and removes listeners and polls the flag, and the desktop host's reward
// worker. Any data race or lock-order problem fails the run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/AdvorixRewardListener.h"
#include "platform/desktop/DesktopHost.h"
#include "state/Globals.h"

namespace {

struct Listener : AdvorixRewardListener {
  int loaded = 0, failed = 0, earned = 0;  // plain ints: only safe if callbacks never overlap
  void onRewardAdLoaded() override { ++loaded; }
  void onRewardAdFailedToLoad() override { ++failed; }
  void onUserEarnedReward() override {
    ++earned;
    Unlock_Item = true;
  }
};

void fireAll() {
  Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded(nullptr, nullptr);
  Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad(nullptr, nullptr);
  Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(nullptr, nullptr);
}

TEST(RewardTsan, NativesFromOtherThreadsWhileTheMainThreadSwapsListeners) {
  resetGlobals();
  std::atomic<bool> stop{false};
  std::vector<std::thread> sdk;
  for (int t = 0; t < 3; ++t) {
    sdk.emplace_back([&] {
      while (!stop) fireAll();
    });
  }
  int unlocks = 0;
  long calls = 0;
  for (int round = 0; round < 300; ++round) {
    // A scene that lives only while it is the listener, as the dress-up scene does.
    auto scene = std::make_unique<Listener>();
    mew::platform::setRewardListener(scene.get());
    for (int poll = 0; poll < 50; ++poll) {
      if (Unlock_Item.exchange(false)) ++unlocks;  // the scene's per-frame update
      std::this_thread::yield();
    }
    mew::platform::removeRewardListener();
    // Removal waited for any callback in progress: the counters are ours alone now (reading
    // them while a callback still ran would be a race), and the scene may go.
    calls += scene->loaded + scene->failed + scene->earned;
    scene.reset();
  }
  stop = true;
  for (auto& t : sdk) t.join();
  EXPECT_GT(unlocks, 0);
  EXPECT_GT(calls, 0);
  resetGlobals();
}

TEST(RewardTsan, DesktopHostWorkerDeliversTheRewardFlag) {
  resetGlobals();
  Listener scene;
  mew::platform::setRewardListener(&scene);
  {
    mew::platform::DesktopHost host;
    host.setRewardDelay(std::chrono::milliseconds(1));
    mew::platform::HostCall ask{mew::platform::kSdkBridgeClass, "RewardVideoAD", "()V", {}};
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(host.callVoid(ask));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Unlock_Item.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(Unlock_Item);
    host.waitForRewards();
    // A pending reward when the host goes away is cut short, not delivered late.
    host.setRewardDelay(std::chrono::hours(1));
    ASSERT_TRUE(host.callVoid(ask));
  }
  mew::platform::removeRewardListener();
  EXPECT_EQ(scene.earned, 20);
  resetGlobals();
}

}  // namespace
