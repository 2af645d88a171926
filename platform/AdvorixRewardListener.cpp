#include "platform/AdvorixRewardListener.h"

#include <mutex>

std::atomic<AdvorixRewardListener*> advorixRewardListener{nullptr};

namespace mew::platform {
namespace {

// Held while a handler runs and while the listener changes, so that a listener that has been
// removed is never called afterwards. Recursive: a handler may remove its own listener.
std::recursive_mutex& dispatchMutex() {
  static std::recursive_mutex m;
  return m;
}

template <class Handler>
void dispatch(Handler handler) {
  std::lock_guard<std::recursive_mutex> lock(dispatchMutex());
  if (AdvorixRewardListener* listener = advorixRewardListener.load(std::memory_order_acquire)) {
    (listener->*handler)();
  }
}

}  // namespace

void setRewardListener(AdvorixRewardListener* listener) {
  std::lock_guard<std::recursive_mutex> lock(dispatchMutex());
  advorixRewardListener.store(listener, std::memory_order_release);
}

}  // namespace mew::platform

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded(JNIEnv*, jclass) {
  mew::platform::dispatch(&AdvorixRewardListener::onRewardAdLoaded);
}

JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad(JNIEnv*,
                                                                                               jclass) {
  mew::platform::dispatch(&AdvorixRewardListener::onRewardAdFailedToLoad);
}

JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(JNIEnv*, jclass) {
  mew::platform::dispatch(&AdvorixRewardListener::onUserEarnedReward);
}

}  // extern "C"
