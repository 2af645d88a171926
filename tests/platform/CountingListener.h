#pragma once
// A reward listener for tests: counts each callback (from any thread) and, like the dress-up
// scene, sets Unlock_Item when a reward is earned.
#include <atomic>

#include "platform/AdvorixRewardListener.h"
#include "state/Globals.h"

namespace mew::test {

struct CountingListener : AdvorixRewardListener {
  std::atomic<int> loaded{0}, failed{0}, earned{0};
  void onRewardAdLoaded() override { ++loaded; }
  void onRewardAdFailedToLoad() override { ++failed; }
  void onUserEarnedReward() override {
    ++earned;
    Unlock_Item = true;
  }
};

}  // namespace mew::test
